#pragma once

#include "Foundation/QVItem.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Model/QVEntity.h"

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
// on the grid and the values it still owes the next save.
class QVBuilding : public QVEntity {
public:
    // Reads the countdowns "cB" and "cU"; a building loaded destroyed ("h" -1) starts
    // its repair at once.
    explicit QVBuilding(QVData* record);
    ~QVBuilding() override;

    platform::Node* getAnimLayer() override { return nullptr; }
    void setProps() override;
    void attach() override;
    void dettach() override;
    void tick(float dt) override;
    using QVEntity::tick;
    void tickFast() override;
    void exportData(ENTITY_DATA& record) override;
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
    // Ends a move of the building.
    virtual void placed(bool moved);
    virtual void setHidden(bool hidden);
    virtual bool isHidden() const { return hidden_; }
    virtual BUILDING::STATE_ICON getStateIcon() { return BUILDING::STATE_ICON_NONE; }
    // The grid cell of the display position (cell size 40), each coordinate at least 0.
    virtual platform::Vec2 getGridCellPosition();
    virtual void recycle();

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
    int getFootprintSize() const;

    // --- touch ---
    // The touch area on the ground, a triangle from the footprint's left and right
    // corners to the head of the picture; none until set.
    void setTouchTriangle(const platform::Vec2& left, const platform::Vec2& right, const platform::Vec2& head);
    // Whether the ground point lies in the touch area (its edges included).
    bool hitTestCollide(const platform::Vec2& ground) const;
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
    bool isBuilt() const { return countdownBuild_ <= 0; }
    int getMaxLevel() const;

protected:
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
    BUILDING::STATE_ICON stateIcon_ = BUILDING::STATE_ICON_NONE;
    int blinkValue_ = 0;
    bool hidden_ = false;
    bool saveDirty_ = false;
    bool hasTouchTriangle_ = false;
    platform::Vec2 touchTriangle_[3];
};

} // namespace Quarvel
