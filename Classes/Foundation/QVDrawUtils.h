#pragma once

#include "Platform/Core/Math.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVPolygon;

// Builds the ground markers the world shows: the range ring around a defensive building
// and the border of the base area.
class QVDrawUtils {
public:
    // A ring of 12 pieces of "images/AreaOutSide.png" scaled to the outer size, and when
    // the inner size is above 0 an inner ring of "images/AreaInSide.png", lying on the
    // ground in the aerial view.
    static platform::Sprite* getAreaSprite(float outerSize, float innerSize);
    // A white closed outline of width 2 through the four corners of the base area,
    // 1131 units from the centre along the ground axes.
    static QVPolygon* drawBaseRange();
    // Kept for their callers; they draw nothing.
    static void drawBuildingIsoPosition() {}
    static void drawTouchPosition(const platform::Vec2&) {}
};

} // namespace Quarvel
