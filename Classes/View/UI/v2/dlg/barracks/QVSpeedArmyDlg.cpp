#include "View/UI/v2/dlg/barracks/QVSpeedArmyDlg.h"

namespace Quarvel {

namespace {
QVSpeedArmyDlg* instance = nullptr;
}

QVSpeedArmyDlg* QVSpeedArmyDlg::shared() {
    if (!instance) instance = new QVSpeedArmyDlg();
    return instance;
}

void QVSpeedArmyDlg::purge() {
    delete instance;
    instance = nullptr;
}

void QVSpeedArmyDlg::clear() {
    notificationCount_ = 0;
}

void QVSpeedArmyDlg::dealNotification() {
    ++notificationCount_;
}

} // namespace Quarvel
