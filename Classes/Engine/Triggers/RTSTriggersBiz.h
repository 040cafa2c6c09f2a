#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {
class Sprite;
}

namespace Quarvel {

class IRTSUnit;

// The button that was used, stored before "onButtonClick": 1 confirm and 2 cancel the
// placing of a new building (2 also cancels a construction), 3 and 4 open the building
// information on its second and first page, 5 cancels an upgrade, 6 speeds up (also
// finishes a barracks queue), 7 pays credits in the speed-up dialog, 8 opens a
// weapon-producing building, 9 a unit cell of the barracks, 10 the world map's attack.
typedef int RTS_BUTTON_TYPE;
// The type number of the dialog on screen, stored before "onDialogOpen"; 0 for none.
typedef int RTS_DIALOG_TYPE;

// The board of game state shared by the trigger scripts and the game: the game fills in
// the unit, group, skill, button or dialog of the moment before it raises an event, and
// the scripts set the pause and the switches that block the player's input.
class RTSTriggersBiz {
public:
    static RTSTriggersBiz* shared();   // created on first use
    static void purge();
    // Every field back to its default; the prompt markers are taken off the screen.
    void clear();

    virtual ~RTSTriggersBiz();

    // While set the battle frame stops; the once-a-second work goes on.
    virtual bool getGameIsPaused() const { return gameIsPaused_; }
    virtual void setGameIsPaused(bool paused) { gameIsPaused_ = paused; }
    // The unit of the last unit event; not owned.
    virtual IRTSUnit* getUnit() const { return unit_; }
    virtual void setUnit(IRTSUnit* unit) { unit_ = unit; }
    virtual bool getBattleTimerEnabled() const { return battleTimerEnabled_; }
    virtual void setBattleTimerEnabled(bool enabled) { battleTimerEnabled_ = enabled; }
    virtual int getSelectedGroup() const { return selectedGroup_; }
    virtual void setSelectedGroup(int group) { selectedGroup_ = group; }
    // -1 while no hero skill is armed.
    virtual int getSelectedSkill() const { return selectedSkill_; }
    virtual void setSelectedSkill(int skill) { selectedSkill_ = skill; }
    virtual RTS_BUTTON_TYPE getButtonType() const { return buttonType_; }
    virtual void setButtonType(RTS_BUTTON_TYPE type) { buttonType_ = type; }
    virtual RTS_DIALOG_TYPE getDialogType() const { return dialogType_; }
    virtual void setDialogType(RTS_DIALOG_TYPE type) { dialogType_ = type; }
    virtual bool getAllowSwitchUnitGroup() const { return allowSwitchUnitGroup_; }
    virtual void setAllowSwitchUnitGroup(bool allowed) { allowSwitchUnitGroup_ = allowed; }
    virtual bool getAllowOrderPosition() const { return allowOrderPosition_; }
    virtual void setAllowOrderPosition(bool allowed) { allowOrderPosition_ = allowed; }
    virtual bool getAllowMoveBuilding() const { return allowMoveBuilding_; }
    virtual void setAllowMoveBuilding(bool allowed) { allowMoveBuilding_ = allowed; }
    virtual bool getAllowClickUnit() const { return allowClickUnit_; }
    virtual void setAllowClickUnit(bool allowed) { allowClickUnit_ = allowed; }

    // Whether a HUD element ("btnWorldMap", "btnSkillSelector", "btnExitBattle") shows;
    // true for a name never set.
    void setUIComponentVisibled(const std::string& name, bool visible);
    bool getUIComponentVisibled(const std::string& name) const;

    // The ground markers of the tutorial; the board holds a reference on each.
    void addPromptRect(platform::Sprite* sprite);
    // Takes every marker out of its parent, from the last to the first.
    void clearPromptRect();
    const std::vector<platform::Sprite*>& getPromptRects() const { return promptRects_; }

private:
    RTSTriggersBiz() = default;
    RTSTriggersBiz(const RTSTriggersBiz&) = delete;
    RTSTriggersBiz& operator=(const RTSTriggersBiz&) = delete;

    bool gameIsPaused_ = false;
    IRTSUnit* unit_ = nullptr;   // not owned
    bool battleTimerEnabled_ = true;
    int selectedGroup_ = 0;
    int selectedSkill_ = -1;
    RTS_BUTTON_TYPE buttonType_ = 0;
    RTS_DIALOG_TYPE dialogType_ = 0;
    bool allowSwitchUnitGroup_ = true;
    bool allowOrderPosition_ = true;
    bool allowMoveBuilding_ = true;
    bool allowClickUnit_ = true;
    std::map<std::string, bool> uiComponentVisible_;
    std::vector<platform::Sprite*> promptRects_;   // retained
};

} // namespace Quarvel
