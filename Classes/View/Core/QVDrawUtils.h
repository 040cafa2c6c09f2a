#pragma once

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVPolygon;

// Builds the ground outlines that the world shows: the border of the base area.
class QVDrawUtils {
public:
    // A white closed outline of width 2 through the four corners of the base area,
    // 1131 units from the centre along the ground axes.
    static QVPolygon* drawBaseRange();
    // The ground marker of a range: an outer ring of the outer size and, for an inner size
    // above 0, an inner ring, laid flat on the ground. Autoreleased.
    static platform::Sprite* getAreaSprite(float outerSize, float innerSize);
};

} // namespace Quarvel
