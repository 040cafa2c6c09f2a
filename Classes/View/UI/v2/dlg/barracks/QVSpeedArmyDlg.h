#pragma once

namespace Quarvel {

// The dialog that speeds up the barracks' unit production; it also schedules the
// units-ready notification when the app leaves the screen.
class QVSpeedArmyDlg {
public:
    static QVSpeedArmyDlg* shared();   // created on first use
    static void purge();
    void clear();

    // Schedules the units-ready local notification when units are still in production.
    void dealNotification();

    unsigned getNotificationCount() const { return notificationCount_; }

private:
    QVSpeedArmyDlg() = default;
    QVSpeedArmyDlg(const QVSpeedArmyDlg&) = delete;
    QVSpeedArmyDlg& operator=(const QVSpeedArmyDlg&) = delete;

    unsigned notificationCount_ = 0;
};

} // namespace Quarvel
