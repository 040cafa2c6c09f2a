#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"

namespace Quarvel {

namespace {
QVGameSettingDlg* instance = nullptr;
unsigned faqCount = 0;
}

QVGameSettingDlg* QVGameSettingDlg::shared() {
    if (!instance) {
        instance = new QVGameSettingDlg();
        instance->init();
    }
    return instance;
}

void QVGameSettingDlg::purge() {
    platform::releaseAndNull(instance);
    faqCount = 0;
}

void QVGameSettingDlg::showFAQ() { ++faqCount; }

unsigned QVGameSettingDlg::getFAQCount() { return faqCount; }

} // namespace Quarvel
