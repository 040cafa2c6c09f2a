/*
 * Looks up sines and cosines of whole degrees in one shared pair of tables, folding every angle
 * into their range through tableIndex, and tests points against polygons and sectors in float
 * arithmetic.
 */
#include "Engine/State/RTSTrigonometricUtil.h"

#include <cmath>

namespace Quarvel {

namespace {

struct Tables {
    float cosine[360];
    float sine[360];
    Tables() {
        for (int i = -179; i <= 180; ++i) {
            const float radians = static_cast<float>(i) * 0.017453292f;
            cosine[i + 179] = std::cos(radians);
            sine[i + 179] = std::sin(radians);
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

} // namespace

int RTSTrigonometricUtil::tableIndex(int degrees) {
    // Taken as unsigned, deg + 360 exceeds 720 exactly when deg lies outside -360..360.
    if (static_cast<unsigned>(degrees + 360) > 720u) degrees %= 360;
    // The remainder keeps its sign, so one turn is enough: 270 becomes -90, index 89, and -180
    // becomes 180, index 359.
    if (degrees > 180) degrees -= 360;
    else if (degrees < -179) degrees += 360;
    return degrees + 179;
}

float RTSTrigonometricUtil::cos(int degrees) {
    return tables().cosine[tableIndex(degrees)];
}

float RTSTrigonometricUtil::sin(int degrees) {
    return tables().sine[tableIndex(degrees)];
}

bool RTSTrigonometricUtil::isPointInsidePolygon(const platform::Vec2* points, int count, const platform::Vec2& p) {
    if (!points || count < 3) return false;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const platform::Vec2& a = points[i];
        const platform::Vec2& b = points[j];
        // An edge counts only when its ends lie on different sides of p.y, so the division never
        // meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool RTSTrigonometricUtil::isPointInsideSector(const platform::Vec2& center, const platform::Vec2& p,
                                               float radiusSquared, const platform::Vec2& startDir,
                                               const platform::Vec2& endDir) {
    const float vx = p.x - center.x;
    const float vy = p.y - center.y;
    // Only the signs of the cross products matter, so the directions need no unit length. A point
    // on the start ray passes, one on the end ray or at the center fails.
    return -startDir.x * vy + vx * startDir.y <= 0 && -endDir.x * vy + vx * endDir.y > 0 &&
           vx * vx + vy * vy <= radiusSquared;
}

} // namespace Quarvel
