#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

// Whole-degree sines and cosines from tables, and the point-in-shape tests of the
// battle: fleeing units, target searches, effects and the base's buildings use them, so
// that every device computes the same numbers.
class RTSTrigonometricUtil {
public:
    // Any whole number of degrees; the tables hold -179 to 180.
    static float cos(int degrees);
    static float sin(int degrees);
    // Even-odd rule; false for fewer than 3 points.
    static bool isPointInsidePolygon(const platform::Vec2* points, int count, const platform::Vec2& p);
    // Between the two directions (start clockwise of the point, end beyond it) and
    // within the radius.
    static bool isPointInsideSector(const platform::Vec2& center, const platform::Vec2& p, float radiusSquared,
                                    const platform::Vec2& startDir, const platform::Vec2& endDir);
    // The table index of a whole number of degrees: 0 for -179, 359 for 180.
    static int tableIndex(int degrees);
};

} // namespace Quarvel
