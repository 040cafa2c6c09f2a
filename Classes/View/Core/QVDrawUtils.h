#pragma once

namespace Quarvel {

class QVPolygon;

// Builds the ground outlines that the world shows: the border of the base area.
class QVDrawUtils {
public:
    // A white closed outline of width 2 through the four corners of the base area,
    // 1131 units from the centre along the ground axes.
    static QVPolygon* drawBaseRange();
};

} // namespace Quarvel
