#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Foundation/QVItem.h"
#include "Engine/Unit/IRTSBuilding.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Game/QVEntity.h"

namespace Quarvel {

class QVResourceDelta;

namespace BUILDING {
// The icon over a building (0 none); the pictures are those of the building display.
enum STATE_ICON {
    STATE_ICON_NONE = 0,
    STATE_ICON_METAL = 1,
    STATE_ICON_OIL = 2,
    STATE_ICON_URANIUM = 3,
    STATE_ICON_METAL_FULL = 4,
    STATE_ICON_OIL_FULL = 5,
    STATE_ICON_URANIUM_FULL = 6,
    STATE_ICON_UPGRADE = 8,
    STATE_ICON_STORE_FULL = 14,
    STATE_ICON_LOW_POWER = 16,
    STATE_ICON_AWARD = 17,
};
} // namespace BUILDING

// A building of the base: its level, its construction and upgrade countdowns that run
// down once a second in the own base, the repair of a destroyed building, its footprint
// on the grid and the values it still owes the next save. In a battle it is one of the
// battle's structures, which the battle sees through IRTSBuilding.
class QVBuilding : public QVEntity, public IRTSBuilding {
public:
    // Reads the countdowns "cB" and "cU"; a building loaded destroyed ("h" -1) starts
    // its repair at once.
    explicit QVBuilding(QVData* record);
    ~QVBuilding() override;

    // --- the entity's values, as the battle reads them ---
    int getType() const override { return QVEntity::getType(); }
    QVItem* getItem() const override { return QVEntity::getItem(); }
    bool isAlive() const override { return QVEntity::isAlive(); }
    float getX() const override { return QVEntity::getX(); }
    float getY() const override { return QVEntity::getY(); }
    platform::Node* getDisplayNode() const override { return QVEntity::getDisplayNode(); }
    int getGridFlag() const override { return QVEntity::getGridFlag(); }

    // Called with the building when the placing of a new one is confirmed.
    using PlacingCallback = std::function<void(QVBuilding*)>;

    // The animation of the display sprite, or null.
    platform::Node* getAnimLayer() override;
    void setProps() override;
    void attach() override;
    void dettach() override;
    void tick(float dt) override;
    using QVEntity::tick;
    void tickFast() override;
    void exportData(ENTITY_DATA& record) override;
    void moveDisplay(const platform::Vec2& point) override;
    // The display state for the life, level and mode: damaged, destroyed or the level's.
    std::string getState() override;
    using QVEntity::getState;
    void onClick() override;
    // Fire while burning in a battle, and at death the blast, the quake and the refreshes.
    void damaged(float amount, bool showEffect) override;
    void showAttackIcon() override;
    using QVEntity::update;
    // The view refresh; the arguments are those of a delayed call and are not used.
    virtual void update(unsigned id, void* user);
    // Ends a construction (true) or an upgrade (false).
    virtual void upgraded(bool construction);
    // Life at least half the maximum and no countdown running.
    virtual bool canFunction();
    // The power the building draws: the item's "eleccost" at its level.
    virtual int getPowerUsage();
    // "error" and "errorMsg" of a build or upgrade command, and "resource" when only
    // resources are missing.
    virtual void upgradeCheck(QVData*& result) const;
    // Fills the map from a text label to the values at the current, the next and the
    // maximum level, for the building-information dialog.
    virtual void getDescription(std::map<std::string, std::vector<int>>& out) { (void)out; }
    // Ends the placing or a move of the building.
    virtual void placed(bool moved);
    virtual void setBaseInfoVisible(bool show);
    virtual void open() {}
    virtual void showDirectionArrows();
    virtual void hideDirectionArrows();
    // Takes the building off the base (a cancelled first construction or placing).
    virtual void recycle();
    virtual void setHidden(bool hidden);
    virtual bool isHidden() const { return hidden_; }
    // The icon the building asks for now: upgrade possible (8) while idle in the own
    // base, else none; the type classes add theirs.
    virtual BUILDING::STATE_ICON getStateIcon();
    // The grid cell of the display position (cell size 40), each coordinate at least 0.
    platform::Vec2 getGridCellPosition() override;
    virtual void showBuildAnimation();
    virtual void hideBuildAnimation();
    virtual void updateBuildAnimationPosition();

