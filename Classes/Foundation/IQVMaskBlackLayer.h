#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The fog of war over a viewed or attacked base, as the battle, its scripts and the modes
// drive it: the modes prepare and empty it, the frame loop opens it in the attackers'
// sight, and effects and scripts open it at a point. The UI's fog layer implements it.
class IQVMaskBlackLayer : public platform::Layer {
public:
    using platform::Layer::update;
    // Once a second: opens the fog in the sight of the attacker's units.
    virtual void update() = 0;
    // Opens the fog within the radius (ground units) of a ground point.
    virtual void openFog(const platform::Vec2& center, float radius) = 0;
    // Prepares the fog for a view of another base.
    virtual void setup() = 0;
    // Forgets the hidden buildings.
    virtual void clear() = 0;
};

} // namespace Quarvel
