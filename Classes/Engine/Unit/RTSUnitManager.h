#pragma once

#include <vector>

namespace Quarvel {

class IRTSUnit;

// Every unit and building of the current battle map; its tick is the battle's frame:
// projectiles first, then every living unit.
class RTSUnitManager {
public:
    static RTSUnitManager* shared();   // created on first use
    static void purge();
    void clear();

    // One battle frame.
    void tick(float dt);
    // Sets the battle's tick counters to 0.
    void resetTick();

    // Frames ticked since the last clear, and the frame time of the last one.
    unsigned getTickCount() const { return tickCount_; }
    float getLastTickTime() const { return lastTickTime_; }

    // --- the units list, as the trigger functions walk it ---
    // Every unit of the battle map in the order it came; a unit is listed once. The list
    // does not own its units here; clear() only empties it.
    void addUnit(IRTSUnit* unit);
    void removeUnit(IRTSUnit* unit);   // the first occurrence; nothing is deleted
    const std::vector<IRTSUnit*>& getUnits() const { return units_; }

private:
    RTSUnitManager() = default;
    RTSUnitManager(const RTSUnitManager&) = delete;
    RTSUnitManager& operator=(const RTSUnitManager&) = delete;

    unsigned tickCount_ = 0;
    float lastTickTime_ = 0;
    std::vector<IRTSUnit*> units_;   // not owned
};

} // namespace Quarvel
