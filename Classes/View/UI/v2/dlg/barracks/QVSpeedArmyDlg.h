#pragma once

#include <vector>

#include "View/Dlg/QVMiniTalksDlg.h"

namespace Quarvel {

class QVWeaponFactory;

// Finishes at once, for credits, the training running in every barracks; it also schedules
// the units-ready notification when the app leaves the screen.
class QVSpeedArmyDlg : public QVMiniTalksDlg {
public:
    static QVSpeedArmyDlg* shared();   // created on first use and kept
    static void purge();
    static QVSpeedArmyDlg* create();
    // Forgets the producing barracks, their seconds and the price.
    void clear();

    // Whether some barracks is training; recomputes the barracks, the seconds left in all
    // of them and the price: what the store charges, each barracks' own finishing price.
    bool isCreatingUnits();
    int getCost() const { return price_; }
    int getRemainingSeconds() const { return remainingSeconds_; }
    int getProducingCount() const { return static_cast<int>(producing_.size()); }
    // Pays at once on a day the player chose not to be asked and for at most 1000
    // credits: true. Otherwise the dialog waits for the player: false.
    bool skipDlg();
    void onBtnCredits();
    void onSpeedUpCallBack(int cost, void* record);
    // Schedules the units-ready local notification for the seconds the last check left.
    void dealNotification();
    unsigned getNotificationCount() const { return notificationCount_; }
    void setIsShow(bool shown) { isShow_ = shown; }
    bool getIsShow() const { return isShow_; }

    void openDialog(bool withOverlay) override;
    using QVUIDialog::openDialog;
    unsigned getOpenCount() const { return openCount_; }

    void initEvents() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;

private:
    QVSpeedArmyDlg() = default;
    std::vector<QVWeaponFactory*> producingFactories() const;

    std::vector<unsigned> producing_;   // entity ids, in the entity manager's order
    int remainingSeconds_ = 0;
    int price_ = 0;
    bool isShow_ = false;
    unsigned notificationCount_ = 0;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
