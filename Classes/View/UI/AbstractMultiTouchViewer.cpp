/*
 * Shows a large ground that the player can drag, fling and pinch to zoom. Raw touches go to the
 * shared RTSTouchManager, with which the viewer registers while it is on stage, and the gesture
 * handlers turn drags and pinches into camera changes. The camera is split in two: the zoom is the
 * scale of the viewer, which stays at the screen centre, while panning moves the container inside
 * it. After init, setPosition and getPosition3D therefore speak of the container, and a second
 * layer, the probe, measures how far a position would overhang.
 */
#include "View/UI/AbstractMultiTouchViewer.h"

#include <algorithm>
#include <cmath>

#include "Foundation/RTSDirector.h"
#include "Engine/RTSTouchManager.h"
#include "Platform/Input/EventListenerTouchAllAtOnce.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/Director.h"
#include "Engine/QVActionVectorMove.h"
#include "Engine/QVActionZoomEffect.h"

namespace Quarvel {

namespace {
constexpr int kTouchPriority = 10;   // after every touch element, which may swallow
constexpr int64_t kFlingMaxGapMs = 300;
constexpr float kPinchPower = 2.5f;

platform::Layer* newMiddleAnchoredLayer() {
    platform::Layer* layer = platform::Layer::create();
    if (!layer) return nullptr;
    layer->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    // The viewer keeps its own reference beside the one addChild takes, so the pointer stays valid
    // until the destructor releases it.
    layer->retain();
    return layer;
}
}

AbstractMultiTouchViewer::~AbstractMultiTouchViewer() {
    // The listener's callbacks capture this, so it has to be removed before the object goes away.
    setTouchEnabled(false);
    platform::releaseAndNull(container_);
    platform::releaseAndNull(probe_);
}

bool AbstractMultiTouchViewer::init() {
    if (!platform::Layer::init()) return false;
    // The zoom is the viewer's scale: it pivots on the ground under the screen centre.
    setAnchorPoint(platform::Vec2(0, 0));
    const platform::Director& director = platform::Director::shared();
    const platform::Size& visible = director.getVisibleSize();
    const platform::Vec2& origin = director.getVisibleOrigin();
    // The base version is called on purpose: this places the viewer itself, while the override
    // moves the container once there is one.
    platform::Layer::setPosition(platform::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    container_ = newMiddleAnchoredLayer();
    probe_ = newMiddleAnchoredLayer();
    if (!container_ || !probe_) return false;
    addChild(container_, 1);
    addChild(probe_, 0);
    return true;
}

void AbstractMultiTouchViewer::onEnter() {
    platform::Layer::onEnter();
    RTSTouchManager* manager = RTSTouchManager::shared();
    manager->setCurrentMultiTouchEvents(this);
    manager->setTouchNode(this);
    const platform::Size& win = platform::Director::shared().getWinSize();
    // The larger ratio lets the ground cover the window both ways: a 960 x 640 window over a 1920
    // x 1000 view gives max(0.5, 0.64) = 0.64. Without a view size the limit stays as it was.
    if (viewWidth_ > 0 && viewHeight_ > 0) minScale_ = std::max(win.width / viewWidth_, win.height / viewHeight_);
}

void AbstractMultiTouchViewer::onExit() {
    RTSTouchManager* manager = RTSTouchManager::shared();
    // Only the viewer's own registration is taken back, so another viewer that has entered in the
    // meantime keeps its place.
    if (manager->getCurrentMultiTouchEvents() == this) manager->setCurrentMultiTouchEvents(nullptr);
    if (manager->getTouchNode() == this) manager->setTouchNode(nullptr);
    platform::Layer::onExit();
}

void AbstractMultiTouchViewer::setTouchEnabled(bool enabled) {
    // A repeated call must stop here, or a second listener would replace the pointer to the first,
    // which could then no longer be removed.
    if (enabled == isTouchEnabled()) return;
    platform::TouchDispatcher& dispatcher = platform::TouchDispatcher::shared();
    if (!enabled) {
        dispatcher.removeEventListener(listener_);
        platform::releaseAndNull(listener_);
        // Touches still down will not be reported as ended to this viewer any more, so the manager
        // is cleared as well.
        RTSTouchManager::shared()->clear();
        return;
    }
    listener_ = platform::EventListenerTouchAllAtOnce::create();
    listener_->retain();
    listener_->onTouchesBegan = [this](const std::vector<platform::Touch*>& t, platform::EventTouch*) {
        onTouchesBegan(t);
    };
    listener_->onTouchesMoved = [this](const std::vector<platform::Touch*>& t, platform::EventTouch*) {
        onTouchesMoved(t);
    };
    listener_->onTouchesEnded = [this](const std::vector<platform::Touch*>& t, platform::EventTouch*) {
        onTouchesEnded(t);
    };
    listener_->onTouchesCancelled = [this](const std::vector<platform::Touch*>& t, platform::EventTouch*) {
        onTouchesCancelled(t);
    };
    dispatcher.addEventListenerWithFixedPriority(listener_, kTouchPriority);
}

void AbstractMultiTouchViewer::onTouchesBegan(const std::vector<platform::Touch*>& touches) {
    RTSTouchManager::shared()->ccTouchesBegan(touches);
}
void AbstractMultiTouchViewer::onTouchesMoved(const std::vector<platform::Touch*>& touches) {
    RTSTouchManager::shared()->ccTouchesMoved(touches);
}
void AbstractMultiTouchViewer::onTouchesEnded(const std::vector<platform::Touch*>& touches) {
    RTSTouchManager::shared()->ccTouchesEnd(touches);
}
void AbstractMultiTouchViewer::onTouchesCancelled(const std::vector<platform::Touch*>& touches) {
    RTSTouchManager::shared()->ccTouchesCancelled(touches);
}

// --- camera --------------------------------------------------------------------------

void AbstractMultiTouchViewer::setScale(float scale) {
    // The upper limit is applied last and wins if the two limits ever cross.
    platform::Layer::setScale(std::min(std::max(scale, minScale_), maxScale_));
}

void AbstractMultiTouchViewer::setPosition(const platform::Vec2& position) {
    // Before init has made the container, a position applies to the layer itself.
    if (!container_) {
        platform::Layer::setPosition(position);
        return;
    }
    // The probe takes the wanted position first and the correction is measured on it, so the
    // container never stands at an overhanging place. The 2D y of the position becomes z, since
    // the ground lies in the x-z plane.
    probe_->setPosition3D(platform::Vec3(position.x, 0, position.y));
    const platform::Vec2 d = RTSDirector::getInstance()->overhangCorrection(probe_, viewWidth_, viewHeight_);
    container_->setPosition3D(platform::Vec3(position.x + d.x, 0, position.y + d.y));
}

platform::Vec3 AbstractMultiTouchViewer::getPosition3D() const {
    return container_ ? container_->getPosition3D() : platform::Layer::getPosition3D();
}

platform::Mat4 AbstractMultiTouchViewer::getNodeToWorldTransform() const {
    return container_ ? container_->getNodeToWorldTransform() : platform::Layer::getNodeToWorldTransform();
}

// --- gestures ------------------------------------------------------------------------

void AbstractMultiTouchViewer::keepPinchPoint() {
    // A change of scale slides another ground point under the fingers, and this moves the ground
    // back by the difference. With the container at x = 100, the remembered point at 40 and the
    // present one at 46, x becomes 106.
    const platform::Vec2 now = RTSDirector::getInstance()->convertToGL(pinchMidpoint_, this);
    const platform::Vec3 at = getPosition3D();
    setPosition(platform::Vec2(at.x + now.x - pinchGroundPoint_.x, at.z + now.y - pinchGroundPoint_.y));
}

void AbstractMultiTouchViewer::onTouchDragBegin(float x, float y) {
    // A new finger stops a fling or a zoom still running, which would otherwise go on moving the
    // camera against the drag.
    stopAllActions();
    if (autoScaling_) {
        // A bounce cut short would leave the zoom in its upper margin, so it jumps to its end
        // value, with the pinch point held in place.
        setScale(maxScale_ - bounceMargin_);
        keepPinchPoint();
    }
    autoScaling_ = false;
    dragStart_ = platform::Vec2(x, y);
}

void AbstractMultiTouchViewer::onTouchDrag(float x, float y) {
    const platform::Vec3 at = getPosition3D();
    // dragStart_ stays fixed during the drag and the offset is added to the present position: at
    // 100, with start 20 and x 26, the result is 106. The present position is the corrected one,
    // so an edge holds the ground.
    setPosition(platform::Vec2(at.x + x - dragStart_.x, at.z + y - dragStart_.y));
}

void AbstractMultiTouchViewer::onTouchDragEnd() {
    RTSTouchManager* manager = RTSTouchManager::shared();
    const int n = manager->getCountFromHistory();
    // The fling is measured between the entries n - 3 and n - 2 of the history, leaving out the
    // last one, so at least three are needed.
    if (n <= 2) return;
    const RTSTouchInfo* s = manager->getTouchInfo(n - 2, 0);
    const RTSTouchInfo* r = manager->getTouchInfo(n - 3, 0);
    if (!s || !r || s->getLocations().empty() || r->getLocations().empty()) return;
    // A longer gap means the finger had slowed or rested, and then the ground stays where it is.
    if (s->getTime() - r->getTime() > kFlingMaxGapMs) return;
    const platform::Vec2 from = r->getLocations().front();
    const platform::Vec2 to = s->getLocations().front();
    const float d = from.distance(to);
    const float angle = std::atan2(to.y - from.y, to.x - from.x);
    stopAllActions();
    // The length shrinks as the zoom grows: a step of 20 gives 165 at scale 1 and 85 at scale 2.
    runAction(QVActionVectorMove::create(3, angle, d * 8 / getScale() + 5, 0.08f));
}

void AbstractMultiTouchViewer::onTouchScaleBegin(float distance, float x, float y) {
    pinchStartDistance_ = distance;
    pinchStartScale_ = getScale();
    pinchMidpoint_ = platform::Vec2(x, y);
    // The ground point is remembered at the starting scale; keepPinchPoint compares against it for
    // the rest of the pinch.
    pinchGroundPoint_ = RTSDirector::getInstance()->convertToGL(pinchMidpoint_, this);
}

void AbstractMultiTouchViewer::onTouchScale(float distance, float, float) {
    // Guards the division below when both fingers began at the same spot.
    if (pinchStartDistance_ <= 0) return;
    // Worked out from the values at the start of the pinch and not from the last step, so the
    // clamping in setScale does not add up over many moves.
    setScale(pinchStartScale_ * std::pow(distance / pinchStartDistance_, kPinchPower));
    keepPinchPoint();
}

void AbstractMultiTouchViewer::onTouchScaleEnd() {
    const float t = maxScale_ - bounceMargin_;
    // With a maximum of 2 and a margin of 0.3, letting go at 1.8 eases back to 1.7. The cast turns
    // the bounce off for targets below 1: 1.2 less 0.3 is 0.9, which truncates to 0.
    if (static_cast<int>(t) != 0 && getScale() >= t) {
        // Tells onTouchDragBegin that it may have to finish this zoom itself.
        autoScaling_ = true;
        stopAllActions();
        runAction(platform::EaseIn::create(QVActionZoomEffect::create(0.5f, t, pinchMidpoint_, pinchGroundPoint_),
                                           0.5f));
    } else {
        autoScaling_ = false;
    }
}

// A click leaves the camera alone.
void AbstractMultiTouchViewer::onTouchClick(float, float) {}

} // namespace Quarvel
