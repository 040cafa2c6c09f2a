#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

class RTSSprite;

// The battle's pools of visual effects (shells, explosions), advanced every battle frame.
class RTSEffects {
public:
    static RTSEffects* shared();   // created on first use
    static void purge();
    void clear();

    void tick();

    // A one-off effect picture played once at a point of the battle space, in the effect
    // layer the mode selects; null while the effect has no picture.
    RTSSprite* spawn(int id, const platform::Vec3& point, int mode);

    unsigned getTickCount() const { return tickCount_; }

private:
    RTSEffects() = default;
    RTSEffects(const RTSEffects&) = delete;
    RTSEffects& operator=(const RTSEffects&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
