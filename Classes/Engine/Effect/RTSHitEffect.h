#pragma once

#include <string>

#include "Platform/Core/Math.h"

namespace Quarvel {

// The hit pictures that jump away from a struck point and fade.
class RTSHitEffect {
public:
    static RTSHitEffect* shared();   // created on first use
    static void purge();
    virtual ~RTSHitEffect() = default;

    // count (1 to 10) pictures of the effect id jump from the centre (a point of the
    // effect layer) to points up to spread away, height + 10 high, and fade.
    virtual void doEffect(const platform::Vec2& center, unsigned count, unsigned spread, unsigned height,
                          const std::string& id);

private:
    RTSHitEffect() = default;
};

} // namespace Quarvel
