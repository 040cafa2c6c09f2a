#pragma once

#include <string>
#include <vector>

#include "View/Core/QVScrollView.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class Label;
class Sprite;
}

namespace Quarvel {

class RTSHero;

// One slot of the deploy panel: an army group with its picture, the units it has left,
// its deploy state and, for a hero group, the hero's energy and a card that turns
// between the group's face and the hero skill's face.
class QVBattleFieldUnitsPanelSlot : public QVUIElement {
public:
    // Statuses of a slot.
    enum {
        STATUS_DEPLOYED = 0,
        STATUS_WAITING = 1,
        STATUS_SELECTED = 2,
        STATUS_UNSELECTED = 3,
        STATUS_LIMIT = 4,
        STATUS_EMPTY = 5,
    };
    static constexpr const char* kLayout = "kvti/BattleField_UnitsPanel_Slot.kvti";
    static constexpr int kMemberCount = 17;

    static QVBattleFieldUnitsPanelSlot* create();
    bool init() override;
    void onEnter() override;
    void tick(float) override;

    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }

    void setSlot(int container, int count, int deployCount, int index);
    void setSelected(bool selected, bool silent);
    void changeStatus(int status);
    void selectSkill();
    void cancelSelectSkill();
    void changeToSkill();
    void changeToUnit();
    void updateEnergyProgress();

    int getContainer() const { return container_; }
    int getCount() const { return count_; }
    int getDeployCount() const { return deployCount_; }
    int getStatus() const { return status_; }
    bool isSelected() const { return selected_; }
    bool isHeroic() const { return heroic_; }
    bool isSkillArmed() const { return skillArmed_; }
    bool isSkillFaceShown() const { return skillFaceShown_; }
    RTSHero* getHero() const { return hero_; }
    platform::Sprite* getSkillIcon() const { return skillIcon_; }
    platform::Node* member(const std::string& name) const;

private:
    void greyLook(bool grey);
    bool skillOkShown() const;

    platform::Node* members_[kMemberCount] = {};
    int container_ = 0;
    int index_ = -1;
    int count_ = 0;
    int deployCount_ = 0;
    bool heroic_ = false;
    RTSHero* hero_ = nullptr;             // the battle's; looked up once
    bool heroLooked_ = false;
    platform::Sprite* unitIcon_ = nullptr;    // children, created once
    platform::Sprite* skillIcon_ = nullptr;
    int status_ = -1;
    bool selected_ = false;
    bool skillFaceShown_ = true;
    bool skillArmed_ = false;
    std::string promptId_;
};

// The strip's content: one slot per army group.
class QVBattleFieldUnitsPanelContent : public QVScrollViewContent {
public:
    static QVBattleFieldUnitsPanelContent* create();
    platform::Size createContent() override;
    const std::vector<QVBattleFieldUnitsPanelSlot*>& getSlots() const { return slots_; }

private:
    std::vector<QVBattleFieldUnitsPanelSlot*> slots_;   // children
};

// The strip of slots: it takes no touch for itself and hands its slots' taps out.
class QVBattleFieldUnitsPanelView : public QVScrollView {
public:
    static QVBattleFieldUnitsPanelView* create();
    bool init() override;
    void onContentCreated() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    QVBattleFieldUnitsPanelContent* getSlotContent() const;
};

// The deploy panel along the bottom of the battle: the strip of army slots and the auto
// (the army's stance) and all-in (select every unit) toggles. It deploys nothing itself:
// the next touch on the battlefield deploys the chosen group or fires the armed skill.
class QVBattleFieldUnitsPanel : public QVUIElement {
public:
    static constexpr const char* kLayout = "kvti/BattleField_UnitsPanel.kvti";
    static constexpr int kMemberCount = 10;
    static constexpr unsigned kStanceAggressive = 1;
    static constexpr unsigned kStanceDefend = 2;

    static QVBattleFieldUnitsPanel* shared();   // created on first use
    static void purge();

    bool init() override;
    void onEnter() override;
    void tick(float) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    virtual void initScrollView();
    void updateSlots();
    void updataButtonStatus(bool);
    void GreyTwoButton();
    void isRemoveBtnOuto(bool removed);

    bool isAuto() const { return auto_; }
    bool isAllIn() const { return allIn_; }
    QVBattleFieldUnitsPanelView* getSlotView() const { return view_; }
    std::vector<QVBattleFieldUnitsPanelSlot*> getSlots() const;
    platform::Node* member(const std::string& name) const;

    // The group the next touch on the battlefield deploys, handed to the attack touch mode
    // (its units are selected); -1 while none is chosen.
    static void chooseDropContainer(int container);
    static int getDropContainer();

private:
    platform::Node* members_[kMemberCount] = {};
    QVBattleFieldUnitsPanelView* view_ = nullptr;   // a child of "layoutScrollView"
    bool auto_ = true;
    bool allIn_ = true;
    int dropContainer_ = -1;   // -1: none chosen
};

} // namespace Quarvel
