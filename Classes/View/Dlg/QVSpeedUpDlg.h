#pragma once

#include <vector>

#include "View/Dlg/QVMiniTalksDlg.h"

namespace Quarvel {

class QVBuilding;
class QVItem;
class QVWeaponFactory;

// Offers to finish a wait for credits: a building's construction, upgrade or repair, the
// running research of a unit type, or the whole production of a unit factory. Each
// offer is a new box that lives until it closes.
class QVSpeedUpDlg : public QVMiniTalksDlg {
public:
    enum Kind { PRODUCTION, BUILDING, RESEARCH };
    // The type the tutorial's triggers see while the box is open.
    static constexpr RTS_DIALOG_TYPE kDialogType = 1;

    // The factory's production of SECONDS still to run.
    static QVSpeedUpDlg* create(int seconds, QVWeaponFactory* factory);
    static QVSpeedUpDlg* create(QVBuilding* building);
    static QVSpeedUpDlg* create(QVItem* researchItem);
    ~QVSpeedUpDlg() override;

    // Pays at once on a day the player chose not to be asked, for at most 1000 credits
    // and outside the tutorial: 0; otherwise 1, the box waits for the player.
    int skipDlg();
    // The purchase; the tutorial finishes the wait without one.
    virtual void onBtnCredits();
    // The store has charged: the triggers hear of it and the menu opens again.
    void onSpeedUpCallBack(int price, void* data);

    void onDialogEnter() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    void onExit() override;

    Kind getKind() const { return kind_; }
    int getProductionSeconds() const { return seconds_; }
    QVBuilding* getBuilding() const { return building_; }
    QVWeaponFactory* getFactory() const { return factory_; }
    QVItem* getResearchItem() const { return item_; }
    int getPrice() const { return price_; }
    // The offers on screen or waiting beneath another dialog, oldest first.
    static const std::vector<QVSpeedUpDlg*>& getOpened();
    static void clearOpened();

protected:
    QVSpeedUpDlg() = default;
    bool initWith(Kind kind);

    int price_ = 0;

private:
    Kind kind_ = BUILDING;
    int seconds_ = 0;
    QVBuilding* building_ = nullptr;       // retained
    QVWeaponFactory* factory_ = nullptr;   // retained
    QVItem* item_ = nullptr;               // a configuration item, kept by the tables
};

} // namespace Quarvel
