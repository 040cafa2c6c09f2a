/*
 * Measures distances and directions between ground points and steps from one to another, taking
 * and giving degrees while the trigonometry runs on radians in double.
 */
#include "Engine/Target/Math2D.h"

#include <cmath>

namespace Quarvel {

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
}

float Math2D::getDistance(const platform::Vec2& a, const platform::Vec2& b) {
    return a.distance(b);
}

float Math2D::getAngle(const platform::Vec2& from, const platform::Vec2& to) {
    const double dx = static_cast<double>(to.x) - static_cast<double>(from.x);
    const double dy = static_cast<double>(to.y) - static_cast<double>(from.y);
    // From (0, 0) to (0, 5) this gives 90; equal points give 0.
    return static_cast<float>(std::atan2(dy, dx) * kDegreesPerRadian);
}

platform::Vec2 Math2D::getPosition(const platform::Vec2& origin, float angleDegrees, float distance) {
    const double a = static_cast<double>(angleDegrees) / kDegreesPerRadian;
    // Each offset is rounded to float before it is added to the origin.
    return platform::Vec2(origin.x + static_cast<float>(distance * std::cos(a)),
                          origin.y + static_cast<float>(distance * std::sin(a)));
}

} // namespace Quarvel
