/*
 * Does the tile arithmetic of the isometric map from a tile size and its cached halves, and hands
 * building cells over to the director. The tile size affects screen2Cell, cell2Screen and
 * getMapSize, while the two NewZero conversions use a fixed cell of 40.
 */
#include "Engine/RTSMapCoordinate.h"

#include "Foundation/RTSDirector.h"

namespace Quarvel {

namespace {
RTSMapCoordinate* instance = nullptr;
constexpr int kBuildingCell = 40;
}

RTSMapCoordinate* RTSMapCoordinate::shared() {
    if (!instance) instance = new RTSMapCoordinate();
    return instance;
}

void RTSMapCoordinate::setTileSize(unsigned width, unsigned height) {
    if (width > 0) tileWidth_ = width;
    if (height > 0) tileHeight_ = height;
    // The halves are cached whole numbers, so an odd side loses its half unit: 41 gives 20. They
    // must be refreshed whenever a side changes.
    halfTileWidth_ = static_cast<unsigned>(tileWidth_ * 0.5);
    halfTileHeight_ = static_cast<unsigned>(tileHeight_ * 0.5);
}

platform::Vec2 RTSMapCoordinate::screen2Cell(const platform::Vec2& point) const {
    const float w = static_cast<float>(tileWidth_);
    const float h = static_cast<float>(tileHeight_);
    // Screen y grows upward while cells count downward, hence the negated sum. With 40 x 40 tiles,
    // (60, -100) gives 1.5 + 2.5 = 4 and -(1.5 - 2.5) = 1, so cell (4, 1).
    return platform::Vec2(static_cast<float>(static_cast<int>(point.x / w - point.y / h)),
                          static_cast<float>(-static_cast<int>(point.x / w + point.y / h)));
}

platform::Vec2 RTSMapCoordinate::cell2Screen(const platform::Vec2& cell) const {
    // The inverse for whole cells: (4, 1) gives (3 * 20, -5 * 20) = (60, -100).
    return platform::Vec2((cell.x - cell.y) * static_cast<float>(halfTileWidth_),
                          -(cell.x + cell.y) * static_cast<float>(halfTileHeight_));
}

platform::Vec2 RTSMapCoordinate::screen2CellByNewZero(const platform::Vec2& point) const {
    return RTSDirector::getInstance()->layerToGrid(point, kBuildingCell);
}

platform::Vec2 RTSMapCoordinate::cell2ScreenByNewZero(const platform::Vec2& cell) const {
    return RTSDirector::getInstance()->gridToLayer(cell, kBuildingCell);
}

platform::Size RTSMapCoordinate::getMapSize(unsigned a, unsigned b) const {
    // The box around a diamond of a by b tiles: 40 by 40 tiles of 40 x 40 give 80 * 20 = 1600 on
    // each side.
    return platform::Size(static_cast<float>((a + b) * halfTileWidth_), static_cast<float>((a + b) * halfTileHeight_));
}

} // namespace Quarvel
