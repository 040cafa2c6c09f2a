#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"

namespace Quarvel {

namespace {
QVUnionInfoDlg* s_dialog = nullptr;
}

QVUnionInfoDlg* QVUnionInfoDlg::shared() {
    if (!s_dialog) s_dialog = new QVUnionInfoDlg();
    return s_dialog;
}

void QVUnionInfoDlg::purge() { platform::releaseAndNull(s_dialog); }

} // namespace Quarvel
