#pragma once

#include "Platform/Core/Math.h"
#include "Model/QVEntity.h"

namespace Quarvel {

// A building of the shown base: its type (the configuration item id), its level, whether
// it has been built, not only placed, and where it stands for a touch: its grid cell,
// its footprint in building cells and its touch area on the ground.
class QVBuilding : public QVEntity {
public:
    static QVBuilding* create(int type, int level, bool built = true);
    bool init(int type, int level, bool built);

    int getType() const { return type_; }
    void setType(int type) { type_ = type; }
    float getLevel() const { return level_; }
    void setLevel(float level) { level_ = level; }
    bool isBuilt() const { return built_; }
    void setBuilt(bool built) { built_ = built; }

    // The building cell of the footprint's origin corner (cells of 40 units of the grid).
    const platform::Vec2& getGridCell() const { return gridCell_; }
    void setGridCell(const platform::Vec2& cell) { gridCell_ = cell; }
    // The side of the square footprint in building cells.
    int getFootprintSize() const { return footprintSize_; }
    void setFootprintSize(int size) { footprintSize_ = size; }
    // On the map (its display in the scene).
    bool isAttached() const { return attached_; }
    void setAttached(bool attached) { attached_ = attached; }
    // Its battle unit still stands.
    bool isAlive() const { return alive_; }
    void setAlive(bool alive) { alive_ = alive; }

    // The touch area on the ground, a triangle from the footprint's left and right
    // corners to the head of the picture; none until set.
    void setTouchTriangle(const platform::Vec2& left, const platform::Vec2& right, const platform::Vec2& head);
    // Whether the ground point lies in the touch area (its edges included).
    bool hitTestCollide(const platform::Vec2& ground) const;
    // Whether the ground point's building cell lies in the footprint, or the point in the
    // touch area.
    bool hitTest(const platform::Vec2& ground) const;

private:
    int type_ = 0;
    float level_ = 1;
    bool built_ = true;
    platform::Vec2 gridCell_;
    int footprintSize_ = 1;
    bool attached_ = false;
    bool alive_ = true;
    bool hasTouchTriangle_ = false;
    platform::Vec2 touchTriangle_[3];
};

} // namespace Quarvel
