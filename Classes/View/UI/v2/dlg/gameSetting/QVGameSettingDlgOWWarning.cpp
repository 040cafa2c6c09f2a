#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"

namespace Quarvel {

namespace {
QVGameSettingDlgOWWarning* instance = nullptr;
}

QVGameSettingDlgOWWarning* QVGameSettingDlgOWWarning::shared() {
    if (!instance) {
        instance = new QVGameSettingDlgOWWarning();
        instance->init();
    }
    return instance;
}

void QVGameSettingDlgOWWarning::purge() { platform::releaseAndNull(instance); }

} // namespace Quarvel
