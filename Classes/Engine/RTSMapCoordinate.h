#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

// The isometric tile arithmetic of the base map (diamond tiles of 40 x 40 screen units),
// and the building cells of the grid space through the director's conversions.
class RTSMapCoordinate {
public:
    static RTSMapCoordinate* shared();   // created on first use
    // Does nothing: the tile arithmetic lives for the process.
    static void purge() {}
    // Back to tiles of 40 x 40.
    void clear() { setTileSize(40, 40); }

    virtual ~RTSMapCoordinate() = default;

    // A side of 0 has no tiles to count in and keeps the side it had.
    virtual void setTileSize(unsigned width, unsigned height);
    virtual unsigned getTileWidth() const { return tileWidth_; }
    virtual unsigned getTileHeight() const { return tileHeight_; }
    virtual unsigned getHalfTileWidth() const { return halfTileWidth_; }
    virtual unsigned getHalfTileHeight() const { return halfTileHeight_; }
    // The whole tile under a screen point, each coordinate truncated toward zero.
    virtual platform::Vec2 screen2Cell(const platform::Vec2& point) const;
    virtual platform::Vec2 cell2Screen(const platform::Vec2& cell) const;
    // The building cell (40 units of the grid space) of a layer point, and back.
    virtual platform::Vec2 screen2CellByNewZero(const platform::Vec2& point) const;
    virtual platform::Vec2 cell2ScreenByNewZero(const platform::Vec2& cell) const;
    virtual platform::Size getMapSize(unsigned a, unsigned b) const;

private:
    RTSMapCoordinate() { setTileSize(40, 40); }
    RTSMapCoordinate(const RTSMapCoordinate&) = delete;
    RTSMapCoordinate& operator=(const RTSMapCoordinate&) = delete;

    unsigned tileWidth_ = 40;
    unsigned tileHeight_ = 40;
    unsigned halfTileWidth_ = 20;
    unsigned halfTileHeight_ = 20;
};

} // namespace Quarvel
