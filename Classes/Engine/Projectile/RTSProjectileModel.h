#pragma once

#include <string>

#include "Engine/Projectile/IRTSProjectileModel.h"

namespace Quarvel {

// A shot's data built from its projectile id: the unit type of that id, when the battle
// data holds one, gives the shot its mover and display.
class RTSProjectileModel : public IRTSProjectileModel {
public:
    explicit RTSProjectileModel(const std::string& projectileId);

    // The id the shot was made for, also when the battle data has no unit type of it:
    // the pool reuses shots by this id.
    const std::string& getProjectileId() const { return projectileId_; }

private:
    std::string projectileId_;
};

} // namespace Quarvel
