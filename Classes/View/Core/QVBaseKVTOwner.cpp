/*
 * Passes a layout screen's animation calls on to the one manager it retains; while none is set,
 * those calls do nothing.
 */
#include "View/Core/QVBaseKVTOwner.h"

namespace Quarvel {

QVBaseKVTOwner::~QVBaseKVTOwner() {
    platform::releaseAndNull(animationManager_);
}

void QVBaseKVTOwner::setAnimationManager(platform::LayoutAnimationManager* manager) {
    platform::assignRetained(animationManager_, manager);
}

void QVBaseKVTOwner::setAnimationCompletedCallback(platform::Ref* target,
                                                   platform::LayoutAnimationManager::CompletedHandler handler) {
    // The callback is handed to the manager and not kept here: a call made before
    // setAnimationManager() is lost, and a later manager is not given it.
    if (animationManager_) animationManager_->setAnimationCompletedCallback(target, handler);
}

void QVBaseKVTOwner::delAnimationCompletedCallback() {
    if (animationManager_) animationManager_->setAnimationCompletedCallback(nullptr, nullptr);
}

void QVBaseKVTOwner::autoPlayAnimation(int sequenceId) {
    if (animationManager_) animationManager_->setAutoPlaySequenceId(sequenceId);
}

void QVBaseKVTOwner::stopAllActions() {
    if (!animationManager_) return;
    // Auto-play is switched off even when the manager has no root node whose actions could be
    // stopped.
    animationManager_->setAutoPlaySequenceId(-1);
    if (animationManager_->getRootNode()) animationManager_->getRootNode()->stopAllActions();
}

void QVBaseKVTOwner::playAnimations(const std::string& timeline, bool, float tweenSeconds) {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamedTweenDuration(timeline, tweenSeconds);
}

} // namespace Quarvel
