#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The fog of war over a viewed or attacked base: a black cover over the ground around
// the fog buildings that opens in the sight of the attacker's units.
class QVMaskBlackLayer : public platform::Layer {
public:
    static QVMaskBlackLayer* create();
    bool init() override;

    using platform::Layer::update;
    // Once a second: opens the fog in the sight of the attacker's units.
    void update();
    unsigned getUpdateCount() const { return updateCount_; }

    // Opens the fog within the radius (ground units) of a ground point, for effects and
    // scripted events that show the player a part of the base.
    void openFog(const platform::Vec2& center, float radius);
    unsigned getOpenFogCount() const { return openFogCount_; }
    // Prepares the fog for an attack.
    void setup();
    unsigned getSetupCount() const { return setupCount_; }
    const platform::Vec2& getLastOpenedCenter() const { return lastOpenedCenter_; }
    float getLastOpenedRadius() const { return lastOpenedRadius_; }

private:
    unsigned updateCount_ = 0;
    unsigned openFogCount_ = 0;
    unsigned setupCount_ = 0;
    platform::Vec2 lastOpenedCenter_;
    float lastOpenedRadius_ = 0;
};

} // namespace Quarvel
