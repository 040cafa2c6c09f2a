/*
 * Turns batches of touch events into gesture callbacks for the current receiver. A gesture runs
 * from the first finger down to the last finger up; in between, each event updates the list of
 * held fingers and appends a sample of their positions to the history. The moved and scaled flags,
 * together with the history, decide at the end whether the receiver hears clicks, a drag end or a
 * scale end. Callbacks may change the receiver, so it is tested again between them.
 */
#include "Engine/RTSTouchManager.h"

#include <algorithm>

#include "Foundation/RTSDirector.h"
#include "Engine/RTSMultiTouchEvents.h"
#include "Foundation/QVCommUtil.h"
#include "Platform/Input/Touch.h"

namespace Quarvel {

namespace {
RTSTouchManager* instance = nullptr;

// Needs at least two locations. Like the midpoint, it looks at the first two only, so a third
// finger does not affect a pinch.
float distanceOf(const std::vector<platform::Vec2>& locations) {
    return locations[0].distance(locations[1]);
}
platform::Vec2 midpointOf(const std::vector<platform::Vec2>& locations) {
    return platform::Vec2((locations[0].x + locations[1].x) / 2, (locations[0].y + locations[1].y) / 2);
}
}

RTSTouchInfo* RTSTouchInfo::create(std::vector<platform::Vec2> locations, int64_t time) {
    auto* info = new RTSTouchInfo(std::move(locations), time);
    info->autorelease();
    return info;
}

RTSTouchManager* RTSTouchManager::shared() {
    if (!instance) instance = new RTSTouchManager();
    return instance;
}

void RTSTouchManager::purge() {
    platform::releaseAndNull(instance);
}

RTSTouchManager::~RTSTouchManager() {
    clear();
}

// Gives back the reference taken for each held finger. No callback is sent, so a receiver in the
// middle of a gesture hears no end.
void RTSTouchManager::clear() {
    for (auto& entry : current_) entry.second->release();
    current_.clear();
    clearHistory();
    moved_ = multiFinger_ = scaled_ = false;
}

void RTSTouchManager::clearHistory() {
    for (RTSTouchInfo* info : history_) info->release();
    history_.clear();
}

// Call this after the finger list has changed. Once the last finger is gone, the sample it adds
// has no locations.
void RTSTouchManager::appendSample() {
    std::vector<platform::Vec2> locations;
    locations.reserve(current_.size());
    for (auto& entry : current_) locations.push_back(entry.second->getLocationInView());
    RTSTouchInfo* info = RTSTouchInfo::create(std::move(locations), QVCommUtil::millSecondNow());
    // The new sample is autoreleased, so the history needs its own reference.
    info->retain();
    history_.push_back(info);
}

platform::Vec2 RTSTouchManager::toGround(const platform::Vec2& view, const platform::Vec2& gl) const {
    // The conversion starts from the view point; the GL point serves only when there is no touch
    // node.
    if (!touchNode_) return gl;
    return RTSDirector::getInstance()->convertToGL(view, touchNode_);
}

platform::Vec2 RTSTouchManager::getLocation(const platform::Touch* touch) const {
    return toGround(touch->getLocationInView(), touch->getLocation());
}
platform::Vec2 RTSTouchManager::getStartLocation(const platform::Touch* touch) const {
    return toGround(touch->getStartLocationInView(), touch->getStartLocation());
}
platform::Vec2 RTSTouchManager::getPreviousLocation(const platform::Touch* touch) const {
    return toGround(touch->getPreviousLocationInView(), touch->getPreviousLocation());
}

std::vector<platform::Touch*> RTSTouchManager::getCurrentTouches() const {
    std::vector<platform::Touch*> touches;
    for (const auto& entry : current_) touches.push_back(entry.second);
    return touches;
}

// The most fingers down at once in this gesture. It has to be read before the history is cleared.
int RTSTouchManager::getMaxTouchCountFromHistory() const {
    size_t most = 0;
    for (const RTSTouchInfo* info : history_) most = std::max(most, info->getLocations().size());
    return static_cast<int>(most);
}

RTSTouchInfo* RTSTouchManager::getTouchInfo(int index, int offset) const {
    // A negative offset steps back in time: index 5 with offset -1 gives sample 4.
    const int at = index + offset;
    if (at < 0 || at >= static_cast<int>(history_.size())) return nullptr;
    return history_[at];
}

void RTSTouchManager::ccTouchesBegan(const std::vector<platform::Touch*>& touches) {
    if (touches.empty()) return;
    if (current_.empty()) {
        // The flags are reset at the start of a gesture, not at its end, so they can still be read
        // after the last finger lifts.
        moved_ = multiFinger_ = scaled_ = false;
        if (receiver_) {
            const platform::Vec2 at = getLocation(touches.front());
            receiver_->onTouchDragBegin(at.x, at.y);
        }
    }
    for (platform::Touch* touch : touches) {
        auto known = std::find_if(current_.begin(), current_.end(),
                                  [touch](const auto& entry) { return entry.first == touch->getID(); });
        if (known != current_.end()) {
            // Already held and retained; going on would add a second reference that nothing gives
            // back.
            if (known->second == touch) continue;
            known->second->release();
            // A new touch object under a known id takes over the old one's place, so the order of
            // the fingers is unchanged.
            known->second = touch;
        } else {
            current_.emplace_back(touch->getID(), touch);
        }
        touch->retain();
    }
    appendSample();
    // Runs for each batch that leaves two or more fingers down, so a third finger begins the scale
    // anew with current distances.
    if (current_.size() > 1) {
        multiFinger_ = true;
        const std::vector<platform::Vec2>& locations = history_.back()->getLocations();
        if (receiver_) {
            const platform::Vec2 mid = midpointOf(locations);
            receiver_->onTouchScaleBegin(distanceOf(locations), mid.x, mid.y);
        }
    }
}

void RTSTouchManager::ccTouchesMoved(const std::vector<platform::Touch*>& touches) {
    if (current_.empty()) return;
    for (platform::Touch* touch : touches) {
        if (moved_) break;
        const platform::Vec2 at = touch->getLocationInView();
        // The second test catches slow movement: steps of 3 points never pass the first, but 21
        // points from the start do. Exactly 20 is not yet a move.
        if (at.distance(touch->getPreviousLocationInView()) > kMoveThreshold ||
            at.distance(touch->getStartLocationInView()) > kMoveThreshold)
            moved_ = true;
    }
    appendSample();
    const size_t n = history_.size();
    if (n < 2) return;
    const std::vector<platform::Vec2>& now = history_[n - 1]->getLocations();
    // Positions are compared only between samples with the same number of fingers.
    if (now.empty() || now.size() != history_[n - 2]->getLocations().size()) return;
    if (now.size() >= 2) {
        // Stays set until the next gesture, so the finger left over from a pinch does not start
        // dragging the view. Scaling does not wait for the move threshold.
        scaled_ = true;
        if (receiver_) {
            const platform::Vec2 mid = midpointOf(now);
            receiver_->onTouchScale(distanceOf(now), mid.x, mid.y);
        }
    } else if (!scaled_ && moved_ && receiver_) {
        const platform::Vec2 at = getLocation(current_.front().second);
        receiver_->onTouchDrag(at.x, at.y);
    }
}

void RTSTouchManager::removeTouches(const std::vector<platform::Touch*>& touches) {
    for (platform::Touch* touch : touches) {
        auto known = std::find_if(current_.begin(), current_.end(),
                                  [touch](const auto& entry) { return entry.first == touch->getID(); });
        if (known == current_.end()) continue;
        known->second->release();
        current_.erase(known);
    }
    // Records the reduced finger count, so the next move is measured against a sample of equal
    // size.
    appendSample();
}

void RTSTouchManager::ccTouchesEnd(const std::vector<platform::Touch*>& touches) {
    if (current_.empty()) return;
    removeTouches(touches);
    // While other fingers are still down the gesture goes on and nothing is reported.
    if (!current_.empty()) return;
    if (receiver_) {
        if (!moved_) {
            // One click for each touch in this last batch; fingers lifted earlier get none.
            for (platform::Touch* touch : touches) {
                const platform::Vec2 at = getLocation(touch);
                receiver_->onTouchClick(at.x, at.y);
                if (!receiver_) break;
            }
        } else {
            // The drag end is for gestures that never had more than one finger down. One that
            // moved and scaled gets the scale end instead.
            if (getMaxTouchCountFromHistory() == 1) receiver_->onTouchDragEnd();
            if (scaled_ && receiver_) receiver_->onTouchScaleEnd();
        }
    }
    if (receiver_) receiver_->onTouchEnd();
    // Cleared last, since the finger count above is taken from the history.
    clearHistory();
}

void RTSTouchManager::ccTouchesCancelled(const std::vector<platform::Touch*>& touches) {
    if (current_.empty()) return;
    removeTouches(touches);
    if (!current_.empty()) return;
    // A cancelled gesture reports only its end, with no click, drag end or scale end.
    if (receiver_) receiver_->onTouchEnd();
    clearHistory();
}

} // namespace Quarvel
