/*
 * Turns touch callbacks into calls on the input manager while keeping a list of the fingers that
 * are down. Began callbacks add to the list, end and cancel callbacks take from it, and a lone new
 * touch arriving while others are down restarts the gesture for the whole list. Elsewhere a batch
 * whose size differs from lastCount_ is sent as cancelled before it is sent as begun.
 */
#include "Game/QVTouchManager.h"

#include "Game/QVInputManager.h"
#include "Platform/Input/Touch.h"

namespace Quarvel {

namespace {
QVTouchManager* s_instance = nullptr;
}

QVTouchManager* QVTouchManager::shared() {
    if (!s_instance) s_instance = new QVTouchManager();
    return s_instance;
}

void QVTouchManager::purge() {
    delete s_instance;
    s_instance = nullptr;
}

QVTouchManager::~QVTouchManager() { reset(); }

void QVTouchManager::reset() {
    lastCount_ = 0;
    beganCount_ = 0;
    endedCount_ = 0;
    for (platform::Touch* touch : activeTouches_) touch->release();
    activeTouches_.clear();
}

// Matches by touch ID, not by pointer, so a different object carrying the same ID counts as the
// same finger.
bool QVTouchManager::isActive(const platform::Touch* touch) const {
    for (const platform::Touch* active : activeTouches_) {
        if (active->getID() == touch->getID()) return true;
    }
    return false;
}

void QVTouchManager::addActive(platform::Touch* touch) {
    if (!touch || isActive(touch)) return;
    // Balanced by the release in removeActive() or reset().
    touch->retain();
    activeTouches_.push_back(touch);
}

void QVTouchManager::removeActive(const platform::Touch* touch) {
    if (!touch) return;
    for (auto it = activeTouches_.begin(); it != activeTouches_.end(); ++it) {
        if ((*it)->getID() == touch->getID()) {
            // The pointer is kept aside because erase() invalidates the iterator.
            platform::Touch* removed = *it;
            activeTouches_.erase(it);
            removed->release();
            return;
        }
    }
}

void QVTouchManager::ccTouchesBegan(const Touches& touches, platform::EventTouch* event) {
    QVInputManager* input = QVInputManager::shared();
    if (touches.size() == 1 && !activeTouches_.empty() && touches[0] && !isActive(touches[0])) {
        // A further finger joins: the gesture starts again with every finger that is down.
        addActive(touches[0]);
        // A copy, so the batch stays the same during both calls even if a handler changes
        // activeTouches_. With A down and B arriving, {A, B} is cancelled and then begun.
        const Touches all = activeTouches_;
        input->ccTouchesCancelled(all, event);
        input->ccTouchesBegan(all, event);
        return;
    }
    const int count = static_cast<int>(touches.size());
    // After reset() lastCount_ is 0, so even a first batch of one touch is preceded by a cancel.
    if (count != lastCount_) input->ccTouchesCancelled(touches, event);
    input->ccTouchesBegan(touches, event);
    for (platform::Touch* touch : touches) addActive(touch);
    lastCount_ = count;
}

void QVTouchManager::ccTouchesMoved(const Touches& touches, platform::EventTouch* event) {
    QVInputManager* input = QVInputManager::shared();
    const int count = static_cast<int>(touches.size());
    if (count != lastCount_) {
        input->ccTouchesCancelled(touches, event);
        input->ccTouchesBegan(touches, event);
    }
    input->ccTouchesMoved(touches, event);
    lastCount_ = count;
}

void QVTouchManager::ccTouchesEnd(const Touches& touches, platform::EventTouch* event) {
    // Removed first, so the input manager already finds only the remaining fingers in
    // getActiveTouches().
    for (platform::Touch* touch : touches) removeActive(touch);
    QVInputManager::shared()->ccTouchesEnded(touches, event);
}

void QVTouchManager::ccTouchesCancelled(const Touches& touches, platform::EventTouch* event) {
    for (platform::Touch* touch : touches) removeActive(touch);
    QVInputManager::shared()->ccTouchesCancelled(touches, event);
}

} // namespace Quarvel
