#include "Game/QVInitManager.h"

#include "Game/QVInitAction.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/NotificationCenter.h"

namespace Quarvel {

namespace {
QVInitManager* instance = nullptr;
}

QVInitManager* QVInitManager::shared() {
    if (!instance) instance = new QVInitManager();
    return instance;
}

void QVInitManager::purge() {
    platform::releaseAndNull(instance);
}

QVInitManager::~QVInitManager() {
    platform::NotificationCenter::shared().removeAllObservers(this);
    clear();
    platform::releaseAndNull(current_);
}

void QVInitManager::addInitAction(QVInitAction* step) {
    if (!step) return;
    step->retain();
    queue_.push_back(step);
}

void QVInitManager::start() {
    auto& center = platform::NotificationCenter::shared();
    if (!center.hasObserver(this, QVInitAction::STEP_OVER)) {
        center.addObserver(this, &QVInitManager::onStepOver, QVInitAction::STEP_OVER);
    }
    doNext();
}

void QVInitManager::doNext() {
    if (queue_.empty()) return;
    QVInitAction* step = queue_.front();
    queue_.pop_front();
    platform::assignRetained(current_, step);
    platform::log("--- Call %s ---", step->getName().c_str());
    step->excute();
    step->release();   // the queue's reference, kept until the step may have finished
}

void QVInitManager::advanceTime(float dt) {
    if (current_) {
        QVInitAction* step = current_;
        step->retain();   // finishing drops current_
        step->advanceTime(dt);
        step->release();
    } else if (!queue_.empty()) {
        doNext();
    } else {
        // Posted every frame while nothing is left, until the loading scene stops asking.
        platform::NotificationCenter::shared().postNotification(COMPLETE, this);
    }
}

void QVInitManager::onStepOver(platform::Ref*) {
    platform::releaseAndNull(current_);
    if (queue_.empty()) platform::NotificationCenter::shared().removeObserver(this, QVInitAction::STEP_OVER);
}

void QVInitManager::clear() {
    for (QVInitAction* step : queue_) step->release();
    queue_.clear();
    // A step still under way belongs to the queue that is dropped: it must not go on
    // being advanced.
    platform::releaseAndNull(current_);
}

} // namespace Quarvel
