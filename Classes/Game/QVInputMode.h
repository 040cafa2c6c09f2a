#pragma once

#include "Game/QVAbstractMode.h"

namespace Quarvel {

class QVBuilding;

// The touch mode of the own base: a tap selects a building (and picks it up for moving
// when its arrows already show or when it is a fixed piece of the base) or orders the
// selected units to empty ground and closes the building menu.
class QVInputMode : public QVAbstractMode {
public:
    static QVInputMode* create();   // autoreleased
    QVInputMode() : QVAbstractMode(INPUT_MODE_SELECT) {}

    void onTouchBegin(float x, float y) override;
    void onTouchClick(float x, float y) override;
    void onTouchDoubleClick(float x, float y) override;

    // The ids of the building under the last touch-down and of the last structure
    // tapped; 0 for none.
    unsigned getTouchedBuildingId() const { return touchedBuildingId_; }
    unsigned getLastClickedId() const { return lastClickedId_; }

    // The tap's feedback on a building: a short squeeze of its display.
    static void pulse(QVBuilding* building);
    // The pieces of the base that are picked up at the first tap: invincible structures
    // that are neither traps nor resources, and invincible resources on the ground.
    static bool isFixedStructure(QVBuilding* building);

protected:
    QVInputMode(INPUT_MODE_TYPE type) : QVAbstractMode(type) {}
    // The building under a view point, or null.
    static QVBuilding* buildingAt(float x, float y);
    void rememberClicked(QVBuilding* building);

private:
    void clickBuilding(QVBuilding* building);
    void clickGround(float x, float y);

    unsigned touchedBuildingId_ = 0;
    unsigned lastClickedId_ = 0;
};

// The touch mode of a visited base: a tap inside the map selects a building, a tap on
// empty ground clears the selection, a tap beyond the map shows the blocked cursor.
class QVViewMode : public QVInputMode {
public:
    static QVViewMode* create();   // autoreleased
    QVViewMode() : QVInputMode(INPUT_MODE_SELECT) {}

    void onTouchClick(float x, float y) override;
    void onTouchDoubleClick(float x, float y) override { onTouchClick(x, y); }
};

// The touch mode of a replay: only pan, zoom and fling; taps do nothing.
class QVReplayMode : public QVAbstractMode {
public:
    static QVReplayMode* create();   // autoreleased
    QVReplayMode() : QVAbstractMode(INPUT_MODE_SELECT) {}
};

// Whether a map cell lies inside a base map of the width and height in cells.
bool isInsideMap(const platform::Vec2& cell, int width, int height);

} // namespace Quarvel
