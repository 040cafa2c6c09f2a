#pragma once

#include "Game/QVAbstractMode.h"

namespace Quarvel {

class IRTSUnit;

// The touch mode of a battle: a tap orders the selected units to the ground or onto a
// target, fires an armed hero skill, or selects a group of the player's own units.
class QVAttackMode : public QVAbstractMode {
public:
    static QVAttackMode* create();   // autoreleased
    QVAttackMode() : QVAbstractMode(INPUT_MODE_ATTACK) {}

    // The group chosen in the deploy panel, selected in the battle; none below 1.
    void setDropUnitContainer(int container);
    int getDropUnitContainer() const { return dropUnitContainer_; }

    void onTouchClick(float x, float y) override;
    void onTouchDoubleClick(float x, float y) override;

private:
    // The unit under a view point: a building first, else a battle unit.
    static IRTSUnit* unitAt(const platform::Vec2& view);
    void orderToGround(const platform::Vec2& view);

    int dropUnitContainer_ = -1;   // none chosen
};

} // namespace Quarvel
