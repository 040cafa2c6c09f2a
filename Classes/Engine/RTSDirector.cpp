/*
 * Converts between map-layer points and grid cells with one matrix and its inverse, both built
 * once in the constructor of a lazily created instance. Layer to grid flips y, rotates, shifts and
 * then truncates to a cell; grid to layer undoes those steps in reverse order. The two directions
 * agree only as long as the inverse is taken from the finished matrix.
 */
#include "Engine/RTSDirector.h"

namespace Quarvel {

namespace {

RTSDirector* instance = nullptr;

// The battle map's building cells are always 40 x 40 units, 40 of them to a side.
constexpr float kBuildingCellWidth = 40;
constexpr float kBuildingCellHeight = 40;
constexpr float kCellsPerSide = 40;

} // namespace

RTSDirector* RTSDirector::getInstance() {
    if (!instance) instance = new RTSDirector();
    return instance;
}

RTSDirector::RTSDirector() {
    const float s = 0.70710677f;   // sin 45 degrees
    for (float& element : gridTransform.m) element = 0;
    // The elements are stored by column, so with y already flipped by the caller a layer point
    // gives grid x = 800 - s*x + s*y and grid y = 800 + s*x + s*y.
    gridTransform.m[0] = -s;
    gridTransform.m[1] = s;
    gridTransform.m[4] = -s;
    gridTransform.m[5] = -s;
    gridTransform.m[10] = 1;
    gridTransform.m[15] = 1;
    // Moves the layer's origin to the middle of the grid: 40 * 40 * 0.5 = 800 on both axes.
    gridTransform.m[12] = kBuildingCellWidth * kCellsPerSide * 0.5f;
    gridTransform.m[13] = kBuildingCellHeight * kCellsPerSide * 0.5f;
    gridTransformInverse = gridTransform.getInversed();
}

platform::Vec2 RTSDirector::layerToGrid(const platform::Vec2& point, int cell) {
    platform::Vec3 v = gridTransform.transformPoint(platform::Vec3(point.x, -point.y, 0));
    if (cell > 1) {
        // Nudges a point on a cell border into the higher cell.
        v.x = static_cast<float>(static_cast<double>(v.x) + 0.01);
        // Rotation can leave a border point a hair low: 799.995 would fall in cell 19 of size 40,
        // while 800.005 falls in cell 20.
        v.y = static_cast<float>(static_cast<double>(v.y) + 0.01);
    }
    // The cast drops the fraction toward zero. Layer point (100, 0) becomes about (729.3, 870.7)
    // in the grid, which is cell (18, 21) for size 40. The cell size must not be 0.
    return platform::Vec2(static_cast<float>(static_cast<int>(v.x / cell)),
                          static_cast<float>(static_cast<int>(v.y / cell)));
}

platform::Vec2 RTSDirector::gridToLayer(const platform::Vec2& cell, int cellSize) {
    // Cell (20, 20) of size 40 is grid point (800, 800), which comes back to the layer's origin.
    platform::Vec3 v = gridTransformInverse.transformPoint(
        platform::Vec3(cellSize * cell.x, cellSize * cell.y, 0));
    return platform::Vec2(v.x, -v.y);
}

} // namespace Quarvel
