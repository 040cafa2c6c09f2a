#pragma once

#include "Engine/Unit/IRTSUnit.h"

namespace Quarvel {

class IRTSProjectileModel;

// A shot: a short-lived battle unit that flies from its shooter to a target unit or
// point, applies its weapon's effects there and then waits to be reused by the next shot
// of its kind.
class IRTSProjectile : public IRTSUnit {
public:
    // Keeps the model also as the projectile model when it is one.
    void setModel(IRTSUnitModel* model) override;
    virtual void onCreate() {}
    virtual void onHit() {}
    void tick(float dt) override { IRTSTick::tick(dt); }
    virtual IRTSProjectileModel* getProjectileModel() const { return projectileModel_; }

private:
    IRTSProjectileModel* projectileModel_ = nullptr;   // the model, seen as a projectile's
};

} // namespace Quarvel
