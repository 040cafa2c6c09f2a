#pragma once

#include <cstdint>
#include <map>

#include "Engine/Move/RTSGroundMove.h"

namespace Quarvel {

// Walks a worker between its mine and its home building: each worker takes its own place
// at the mine, and gives way to the base's transport vehicle.
class RTSWorkerMove : public RTSGroundMove {
public:
    RTSWorkerMove(IRTSUnit* unit, int type) : RTSGroundMove(unit, type) {}

    void tick(float dt) override;
    using IRTSMove::tick;
    bool moveTo(const platform::Vec2& point, bool automatic) override;
    bool moveTo(IRTSUnit* target, bool automatic) override;
    // A free place at the mine within reach of the worker's tool, stored for the worker.
    platform::Vec2 assignMiningPosition();

    bool isMiningAssigned() const { return miningAssigned; }
    IRTSUnit* getTransportCar() const { return transportCar; }
    // Forgets the cached vehicle (it left the battle).
    void setTransportCar(IRTSUnit* car) { transportCar = car; }
    void hashState(RTSBattleHash& hash) const override;
    // The mining places of all workers, by the id the hash knows each worker by.
    static void hashMiningPositions(RTSBattleHash& hash);

    // The mining places of all workers, by unit id.
    static std::map<uint32_t, platform::Vec2> m_dictAssignedMiningPositions;
    static void clear() { m_dictAssignedMiningPositions.clear(); }

protected:
    bool miningAssigned = false;
    IRTSUnit* transportCar = nullptr;   // not owned
};

} // namespace Quarvel
