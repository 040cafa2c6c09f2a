#include "Game/QVPlaceMode.h"

#include <algorithm>
#include <cmath>

#include "Engine/RTSAudio.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVEntityManager.h"
#include "Game/QVInputManager.h"
#include "Game/QVInputMode.h"
#include "Game/IQVModeScreens.h"
#include "Game/QVBuilding.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
constexpr int kCellSize = 40;
constexpr int kLastBuildingType = 2000;
constexpr float kIconScaleAtMax = 2;
constexpr float kIconScaleAtMin = 1.8f;
const platform::Vec2 kAskForPlace(10000, 10000);
}

QVPlaceMode* QVPlaceMode::create(QVBuilding* building) {
    return platform::autoreleased(new QVPlaceMode(building));
}

QVPlaceMode::QVPlaceMode(QVBuilding* building) : QVAbstractMode(INPUT_MODE_PLACE), building_(building) {
    if (building_) {
        building_->retain();
        startCell_ = building_->getGridCellPosition();
    }
}

QVPlaceMode::~QVPlaceMode() {
    if (building_) building_->release();
}

platform::Node* QVPlaceMode::icon(int tag) const {
    platform::Node* display = building_ ? building_->getDisplay() : nullptr;
    return display ? display->getChildByTag(tag) : nullptr;
}

bool QVPlaceMode::hitsIcon(int tag, const platform::Vec2& view) const {
    platform::Node* node = icon(tag);
    if (!node || !node->isVisible()) return false;
    const platform::Vec2 local = RTSDirector::getInstance()->convertToNodeSpace(node, view);
    const platform::Size& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}

void QVPlaceMode::onTouchBegin(float x, float y) {
    QVAbstractMode::onTouchBegin(x, y);
    movedThisTouch_ = false;
    grabbed_ = false;
    if (!building_ || getPoints().size() != 1) return;
    if (building_->isPlaced()) {
        IQVGameLayer* layer = gameLayer();
        grabbed_ = layer && layer->hitTest(platform::Vec2(x, y), false, false, false) == building_;
    } else {
        grabbed_ = building_->hitTest(groundOf(platform::Vec2(x, y)));
    }
}

void QVPlaceMode::onTouchDragging(float dx, float dy) {
    if (!grabbed_) {
        QVAbstractMode::onTouchDragging(dx, dy);
        return;
    }
    if (!RTSTriggersBiz::shared()->getAllowMoveBuilding() || QVInputMode::isFixedStructure(building_)) return;
    const platform::Vec2& press = getPressPoint();
    moveBuilding(platform::Vec2(press.x + dx, press.y + dy));
}

void QVPlaceMode::moveBuilding(const platform::Vec2& view) {
    if (!baseInfoShown_) {
        QVEntityManager::shared()->setAllBaseInfoVisible(true);
        baseInfoShown_ = true;
    }
    RTSDirector* director = RTSDirector::getInstance();
    const platform::Vec2 ground = groundOf(view);
    const platform::Vec2 under = director->layerToGrid(ground, kCellSize);
    // The finger holds the building near its middle, not by its corner.
    const int side = building_->getFootprintSize();
    const int highest = std::max(0, MAP_CELLS - side);
    const int cx = std::min(std::max(static_cast<int>(std::floor(under.x)) - 2, 0), highest);
    const int cy = std::min(std::max(static_cast<int>(std::floor(under.y)) - 2, 0), highest);
    building_->moveDisplay(
        director->gridToLayer(platform::Vec2(static_cast<float>(cx), static_cast<float>(cy)), kCellSize));
    platform::log("onTouchDragging (%.2f, %.2f) -> (%.2f, %.2f) -> (%d, %d)", view.x, view.y, ground.x, ground.y, cx,
                  cy);
    const bool blocked = building_->collisionTest();
    RTSAudio::shared()->play(blocked ? "snd_structure_move_error" : "snd_structure_move");
    building_->reorder(blocked ? BLOCKED_ORDER : -1);
    if (!building_->isPlaced()) {
        if (platform::Node* confirm = icon(CONFIRM_TAG)) confirm->setVisible(!blocked);
        if (platform::Node* grey = icon(BLOCKED_TAG)) grey->setVisible(blocked);
    }
    IQVModeScreens::shared()->hideMenu();
    movedThisTouch_ = true;
}

void QVPlaceMode::onTouchEnd(float, float, bool) {
    if (!building_) return;
    building_->showDirectionArrows();
    if (movedThisTouch_) {
        if (!building_->collisionTest()) RTSAudio::shared()->play("snd_structure_put");
        if (building_->isPlaced()) IQVModeScreens::shared()->showMenu(building_);
    }
    movedThisTouch_ = false;
    grabbed_ = false;
}

void QVPlaceMode::leave() {
    QVInputManager* input = QVInputManager::shared();
    // Ending a placing may already have taken this mode off the stack.
    if (input->getCurrent() == this) {
        input->exitCurrentMode();
    } else if (input->getMode(INPUT_MODE_PLACE) == this) {
        input->exitMode(INPUT_MODE_PLACE);
    }
}

void QVPlaceMode::onTouchClick(float x, float y) {
    if (!building_) return;
    const platform::Vec2 view(x, y);
    const bool paused = RTSTriggersBiz::shared()->getGameIsPaused();
    if (!building_->isPlaced()) {
        if (hitsIcon(CONFIRM_TAG, view)) {
            building_->onPlacingConfirm(true);
        } else if (hitsIcon(CANCEL_TAG, view)) {
            building_->onPlacingConfirm(false);
            if (!paused) leave();
        }
        return;
    }
    IQVGameLayer* layer = gameLayer();
    QVBuilding* hit = layer ? layer->hitTest(view, false, true, false) : nullptr;
    if (hit == building_) return;
    if (!hit || hit->getType() >= kLastBuildingType) {
        if (paused) return;
        if (!hit) IQVModeScreens::shared()->hideMenu();
        leave();
        return;
    }
    if (paused) return;
    hit->retain();
    QVInputMode::pulse(hit);
    hit->place(nullptr, nullptr, kAskForPlace);
    hit->onClick();
    hit->release();
}

void QVPlaceMode::onTouchZoom(float ratio, const platform::Vec2& p1, const platform::Vec2& p2) {
    QVAbstractMode::onTouchZoom(ratio, p1, p2);
    const float scale = QVGlobals::shared()->getUIScale();
    if (scale <= 0) return;
    for (int tag = CONFIRM_TAG; tag <= CANCEL_TAG; ++tag) {
        if (platform::Node* node = icon(tag)) {
            QVCommUtil::adjustUIScale(node, kIconScaleAtMax / scale, kIconScaleAtMin / scale);
        }
    }
}

void QVPlaceMode::onExit() {
    QVAbstractMode::onExit();
    // A placing that ended already (confirmed, or cancelled and recycled) is left alone.
    if (!building_ || !building_->inPlacing() || !building_->isAttached()) return;
    building_->retain();
    RTSDirector* director = RTSDirector::getInstance();
    if (building_->collisionTest()) building_->moveDisplay(director->gridToLayer(startCell_, kCellSize));
    if (building_->isPlaced()) {
        building_->placed(building_->getGridCellPosition() != startCell_);
    } else {
        building_->onPlacingConfirm(false);
    }
    building_->reorder(-1);
    building_->release();
}

} // namespace Quarvel
