#include "View/Dlg/QVBuildingInfoDlg.h"

namespace Quarvel {

namespace {
QVBuildingInfoDlg* instance = nullptr;
}

QVBuildingInfoDlg* QVBuildingInfoDlg::shared() {
    if (!instance) {
        instance = new QVBuildingInfoDlg();
        instance->init();
    }
    return instance;
}

void QVBuildingInfoDlg::purge() { platform::releaseAndNull(instance); }

} // namespace Quarvel
