/*
 * Turns taps into actions on buildings and on the ground, for the own base and for a visited one.
 * buildingAt decides between the two: a hit leads to the building's onClick and the pulse, a miss
 * to a unit order in the own base or to a cleared selection in a visited one. In the own base the
 * triggers can block a tap on a building, and some buildings are picked up for moving by the same
 * tap.
 */
#include "Game/QVInputMode.h"

#include "Engine/RTSMapCoordinate.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVUIFacade.h"
#include "Game/QVEntityManager.h"
#include "Game/QVModeManager.h"
#include "Game/IQVModeScreens.h"
#include "Game/QVBuilding.h"
#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

namespace {
constexpr int kLastBuildingType = 2000;   // types from here on are no buildings to move
const platform::Vec2 kAskForPlace(10000, 10000);
constexpr int kViewMapWidth = 50;
constexpr int kViewMapHeight = 40;
}

bool isInsideMap(const platform::Vec2& cell, int width, int height) {
    // The lower edges belong to the map, the upper ones do not: at a width of 50, x = 49.9 is
    // inside and x = 50 is outside.
    return cell.x >= 0 && cell.x < static_cast<float>(width) && cell.y >= 0 && cell.y < static_cast<float>(height);
}

QVInputMode* QVInputMode::create() { return platform::autoreleased(new QVInputMode()); }
QVViewMode* QVViewMode::create() { return platform::autoreleased(new QVViewMode()); }
QVReplayMode* QVReplayMode::create() { return platform::autoreleased(new QVReplayMode()); }

QVBuilding* QVInputMode::buildingAt(float x, float y) {
    IQVGameLayer* layer = gameLayer();
    return layer ? layer->hitTest(platform::Vec2(x, y), false, true, false) : nullptr;
}

void QVInputMode::pulse(QVBuilding* building) {
    platform::Node* display = building ? building->getDisplay() : nullptr;
    if (!display) return;
    // ScaleTo works with absolute scales, so the display ends at 0.8 whatever scale it had before.
    display->runAction(platform::Sequence::create({platform::ScaleTo::create(0.1f, 0.9f),
                                                   platform::ScaleTo::create(0.1f, 0.8f)}));
}

bool QVInputMode::isFixedStructure(QVBuilding* building) {
    const IRTSUnitModel* model = building ? building->getModel() : nullptr;
    if (!model || !model->isStructure() || !model->isInvincible()) return false;
    if (!model->isTrap() && !model->isResource()) return true;
    // Only traps and resources get this far. An invincible trap that is no resource fails here, as
    // does an invincible resource that is not on the ground.
    return model->isResource() && model->isGround();
}

void QVInputMode::rememberClicked(QVBuilding* building) { lastClickedId_ = building ? building->getId() : 0; }

void QVInputMode::onTouchBegin(float x, float y) {
    QVAbstractMode::onTouchBegin(x, y);
    QVBuilding* building = buildingAt(x, y);
    // The id is kept instead of the pointer, so nothing dangles if the building is gone before the
    // touch ends.
    touchedBuildingId_ = building ? building->getId() : 0;
}

void QVInputMode::onTouchClick(float x, float y) {
    // The gift bubble floats over the buildings: it takes the tap first.
    if (IQVUIFacade::shared()->isGiftBubbleAt(platform::Vec2(x, y))) return;
    if (QVBuilding* building = buildingAt(x, y)) {
        clickBuilding(building);
    } else {
        clickGround(x, y);
    }
}

void QVInputMode::onTouchDoubleClick(float x, float y) {
    if (!buildingAt(x, y)) clickGround(x, y);
}

void QVInputMode::clickBuilding(QVBuilding* building) {
    RTSTriggersBiz* triggers = RTSTriggersBiz::shared();
    // While the triggers forbid it, the tap is used up here: it does not fall through to
    // clickGround.
    if (!triggers->getAllowClickUnit()) return;
    // Set before the notification, so that whatever reacts to it can ask the triggers for this
    // unit.
    triggers->setUnit(building);
    RTSTriggers::notify("onUnitSelected");
    if (!building->isStructure()) {
        building->onClick();
        return;
    }
    // onClick may cost the building its other references, yet it is still needed below for the
    // pulse and the move.
    building->retain();
    rememberClicked(building);
    building->onClick();
    pulse(building);
    const int mode = QVModeManager::shared()->getCurrentModeName();
    if (mode != GAME_MODE_ATTACK && mode != GAME_MODE_REPLAY && building->getType() <= kLastBuildingType &&
        (building->isDirectionArrowShowed() || isFixedStructure(building))) {
        resetGesture();
        building->place(nullptr, nullptr, kAskForPlace);
    }
    building->release();
}

void QVInputMode::clickGround(float x, float y) {
    RTSUnitManager* units = RTSUnitManager::shared();
    if (units->canOrder()) {
        const platform::Vec2 ground = groundOf(platform::Vec2(x, y));
        // Without a layer only the cursor is left out; the units still get their order.
        if (IQVGameLayer* layer = gameLayer()) layer->showCurorMove(ground, false);
        units->order(ground);
    }
    if (!inTutorial()) IQVModeScreens::shared()->hideMenu();
}

void QVViewMode::onTouchClick(float x, float y) {
    IQVGameLayer* layer = gameLayer();
    if (!layer) return;
    const platform::Vec2 ground = groundOf(platform::Vec2(x, y));
    const platform::Vec2 cell = RTSMapCoordinate::shared()->screen2CellByNewZero(ground);
    // The bounds are tested before the buildings, so a tap at cell (50, 10) shows the blocked
    // cursor even if a building is drawn there.
    if (!isInsideMap(cell, kViewMapWidth, kViewMapHeight)) {
        layer->showCurorMove(ground, true);
        return;
    }
    if (QVBuilding* building = buildingAt(x, y)) {
        building->retain();
        rememberClicked(building);
        building->onClick();
        pulse(building);
        building->release();
        return;
    }
    IQVUIFacade::shared()->hideBriefIntroduction();
    QVEntityManager::shared()->deselectAllBuilding();
}

} // namespace Quarvel
