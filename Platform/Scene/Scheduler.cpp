/*
 * Holds per-frame updates and timers in two lists that update() walks by index, updates first.
 * Removing marks an entry, and compact() erases it once updating_ is back to 0, so a callback can
 * unschedule itself or others in mid-walk. Pausing is kept per target in a separate set, so it
 * covers both lists and leaves the entries untouched.
 */
#include "Platform/Scene/Scheduler.h"

#include <algorithm>

namespace platform {

void Scheduler::scheduleUpdate(Ref* target, int priority, Callback callback, bool paused) {
    // A target has at most one live update. This runs before the insert position is searched,
    // because compact() may erase entries and invalidate iterators.
    unscheduleUpdate(target);
    UpdateEntry entry{target, priority, std::move(callback), false};
    // Keep the list sorted by priority, later arrivals after earlier ones of equal priority.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const UpdateEntry& e) { return p < e.priority; });
    if (updating_ > 0) {
        // Inserting would shift the entries being walked; new updates start next frame.
        entry.removed = false;
        updates_.push_back(std::move(entry));
        // The stable order is restored in compact() after the frame.
    } else {
        updates_.insert(pos, std::move(entry));
    }
    // Only ever adds the pause: passing false does not wake a target that is already paused.
    if (paused) pausedTargets_.insert(target);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto& entry : updates_) {
        if (entry.target == target && !entry.removed) entry.removed = true;
    }
    if (updating_ == 0) compact();
}

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    unschedule(key, target);
    TimerEntry entry;
    entry.target = target;
    entry.key = key;
    entry.callback = std::move(callback);
    entry.interval = interval > 0 ? interval : 0;
    entry.delay = delay > 0 ? delay : 0;
    entry.elapsed = 0;
    entry.repeat = repeat;
    entry.fired = 0;
    // The first firing waits for the delay if there is one, later ones for the interval.
    entry.delaying = delay > 0;
    entry.removed = false;
    timers_.push_back(std::move(entry));
    if (paused) pausedTargets_.insert(target);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    for (auto& entry : timers_) {
        if (entry.target == target && entry.key == key) entry.removed = true;
    }
    if (updating_ == 0) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    for (const auto& entry : timers_) {
        if (entry.target == target && entry.key == key && !entry.removed) return true;
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto& entry : updates_) {
        if (entry.target == target) entry.removed = true;
    }
    for (auto& entry : timers_) {
        if (entry.target == target) entry.removed = true;
    }
    // The set holds bare pointers; a mark left behind would pause a new object created at the same
    // address.
    pausedTargets_.erase(target);
    if (updating_ == 0) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : updates_) entry.removed = true;
    for (auto& entry : timers_) entry.removed = true;
    pausedTargets_.clear();
    if (updating_ == 0) compact();
}

void Scheduler::pauseTarget(Ref* target) {
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(Ref* target) {
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return pausedTargets_.count(target) != 0;
}

void Scheduler::update(float dt) {
    ++updating_;
    // Updates appended by callbacks lie beyond this count and wait for the next frame.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].removed || isTargetPaused(updates_[i].target)) continue;
        Callback callback = updates_[i].callback;   // the entry may be replaced while it runs
        callback(dt);
    }

    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].removed || isTargetPaused(timers_[i].target)) continue;
        TimerEntry& t = timers_[i];
        t.elapsed += dt;
        double due = t.delaying ? t.delay : t.interval;
        // The small tolerance lets a timer fire when rounding leaves the summed frame times just
        // short of the due time.
        if (t.elapsed + 1e-9 < due) continue;
        double passed = t.elapsed;
        t.elapsed -= due;
        // At most one interval is carried over, so a long frame causes no burst of firings. With
        // interval 0.5 and 1.75 elapsed, 1.25 remains and is cut to 0.5, which makes the timer due
        // again on the next frame.
        if (t.elapsed > t.interval) t.elapsed = t.interval;
        t.delaying = false;
        ++t.fired;
        bool last = t.repeat != REPEAT_FOREVER && t.fired > t.repeat;
        // With repeat 2 the third firing is the last (3 > 2). Marked before the callback runs,
        // because a callback that schedules may reallocate timers_ and leave t dangling.
        if (last) t.removed = true;
        Callback callback = t.callback;             // timers_ may grow while it runs
        callback(static_cast<float>(passed));
    }
    --updating_;
    if (updating_ == 0) compact();
}

void Scheduler::compact() {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    // Updates added during a frame were appended at the end; the stable sort moves them behind
    // earlier ones of equal priority, so priorities 0, 5 and a new 0 become 0, 0, 5.
    std::stable_sort(updates_.begin(), updates_.end(),
                     [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const TimerEntry& e) { return e.removed; }),
                  timers_.end());
}

} // namespace platform
