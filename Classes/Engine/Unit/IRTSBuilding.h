#pragma once

#include "Platform/Core/Math.h"

namespace platform {
class Node;
}

namespace Quarvel {

class QVItem;

// A building of the base as the battle sees it: one of the battle's own structures (its
// unit is a structure) that also stands on the base's building grid, may still be under
// construction, is touched through a triangle on the ground and redraws its damage when
// its life changes. The base's buildings implement it; the battle finds it on a unit by a
// cast, and the game world hands out the base's buildings as such.
class IRTSBuilding {
public:
    virtual ~IRTSBuilding() = default;

    // The configuration type and its item.
    virtual int getType() const = 0;
    virtual QVItem* getItem() const = 0;
    // Whether its unit model lives (false without a model).
    virtual bool isAlive() const = 0;
    // Built: placed and its construction countdown has ended.
    virtual bool isBuilt() const = 0;
    // The layer position last given to it.
    virtual float getX() const = 0;
    virtual float getY() const = 0;
    // Its picture on the ground, null while it has none.
    virtual platform::Node* getDisplayNode() const = 0;
    // The touch triangle on the ground; false (and nothing written) without a display.
    virtual bool getCollideArea(platform::Vec2 out[3]) = 0;

    // --- the building grid ---
    // The record's flag "f": set for the buildings that occupy cells of the grid.
    virtual int getGridFlag() const = 0;
    // The side of the footprint square in grid cells.
    virtual int getFootprintSize() const = 0;
    // The top-left cell of the footprint.
    virtual platform::Vec2 getGridCellPosition() = 0;

    // Redraws the damage state; the battle calls it with (0, false) after every change
    // of the building's life.
    virtual void damaged(float amount, bool showEffect) = 0;
};

} // namespace Quarvel
