#include "View/Dlg/QVBuildDlg.h"

namespace Quarvel {

namespace {
QVBuildDlg* instance = nullptr;
}

QVBuildDlg* QVBuildDlg::shared() {
    if (!instance) {
        instance = new QVBuildDlg();
        instance->init();
    }
    return instance;
}

void QVBuildDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

} // namespace Quarvel
