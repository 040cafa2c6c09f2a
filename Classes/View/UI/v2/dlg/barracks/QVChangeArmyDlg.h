#pragma once

#include <map>
#include <string>
#include <vector>

#include "View/UI/v2/QVAbstractDialog.h"

namespace platform {
class ControlButton;
class Label;
class Sprite;
}

namespace Quarvel {

class QVBarracksFactory;
class QVData;
class QVItem;
class QVResourceBar;
class RTSHero;

// The army of one barracks: its arm (the unit type it trains) with its research level, the
// housed units against the barracks' capacity, the hero who leads it, and the refill of the
// missing units for resources. It also keeps, for the whole process, the arm chosen for
// each barracks with its copy in the stored settings, which the base set-up and the
// store's instant refill read.
class QVChangeArmyDlg : public QVAbstractDialog {
public:
    static QVChangeArmyDlg* shared();   // created on first use and kept
    static void purge();
    static QVChangeArmyDlg* create();
    ~QVChangeArmyDlg() override;

    // The stored setting that keeps a barracks' arm for a player: the one place the key is
    // built, for this dialog and the base set-up alike.
    static std::string armKey(int userId, int barracksId);
    // Units of the arm that fill the barracks: its "population" at its level over the arm's
    // "storage". An arm housed in less than one place fills nothing (and is logged).
    static int getCapacity(const QVBarracksFactory* barracks, const QVItem* arm);
    // Queues up to `count` units of the arm, stopping at the first the base cannot pay (a
    // line logged for `caller`), and reports what was queued. When every unit is queued
    // the menus are refreshed and every dialog closes; returns whether that happened.
    static bool queueUnits(QVBarracksFactory* barracks, QVItem* arm, int count, const char* caller);

    // Remembers the arm of a barracks (its item id, so that the tables may be installed
    // anew); a chosen arm is stored for the player too. Null forgets nothing stored.
    void updateUnitDic(int barracksId, QVItem* arm);
    // The arm remembered for the barracks, looked up in the tables now; null when none.
    QVItem* getUnitDic(int barracksId);
    // The barracks the dialog shows (kept by its entity id); null when it is gone.
    void setBarracks(QVBarracksFactory* barracks);
    QVBarracksFactory* getBarracks() const;

    // Neither producing, nor under construction, nor upgrading.
    bool canChangeArmy() const;
    // Queues the missing units of the arm, as many as the base pays for; also the
    // missing-resources dialog's callback.
    void creatUnits();
    void creatUnits(int, void*) { creatUnits(); }
    // True when the stocks cover the refill; otherwise offers the missing resources.
    bool checkResources();
    // The army bar on a node: its backing picture beside it and a fill of the image;
    // null without a node.
    QVResourceBar* createResourceBar(platform::Node* node, const std::string& image);
    QVResourceBar* getArmyBar() const { return armyBar_; }
    // Fills the hero panel for the barracks' hero, or the empty slot.
    void updateHeroUI();
    void onBtnClose(platform::Ref*, int);
    void onBtnReturn(platform::Ref*, int);

    void initUIReadOver() override;
    void tick(float dt) override;
    void onDialogEnter() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void initEvents() override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;

    // What the refill asks: "r1", "r2", "r3" and "time" of the missing units.
    QVData* getRefillCost() const { return refillCost_; }
    int getMissingCount() const { return missingCount_; }
    int getPreviousBarracksId() const { return previousId_; }
    int getNextBarracksId() const { return nextId_; }
    // A bound member by its layout name; null when unknown or missing.
    platform::Node* getMember(const std::string& name) const;
    // The names of the members the layout binds.
    static const std::vector<const char*>& memberNames();
    platform::Node* memberNamed(const std::string& name) const override { return getMember(name); }
    std::vector<std::string> boundMemberNames() const override;

private:
    QVChangeArmyDlg() {
        addCornerSelectors<QVChangeArmyDlg>();
    }
    // The arm view shown, the refill panel hidden, or the other way round.
    void showRefillPanel(bool refill);
    void refuseChange();
    void openArmSelection();
    RTSHero* heroOfBarracks() const;
    int promptTarget() const;

    std::map<int, int> unitDic_;   // barracks entity id -> arm item id (0: none)
    unsigned barracksId_ = 0;
    int currentArmId_ = 0;
    QVData* refillCost_ = nullptr;   // retained
    QVResourceBar* armyBar_ = nullptr;   // retained, made at the first opening with a barracks
    int missingCount_ = 0;
    int previousId_ = 0;
    int nextId_ = 0;
    platform::Sprite* stars_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};   // retained once made
    std::map<std::string, platform::Node*> members_;   // each retained
};

} // namespace Quarvel
