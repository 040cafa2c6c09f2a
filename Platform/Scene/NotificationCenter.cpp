/*
 * Keeps registrations in one list and calls the matching ones in place when a name is posted.
 * Removal only marks an entry; compact() erases marked entries once posting_ shows that no post is
 * under way, so the indexes used by a running post stay valid.
 */
#include "Platform/Scene/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, Callback callback) {
    // A second add keeps the first callback and drops the new one. An entry marked as removed does
    // not count, so a target can register again during a post.
    if (hasObserver(target, name)) return;   // one registration per target and name
    observers_.push_back(Observer{target, name, std::move(callback), false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto& o : observers_) {
        if (o.target == target && o.name == name) o.removed = true;
    }
    if (posting_ == 0) compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int n = 0;
    for (auto& o : observers_) {
        if (o.target == target && !o.removed) {
            o.removed = true;
            ++n;
        }
    }
    if (posting_ == 0) compact();
    return n;
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    for (const auto& o : observers_) {
        if (o.target == target && o.name == name && !o.removed) return true;
    }
    return false;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A counter and not a flag, because a callback may post again: the inner post ends at 1 and
    // leaves the erasing to the outer one.
    ++posting_;
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        Callback callback = observers_[i].callback;   // observers_ may grow while it runs
        callback(object);
    }
    --posting_;
    if (posting_ == 0) compact();
}

void NotificationCenter::reset() {
    for (auto& o : observers_) o.removed = true;
    if (posting_ == 0) compact();
}

void NotificationCenter::compact() {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const Observer& o) { return o.removed; }),
                     observers_.end());
}

} // namespace platform
