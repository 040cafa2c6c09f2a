#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"

namespace Quarvel {

namespace {
QVAccountInfoDlg* instance = nullptr;
}

QVAccountInfoDlg* QVAccountInfoDlg::shared() {
    if (!instance) {
        instance = new QVAccountInfoDlg();
        instance->init();
    }
    return instance;
}

void QVAccountInfoDlg::purge() { platform::releaseAndNull(instance); }

void QVAccountInfoDlg::onGooglePlusLogined() { ++googlePlusLogins_; }

} // namespace Quarvel
