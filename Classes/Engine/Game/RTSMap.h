#pragma once

#include <vector>

#include "Platform/Core/Dictionary.h"
#include "Platform/Core/Math.h"
#include "Platform/Draw/Layer.h"

namespace Quarvel {

class IRTSBuilding;
class IRTSForce;
class IRTSPlayer;
class IRTSUnit;

// The battle map: the base area of 40 x 40 building cells and the two forces that meet
// on it.
class RTSMap : public platform::Layer {
public:
    static RTSMap* create();
    bool init() override;
    ~RTSMap() override;

    // For each of the width x height building cells, row by row, the building of the
    // base that covers it, or null.
    virtual void saveGridInfo(std::vector<IRTSBuilding*>& out);
    virtual void initMap();
    virtual void focusTo(float /*x*/, float /*y*/, float /*seconds*/, bool /*animated*/) {}
    virtual const platform::Size& getBuildingCellSize() const { return buildingCellSize_; }
    virtual void setBuildingCellSize(const platform::Size& size) { buildingCellSize_ = size; }
    // Whether a rectangle of building cells lies inside the map.
    virtual bool inBuildingRange(const platform::Rect& rect) const;
    virtual void clearForces();
    virtual void setForce(int force, IRTSForce* value);
    virtual IRTSForce* getForce(int force) const;
    // Appends the player to an existing force and makes it the player's force.
    virtual void setPlayerToForce(int force, IRTSPlayer* player);
    virtual int getPlayerCount(int force) const;
    virtual IRTSPlayer* getPlayer(int force, int index) const;
    virtual const std::vector<IRTSUnit*>& getUnits() const { return units_; }
    virtual void attach(IRTSUnit* /*unit*/) {}
    virtual void dettach(IRTSUnit* /*unit*/) {}
    virtual void select(IRTSUnit* /*unit*/, bool /*flag*/) {}
    virtual void selectSameUnits(IRTSUnit* /*unit*/) {}
    virtual void clearSelect() {}

private:
    platform::Size buildingCellSize_;
    platform::IntDictionary* forces_ = nullptr;   // retained
    std::vector<IRTSUnit*> units_;                // reserved: nothing fills it
};

} // namespace Quarvel
