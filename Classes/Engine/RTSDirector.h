#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

// The battle view's geometry; here the conversion between map-layer points and the
// grid space, the ground plane turned by 45 degrees so that the base's 40 x 40 building
// cells span 0..1600 on both axes.
class RTSDirector {
public:
    static RTSDirector* getInstance();   // created on first use

    // The grid cell of a layer point for a cell size (1 for whole grid units).
    platform::Vec2 layerToGrid(const platform::Vec2& point, int cell);
    // The layer point of a grid cell's corner for a cell size.
    platform::Vec2 gridToLayer(const platform::Vec2& cell, int cellSize);

private:
    RTSDirector();
    RTSDirector(const RTSDirector&) = delete;
    RTSDirector& operator=(const RTSDirector&) = delete;

    platform::Mat4 gridTransform;
    platform::Mat4 gridTransformInverse;
};

} // namespace Quarvel
