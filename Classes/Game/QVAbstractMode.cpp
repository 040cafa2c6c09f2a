/*
 * Turns the finger events of one gesture into hook calls. ccTouchesBegan records the press,
 * ccTouchesMoved tells pan from pinch, and ccTouchesEnded reports the lift, then a tap if there
 * was one, and may start a fling or a zoom back. The base onTouchBegin stores the layer's position
 * and scale; onTouchDragging and onTouchZoom compute from these, so it must have run first. The
 * two actions outlive the gesture on the layer, and pendingScale_ tells the next touch-down how to
 * finish a zoom back it interrupts.
 */
#include "Game/QVAbstractMode.h"

#include <cmath>

#include "Foundation/RTSDirector.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVCommUtil.h"
#include "Game/QVTouchManager.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/Director.h"
#include "Engine/QVActionVectorMove.h"
#include "Engine/QVActionZoomEffect.h"

namespace Quarvel {

namespace {
// Exponent on the spread ratio: fingers 1.1 times as far apart give 1.1^2.5, about 1.27 times the
// scale.
constexpr float kPinchPower = 2.5f;
constexpr float kPinchDeadBand = 0.05f;   // a pinch counts once the spread changes by 5 %
constexpr float kFlingSeconds = 4;
constexpr float kFlingSpeedFactor = 6;
constexpr float kFlingBaseSpeed = 5;
constexpr float kFlingDecay = 0.08f;
constexpr float kZoomBackSeconds = 0.5f;
constexpr float kZoomBackRate = 0.5f;

platform::Vec2 midpoint(const platform::Vec2& a, const platform::Vec2& b) {
    return platform::Vec2((a.x + b.x) / 2, (a.y + b.y) / 2);
}
} // namespace

// --- helpers ----------------------------------------------------------------------------

IQVGameLayer* QVAbstractMode::gameLayer() { return IQVGameLayer::shared(); }

platform::Vec2 QVAbstractMode::groundOf(const platform::Vec2& view) {
    return RTSDirector::getInstance()->convertToGL(view, gameLayer());
}

int64_t QVAbstractMode::now() {
    // The player's fingers keep the device's time, not a battle's.
    return static_cast<int64_t>(QVCommUtil::microSecondNow() / 1000);
}

bool QVAbstractMode::inTutorial() { return QVLoginUser::shared()->isInTutorial(); }

// Null touches are dropped, so the result may be shorter than the input, or empty.
std::vector<platform::Vec2> QVAbstractMode::viewPoints(const Touches& touches) {
    std::vector<platform::Vec2> points;
    for (platform::Touch* touch : touches) {
        if (touch) points.push_back(touch->getLocationInView());
    }
    return points;
}

platform::Vec2 QVAbstractMode::getPoint(float x, float y) {
    return platform::Vec2(x, platform::Director::shared().getWinSize().height - y);
}

platform::Vec2 QVAbstractMode::getPoint(platform::Touch* touch) {
    const platform::Vec2 view = touch->getLocationInView();
    return getPoint(view.x, view.y);
}

// exited_ and pendingScale_ are left alone: ccTouchesEnded still has to see the exit, and the next
// touch-down needs the pending scale.
void QVAbstractMode::resetGesture() {
    touching_ = false;
    dragging_ = false;
    pinching_ = false;
    gestureActive_ = false;
    clickedOnce_ = false;
    zoomed_ = false;
    pressTime_ = -1;
    lastPinchTime_ = -1;
}

// Call it after the scale has changed. The layer moves by the ground now under the centre minus
// the ground recorded at touch-down: 110 against 100 in x moves it by 10.
void QVAbstractMode::keepPinchCentre() {
    IQVGameLayer* layer = gameLayer();
    if (!layer) return;
    const platform::Vec2 under = groundOf(pinchCentreView_);
    const platform::Vec2 at = layer->getPos();
    layer->setPosition(platform::Vec2(at.x + under.x - pinchCentreGround_.x, at.y + under.y - pinchCentreGround_.y));
}

// --- single touches: nothing ------------------------------------------------------------

bool QVAbstractMode::ccTouchBegan(platform::Touch*, platform::EventTouch*) { return false; }
void QVAbstractMode::ccTouchEnded(platform::Touch*, platform::EventTouch*) {}
void QVAbstractMode::ccTouchMoved(platform::Touch*, platform::EventTouch*) {}
void QVAbstractMode::ccTouchCancelled(platform::Touch*, platform::EventTouch*) {}

// --- the gesture engine -----------------------------------------------------------------

void QVAbstractMode::ccTouchesBegan(const Touches& touches, platform::EventTouch*) {
    // Touch-downs during a running gesture are ignored, so its press data stays intact.
    if (touching_ || touches.empty() || !touches[0]) return;
    points_ = viewPoints(touches);
    downPoints_ = points_;
    firstTouchId_ = touches[0]->getID();
    pressTime_ = now();
    dragging_ = false;
    pinching_ = false;
    gestureActive_ = false;
    exited_ = false;
    if (points_.size() >= 2) {
        pinchStartDistance_ = points_[0].distance(points_[1]);
    } else {
        if (!inTutorial()) {
            if (IQVGameLayer* layer = gameLayer()) layer->stopActionByTag(FLING_TAG);
        }
        pressPoint_ = points_[0];
        pressWorld_ = getPoint(touches[0]);
        currentWorld_ = pressWorld_;
    }
    // isTouching() still answers false inside this hook, as the flag is set after it.
    onTouchBegin(pressPoint_.x, pressPoint_.y);
    touching_ = true;
}

void QVAbstractMode::ccTouchesMoved(const Touches& touches, platform::EventTouch*) {
    if (!touching_ || touches.empty() || !touches[0]) return;
    points_ = viewPoints(touches);
    const int64_t time = now();
    const bool recent = pressTime_ >= 0 && time - pressTime_ <= GESTURE_MS;
    if (points_.size() >= 2) {
        // Without two points at touch-down there is no start spread to compare with, and a zero
        // spread cannot be divided by.
        if (downPoints_.size() < 2 || pinchStartDistance_ <= 0) return;
        const float ratio = points_[0].distance(points_[1]) / pinchStartDistance_;
        // From a start spread of 200, a spread of 208 (1.04) does nothing and 220 (1.1) zooms.
        if (ratio < 1 - kPinchDeadBand || ratio > 1 + kPinchDeadBand) {
            if (recent) gestureActive_ = true;
            // A pinch must start within GESTURE_MS but may then go on as long as the fingers stay.
            if (recent || pinching_) {
                pinching_ = true;
                onTouchZoom(ratio, points_[0], points_[1]);
                lastPinchTime_ = time;
            }
        }
        return;
    }
    if (touches[0]->getID() != firstTouchId_) return;
    currentWorld_ = getPoint(touches[0]);
    if (!dragging_ && currentWorld_.distance(pressWorld_) >= DRAG_POINTS) {
        dragging_ = true;
        // A drag that starts later still rules out a tap, but does not by itself turn on panning.
        if (recent) gestureActive_ = true;
    }
    if (gestureActive_ && (lastPinchTime_ < 0 || time - lastPinchTime_ > PINCH_QUIET_MS)) {
        onTouchDragging(points_[0].x - pressPoint_.x, points_[0].y - pressPoint_.y);
    }
    // Two samples more than SAMPLE_MS apart are kept, so that a fling has an older point to
    // measure from.
    if (lastSample_.time < 0 || time - lastSample_.time > SAMPLE_MS) {
        previousSample_ = lastSample_;
        lastSample_.point = points_[0];
        lastSample_.time = time;
    }
}

void QVAbstractMode::ccTouchesEnded(const Touches& touches, platform::EventTouch*) {
    if (!touching_) return;
    // A hook may take this mode off the stack, which releases it.
    retain();
    if (!touches.empty()) points_ = viewPoints(touches);
    const platform::Vec2 first = points_.empty() ? pressPoint_ : points_[0];
    // Runs before the press time is checked: if the hook makes the mode exit, pressTime_ is -1 and
    // no tap follows.
    onTouchEnd(first.x, first.y, false);
    const int64_t time = now();
    const bool recent = pressTime_ >= 0 && time - pressTime_ <= GESTURE_MS;
    const size_t fingersDown = QVTouchManager::shared()->getActiveTouches().size();
    if (points_.size() >= 2) {
        const float spread = points_[0].distance(points_[1]);
        // A spread of 120 at touch-down and 135 at the lift differs by 15, under 20, so it counts
        // as a tap.
        if (std::fabs(spread - pinchStartDistance_) < MULTI_TAP_POINTS && recent) {
            lastMultiTapTime_ = time;
            onTouchMultiClick();
        }
    } else {
        firstTouchId_ = -1;
        // The first finger up after a pinch is no tap at the stale press point.
        const bool quietAfterMultiTap = lastMultiTapTime_ < 0 || time - lastMultiTapTime_ > MULTI_TAP_QUIET_MS;
        if (!dragging_ && !pinching_ && !zoomed_ && recent && fingersDown <= 1 && quietAfterMultiTap) {
            // The first tap is reported at once, without waiting for a second. lastTapTime_ stays
            // at that tap, so taps at 0, 200, 400 and 600 ms give click, double, double, click.
            if (lastTapTime_ < 0 || time - lastTapTime_ > DOUBLE_TAP_MS) {
                onTouchClick(pressPoint_.x, pressPoint_.y);
                lastTapTime_ = time;
            } else {
                onTouchDoubleClick(pressPoint_.x, pressPoint_.y);
            }
            clickedOnce_ = true;
        }
    }
    // If a hook made the mode exit, onExit has already reset the gesture, and no new action may
    // start on the layer.
    if (!exited_) {
        const bool attack = QVModeManager::shared()->getCurrentModeName() == GAME_MODE_ATTACK;
        // Samples come only from moves, so a finger that rested over FLING_SAMPLE_MS before
        // lifting gives no fling. In attack mode the whole gesture must also fit into GESTURE_MS.
        if (!inTutorial() && (!attack || recent) && dragging_ && previousSample_.time >= 0 && fingersDown <= 1 &&
            time - lastSample_.time <= FLING_SAMPLE_MS) {
            fling(first);
        }
        if (zoomed_ && !inTutorial()) zoomBack();
        resetGesture();
    }
    lastSample_ = PanSample();
    previousSample_ = PanSample();
    release();
}

void QVAbstractMode::fling(const platform::Vec2& end) {
    IQVGameLayer* layer = gameLayer();
    if (!layer) return;
    // The glide runs on the ground plane: the finger's last stretch, seen on the ground.
    const platform::Vec2 from = groundOf(previousSample_.point);
    const platform::Vec2 to = groundOf(end);
    const float angle = std::atan2(to.y - from.y, to.x - from.x);
    // Measured from the older sample, since the last one may equal the lift point. The length is
    // in view points, hence the division by the scale: 20 points at scale 2 give 20 * 6 / 2 + 5 =
    // 65.
    const float distance = previousSample_.point.distance(end);
    const float scale = layer->getScale() > 0 ? layer->getScale() : 1;
    platform::Action* glide =
        QVActionVectorMove::create(kFlingSeconds, angle, distance * kFlingSpeedFactor / scale + kFlingBaseSpeed,
                                   kFlingDecay);
    glide->setTag(FLING_TAG);
    layer->runAction(glide);
}

void QVAbstractMode::zoomBack() {
    zoomed_ = false;
    pendingScale_ = SCALE_NONE;
    IQVGameLayer* layer = gameLayer();
    if (!layer) return;
    const float scale = layer->getScale();
    // Scale 5 goes back to 4 and 0.5 to 0.7; within the range no action starts and pendingScale_
    // stays SCALE_NONE.
    float target = scale;
    if (scale > ZOOM_MAX) {
        target = ZOOM_MAX;
        pendingScale_ = SCALE_BACK_TO_MAX;
    } else if (scale < ZOOM_MIN) {
        target = ZOOM_MIN;
        pendingScale_ = SCALE_BACK_TO_MIN;
    } else {
        return;
    }
    platform::Action* back = platform::EaseIn::create(
        QVActionZoomEffect::create(kZoomBackSeconds, target, pinchCentreView_, pinchCentreGround_), kZoomBackRate);
    back->setTag(ZOOM_BACK_TAG);
    layer->runAction(back);
}

void QVAbstractMode::ccTouchesCancelled(const Touches& touches, platform::EventTouch*) {
    firstTouchId_ = -1;
    // Unlike in ccTouchesEnded, the flags are down before the hook runs, and no tap, fling or zoom
    // back follows.
    resetGesture();
    std::vector<platform::Vec2> points = viewPoints(touches);
    const platform::Vec2 first = points.empty() ? pressPoint_ : points[0];
    onTouchEnd(first.x, first.y, true);
}

void QVAbstractMode::onExit() {
    resetGesture();
    // ccTouchesEnded reads this after its hooks; the next touch-down clears it.
    exited_ = true;
    currentWorld_ = platform::Vec2();
    pressWorld_ = platform::Vec2();
    firstTouchId_ = -1;
}

// --- base hooks -------------------------------------------------------------------------

void QVAbstractMode::onTouchBegin(float x, float y) {
    IQVGameLayer* layer = gameLayer();
    if (!layer) return;
    // pendingScale_ stays set when a zoom back finishes by itself, so the action must also still
    // be running.
    if (pendingScale_ != SCALE_NONE && layer->getActionByTag(ZOOM_BACK_TAG)) {
        // The zoom back is cut short: its end scale at once, the pinch centre kept.
        layer->stopActionByTag(ZOOM_BACK_TAG);
        layer->setScale(pendingScale_ == SCALE_BACK_TO_MAX ? ZOOM_MAX : ZOOM_MIN);
        keepPinchCentre();
    }
    pendingScale_ = SCALE_NONE;
    // Taken after an interrupted zoom is settled, or the gesture would start from a scale in
    // mid-animation.
    layerPositionAtDown_ = layer->getPos();
    layerScaleAtDown_ = layer->getScale();
    pressPoint_ = platform::Vec2(x, y);
    if (points_.size() >= 2) {
        pinchCentreView_ = midpoint(points_[0], points_[1]);
        pinchCentreGround_ = groundOf(pinchCentreView_);
    }
    layer->stopActionByTag(ZOOM_BACK_TAG);
    layer->stopActionByTag(FLING_TAG);
}

void QVAbstractMode::onTouchEnd(float, float, bool) {}
void QVAbstractMode::onTouchClick(float, float) {}
void QVAbstractMode::onTouchDoubleClick(float, float) {}

void QVAbstractMode::onTouchDragging(float dx, float dy) {
    if (!QVInputManager::shared()->isPanEnabled()) return;
    IQVGameLayer* layer = gameLayer();
    if (!layer) return;
    // The ground grabbed at touch-down stays under the finger.
    const platform::Vec2 grabbed = groundOf(pressPoint_);
    const platform::Vec2 under = groundOf(platform::Vec2(pressPoint_.x + dx, pressPoint_.y + dy));
    // dx and dy count from touch-down, as does the base position, so repeated moves do not add up.
    layer->setPosition(platform::Vec2(layerPositionAtDown_.x + under.x - grabbed.x,
                                      layerPositionAtDown_.y + under.y - grabbed.y));
}

void QVAbstractMode::onTouchSingleTick() {}
void QVAbstractMode::onTouchMultiTick() {}

void QVAbstractMode::onTouchZoom(float ratio, const platform::Vec2&, const platform::Vec2&) {
    IQVGameLayer* layer = gameLayer();
    if (!layer) return;
    // The ratio also counts from touch-down, hence the scale of that moment. No limit applies
    // during the pinch; outside the tutorial, zoomBack() corrects the scale at the lift.
    layer->setScale(std::pow(ratio, kPinchPower) * layerScaleAtDown_);
    keepPinchCentre();
    zoomed_ = true;
}

void QVAbstractMode::onTouchMultiClick() {}

} // namespace Quarvel
