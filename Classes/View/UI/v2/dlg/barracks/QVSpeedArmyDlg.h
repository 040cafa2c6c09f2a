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

    // Whether some barracks has units in production; recomputes the speed-up cost in
    // credits (that of the whole remaining time, at least 2 per producing barracks).
    bool isCreatingUnits();
    int getCost() const { return cost_; }
    // With the do-not-show-today mark and a cost of at most 1000 credits the production
    // finishes at once: true.
    bool skipDlg();
    void setSkipToday(bool skip) { skipToday_ = skip; }
    bool getSkipToday() const { return skipToday_; }
    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVSpeedArmyDlg() = default;
    QVSpeedArmyDlg(const QVSpeedArmyDlg&) = delete;
    QVSpeedArmyDlg& operator=(const QVSpeedArmyDlg&) = delete;

    unsigned notificationCount_ = 0;
    unsigned openCount_ = 0;
    int cost_ = 0;
    bool skipToday_ = false;
};

} // namespace Quarvel
