#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"

namespace Quarvel {

namespace {
QVGoldMineDlg* s_dialog = nullptr;
}

QVGoldMineDlg* QVGoldMineDlg::shared() {
    if (!s_dialog) s_dialog = new QVGoldMineDlg();
    return s_dialog;
}

void QVGoldMineDlg::purge() { platform::releaseAndNull(s_dialog); }

void QVGoldMineDlg::openDialog(int page) {
    QVGoldMineDlg* dialog = shared();
    dialog->open_ = true;
    dialog->page_ = page;
}

} // namespace Quarvel