    // --- commands ---
    // The build or upgrade command as the player gives it: true when the building was
    // upgraded or the placing of a new one began.
    bool preUpgrade();
    // Charges the next level and starts the upgrade when the check passes.
    void upgrade();
    void upgradeNext();
    // Cancels a running construction or upgrade with a half refund.
    void cancelUpgrade();
    void cancelUpgradeNext();
    // 0 when the check passes; else the missing-resources dialog (mode 1 continues with
    // the upgrade, 0 with the construction) or the refusal as a tip (-1).
    static int checkResources(QVBuilding* building, int mode);
    // The continuation once the resources for a new building were bought.
    void doBuildStart(unsigned id, void* user);
    // Enters placing at the point; (10000, 10000) asks the base for a free place.
    void place(platform::Ref* target, PlacingCallback callback, const platform::Vec2& point);
    // The confirm (true) and cancel icons of the placing: true when the placing ended.
    bool onPlacingConfirm(bool confirmed);
    // The worker-busy dialog's way back into the command.
    void preUpgradeAgain(void* user);
    // The missing-resources dialog's ways back: the upgrade, or the new building's start.
    void upgradeWithBoughtResources(int result, void* user);
    void buildWithBoughtResources(int result, void* user);
    // The range marker of a tower; other buildings have none.
    virtual void showRange(bool show) { (void)show; }
    // Called on every building, in id order, once the whole base it stands in has loaded.
    virtual void onBaseLoaded() {}
    // The resource produced in that many seconds, and whether production runs now; a
    // building that produces nothing (all but the resource factories) says 0 and false.
    virtual float getProduction(int seconds) { (void)seconds; return 0; }
    virtual bool isProducing() const { return false; }

    // --- repair ---
    void repair();
    void repaired();
    int getRepairTime() const;

    // --- costs and countdowns ---
    // The cost of the next level for a placed, built building; the cost of its first
    // level (a mine: of its level) while it is new or under construction.
    QVItem::COST_DATA* getCosts() const;
    int getTotalTime() const;
    // Starts a construction of that many seconds, stamped with the server time.
    void setCountdownBuild(int seconds);
    int getCountdownBuild() const { return countdownBuild_; }
    int getCountdownUpgrade() const { return countdownUpgrade_; }
    void setCountdownUpgrade(int seconds) { countdownUpgrade_ = seconds; }
    int getBuildStamp() const { return buildStamp_; }

    // Whether the footprint is blocked: outside the map or over another attached
    // building.
    bool collisionTest();
    // The side of the footprint square in grid cells, from the battle data.
    int getFootprintSize() const override;

    // --- touch ---
    // The touch area on the ground, a triangle from the footprint's left and right
    // corners to the head of the picture projected on the ground; false (and nothing
    // written) while the building has no display. Taps and battle effects share it.
    bool getCollideArea(platform::Vec2 out[3]) override;
    // Whether the ground point lies in the touch area (its edges included).
    bool hitTestCollide(const platform::Vec2& ground);
    // Whether the ground point's grid cell lies in the footprint at the building's grid
    // cell, or the point in the touch area.
    bool hitTest(const platform::Vec2& ground) override;

    // --- save ---
    // Adds "bp", "bu" and the positive members of the collected resources to the
    // building's record of the save delta.
    void diff(QVData* record);
    // The save that carried them was acknowledged.
    void clearSaveStatus();
    QVResourceDelta* getResourceDelta() const { return resourceDelta_; }
    void setCollectStamp(int stamp) { collectStamp_ = stamp; }

    // --- flags ---
    bool isRepairing() const { return repairing_; }
    bool isComplete() const { return complete_; }
    bool isBusy() const { return busy_; }
    void setBusy(bool busy) { busy_ = busy; }
    bool inPlacing() const { return placing_; }
    void setPlacing(bool placing) { placing_ = placing; }
    // The building stands on the base (loaded, or its construction has started).
    bool isPlaced() const { return placed_; }
    void setPlaced(bool placed) { placed_ = placed; }
    // Built: placed and its construction countdown has ended.
    bool isBuilt() const override { return countdownBuild_ <= 0; }
    int getMaxLevel() const;

