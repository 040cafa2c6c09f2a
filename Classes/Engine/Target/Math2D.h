#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

// Small plane-geometry helpers of the battle's ground points.
class Math2D {
public:
    static float getDistance(const platform::Vec2& a, const platform::Vec2& b);
    // The direction from one point to another in degrees, -180 to 180.
    static float getAngle(const platform::Vec2& from, const platform::Vec2& to);
    // The point at a distance from the origin in a direction given in degrees.
    static platform::Vec2 getPosition(const platform::Vec2& origin, float angleDegrees, float distance);
};

} // namespace Quarvel
