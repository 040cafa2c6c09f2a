#pragma once

#include "Game/QVAbstractMode.h"

namespace platform {
class Node;
}

namespace Quarvel {

class QVBuilding;

// The touch mode while one building is being placed or moved: a drag that grabs the
// building moves it cell by cell within the base (marking a blocked place), any other
// drag pans the map; the confirm and cancel icons of a new building end its placing, a
// tap elsewhere ends the move. Leaving the mode puts a building that collides back
// where it started.
class QVPlaceMode : public QVAbstractMode {
public:
    // The children of a building's display: confirm, grey (blocked) confirm, cancel.
    static constexpr int CONFIRM_TAG = 1000;
    static constexpr int BLOCKED_TAG = 1001;
    static constexpr int CANCEL_TAG = 1002;
    // The drawing order of a building over every other while its place is blocked.
    static constexpr int BLOCKED_ORDER = 200000;
    static constexpr int MAP_CELLS = 40;

    static QVPlaceMode* create(QVBuilding* building);   // autoreleased
    explicit QVPlaceMode(QVBuilding* building);
    ~QVPlaceMode() override;

    QVBuilding* getBuilding() const { return building_; }
    const platform::Vec2& getStartCell() const { return startCell_; }

    void onTouchBegin(float x, float y) override;
    void onTouchEnd(float x, float y, bool cancelled) override;
    void onTouchClick(float x, float y) override;
    void onTouchDoubleClick(float, float) override {}
    void onTouchDragging(float dx, float dy) override;
    void onTouchZoom(float ratio, const platform::Vec2& p1, const platform::Vec2& p2) override;
    void onExit() override;

private:
    // Whether a view point falls on a shown child of the building's display.
    bool hitsIcon(int tag, const platform::Vec2& view) const;
    platform::Node* icon(int tag) const;
    void moveBuilding(const platform::Vec2& view);
    void leave();

    QVBuilding* building_;   // retained
    platform::Vec2 startCell_;
    bool grabbed_ = false;          // this touch drags the building
    bool movedThisTouch_ = false;
    bool baseInfoShown_ = false;
};

} // namespace Quarvel
