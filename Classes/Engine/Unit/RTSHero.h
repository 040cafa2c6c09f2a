#pragma once

#include "Engine/Unit/RTSUnit.h"

namespace Quarvel {

class RTSHeroModel;

// A hero: a unit that leads a group (its container), goes down instead of dying and
// revives after its repair time.
class RTSHero : public RTSUnit {
public:
    void setModel(IRTSUnitModel* model) override;
    bool hitTest(const platform::Vec2& point) override;
    void tick(float dt) override;
    using RTSUnit::tick;
    void attach() override;
    void detach() override {}
    using RTSUnit::adjustHealth;
    // A change of life that starts the revive countdown when it downs the hero.
    virtual void adjustHealth(int delta, bool showDebris);
    virtual RTSHeroModel* getHeroModel() const { return heroModel_; }

    // Deploys the hero with a group (c >= 1) or takes it off (c < 1).
    void setContainer(int container);
    // Full life again.
    void revive();

private:
    RTSHeroModel* heroModel_ = nullptr;   // the model, seen as a hero's
};

} // namespace Quarvel
