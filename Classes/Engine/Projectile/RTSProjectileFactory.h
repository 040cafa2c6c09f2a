#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSUnit;

// Launches shots. Shots are never deleted during a battle: the unit manager's projectile
// list is the pool, and a free shot of the same projectile id is taken for the next one.
class RTSProjectileFactory {
public:
    static RTSProjectileFactory* shared();   // created on first use
    // Also starts the shots' creation ids again from 0.
    static void purge();

    void createProjectile(RTSConfig::RTSCfgWeapon* weapon, IRTSUnit* source, IRTSUnit* target, IRTSUnit* startUnit,
                          const std::vector<std::string>& effects, const platform::Vec3& start,
                          const platform::Vec3& end);
    // start or end equal to RTS_POINT3D_NONE ask for the shooter's position and the
    // target's hit position. The weapon's scatter draws two numbers of the battle
    // generator.
    void createProjectileWithHistory(RTSConfig::RTSCfgWeapon* weapon, IRTSUnit* source, IRTSUnit* target,
                                     IRTSUnit* startUnit, const std::vector<std::string>& effects,
                                     const platform::Vec3& start, const platform::Vec3& end,
                                     const std::vector<std::string>& callHistory,
                                     const std::vector<uint32_t>& targetHistory);

private:
    RTSProjectileFactory() = default;
    RTSProjectileFactory(const RTSProjectileFactory&) = delete;
    RTSProjectileFactory& operator=(const RTSProjectileFactory&) = delete;
};

} // namespace Quarvel
