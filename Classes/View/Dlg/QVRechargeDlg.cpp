#include "View/Dlg/QVRechargeDlg.h"

namespace Quarvel {

namespace {
QVRechargeDlg* instance = nullptr;
}

QVRechargeDlg* QVRechargeDlg::shared() {
    if (!instance) instance = new QVRechargeDlg();
    return instance;
}

void QVRechargeDlg::purge() {
    platform::releaseAndNull(instance);
}

} // namespace Quarvel
