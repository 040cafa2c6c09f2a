#include "View/Dlg/QVAwardDlg.h"

namespace Quarvel {

namespace {
QVAwardDlg* instance = nullptr;
}

QVAwardDlg* QVAwardDlg::shared() {
    if (!instance) instance = new QVAwardDlg();
    return instance;
}

void QVAwardDlg::purge() {
    platform::releaseAndNull(instance);
}

} // namespace Quarvel
