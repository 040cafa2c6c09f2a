/*
 * Keeps a list of actions with their targets and steps it once per update. Removal happens in two
 * stages: an entry is flagged and its action stopped at once, but compact erases it and releases
 * the action only when no update is running. Callbacks can thus remove actions during a step
 * without shifting the entries being walked.
 */
#include "Platform/Scene/ActionManager.h"

#include <algorithm>

#include "Platform/Scene/Action.h"

namespace platform {

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    entries_.push_back(Entry{action, target, false});
    // Passing false does not resume a target that is already paused; its new action waits with the
    // others.
    if (paused) pausedTargets_.insert(target);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_) {
        if (e.action == action && !e.removed) {
            e.removed = true;
            e.action->stop();
        }
    }
    if (updating_ == 0) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& e : entries_) {
        if (e.target == target && !e.removed) {
            e.removed = true;
            e.action->stop();
        }
    }
    // The pause mark goes too, so actions added to this target later do not start out paused.
    pausedTargets_.erase(target);
    if (updating_ == 0) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : entries_) {
        if (e.target == target && !e.removed && e.action->getTag() == tag) {
            e.removed = true;
            e.action->stop();
            // Only the first match in the order of adding is removed; others with the same tag
            // keep running.
            break;
        }
    }
    if (updating_ == 0) compact();
}

void ActionManager::removeAllActions() {
    for (auto& e : entries_) {
        if (!e.removed) {
            e.removed = true;
            e.action->stop();
        }
    }
    pausedTargets_.clear();
    if (updating_ == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_) {
        if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

unsigned int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    unsigned int n = 0;
    for (const auto& e : entries_) {
        if (e.target == target && !e.removed) ++n;
    }
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    pausedTargets_.insert(target);
}

void ActionManager::resumeTarget(Node* target) {
    pausedTargets_.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return pausedTargets_.count(target) != 0;
}

void ActionManager::update(float dt) {
    ++updating_;
    // The count is fixed up front, so actions added during a step wait for the next update.
    // Indexes are used because such an add may reallocate the vector.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || isTargetPaused(entries_[i].target)) continue;
        Action* action = entries_[i].action;
        action->retain();   // a callback inside the step may remove it
        action->step(dt);
        // If the step removed the action, it has already been stopped and must not be stopped
        // again here.
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
        action->release();
    }
    --updating_;
    if (updating_ == 0) compact();
}

void ActionManager::compact() {
    std::vector<Action*> dropped;
    auto keep = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // Collected inside the predicate because remove_if leaves unspecified values in the tail.
        if (e.removed) dropped.push_back(e.action);
        return e.removed;
    });
    entries_.erase(keep, entries_.end());
    // Released after the erase, so a destructor that calls back into the manager finds the list
    // already consistent.
    for (Action* a : dropped) a->release();
}

} // namespace platform