    // --- display helpers ---
    void showIcon();
    void hideIcon();
    void setIconVisible(BUILDING::STATE_ICON icon, bool show);
    BUILDING::STATE_ICON getShownIcon() const { return stateIcon_; }
    platform::Node* getIconNode() const { return iconNode_; }
    void startBlink();
    void stopBlink();
    bool isBlinking() const { return blinkCall_ != 0; }
    // One step of the selection blink (a call of the blink timer).
    void blinkStep();
    int getBlinkValue() const { return blinkValue_; }
    // Opacity and grey shade of the display (and of a "top" building's foot node).
    void setOpacity(int alpha, int shade);
    bool isDirectionArrowShowed() const;
    platform::Node* getFootprintDisplay();
    platform::Node* getFootNode() const { return footNode_; }
    platform::Node* getProgressNode() const { return progressNode_; }
    platform::Node* getBankText() const { return bankText_; }
    platform::Node* getHeadBar() const { return headBar_; }
    const std::vector<platform::Node*>& getFireParticles() const { return fireParticles_; }
    bool isBuildAnimationShown() const { return buildAnimationShown_; }
    void showTrainingIcon(int unitType, const std::string& text, bool flag);
    void removeTrainingIcon();
    // The training badge of a factory or research: the training icon of the unit type with
    // the clock text of the seconds left and its bar at the share of total still to run.
    void showTrainingBadge(int unitType, int left, int total);
    platform::Node* getTrainingIcon() const { return trainingIcon_; }
    void showBankEffect(int amount, int resource);
    void resouceEffect(int resource, int amount);   // (spelled so)
    void addOnFireParticle();
    void initFootNode();
    uint32_t getPendingRefresh() const { return pendingRefresh_; }
    uint32_t getPendingResourceEffect() const { return pendingResourceEffect_; }

protected:
    // The life bar of the entity, then the progress of a running countdown.
    void refreshProgress();
    // The delayed resource burst of a hit building.
    void showDamageResourceEffect();
    // The icon node of a state icon, or null when a picture is missing.
    platform::Node* makeIconNode(BUILDING::STATE_ICON icon);
    void removeNode(platform::Node*& node);
    // The confirm, grey confirm and cancel icons of a new building's placing.
    void addConfirmIcons();
    // The footprint display's red image while blocked, its normal image while free.
    void showBlocked(bool blocked);
    // The display state's height, bottom and icon height, in display units.
    int stateHeight() const;
    int stateBottom() const;
    int iconHeight() const;

    int countdownBuild_ = 0;
    int countdownUpgrade_ = 0;
    int buildStamp_ = 0;
    int collectStamp_ = 0;
    QVResourceDelta* resourceDelta_ = nullptr;   // owned
    bool repairing_ = false;
    bool complete_ = false;
    bool busy_ = false;
    bool placing_ = false;
    bool placed_ = false;
    platform::Node* bankText_ = nullptr;         // on the display
    platform::Node* trainingIcon_ = nullptr;     // on the display
    platform::Node* progressNode_ = nullptr;     // on the display
    platform::Node* footNode_ = nullptr;         // retained, on the game layer
    uint32_t pendingRefresh_ = 0;
    uint32_t pendingResourceEffect_ = 0;
    uint32_t bankCall_ = 0;
    platform::Ref* placingTarget_ = nullptr;     // retained while placing
    PlacingCallback placingCallback_;
    BUILDING::STATE_ICON stateIcon_ = BUILDING::STATE_ICON_NONE;
    platform::Node* iconNode_ = nullptr;         // on the display
    int blinkValue_ = 0;
    uint32_t blinkCall_ = 0;
    std::vector<platform::Node*> arrows_;        // retained, on the game layer
    platform::Node* footprintDisplay_ = nullptr; // retained, on the game layer
    std::vector<platform::Node*> fireParticles_; // retained
    bool hidden_ = false;
    bool saveDirty_ = false;
    platform::Node* buildAnimation_[3] = {nullptr, nullptr, nullptr};   // on the display
    bool buildAnimationShown_ = false;
};

} // namespace Quarvel
