#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

// The listeners of one dispatcher, kept in delivery order: by fixed priority, lower
// first (0 is kept for the scene graph, so a fixed 0 becomes -1), equal priorities in
// the order they were added. Each listener is retained while listed and during its own
// callback. Changes during a delivery are safe: a listener removed then is not called
// again, one added then first hears the next delivery.
template <class Listener>
class ListenerList {
public:
    ~ListenerList() {
        removeAll();
        compact();
    }

    void add(Listener* listener, int priority) {
        if (!listener || contains(listener)) return;
        if (priority == 0) priority = -1;
        listener->retain();
        entries_.push_back(Entry{listener, priority, nextOrder_++, false});
        if (delivering_ == 0) sort();
    }

    void remove(Listener* listener) {
        for (Entry& entry : entries_) {
            if (entry.listener == listener && !entry.removed) drop(entry);
        }
        if (delivering_ == 0) compact();
    }

    void removeAll() {
        for (Entry& entry : entries_) {
            if (!entry.removed) drop(entry);
        }
        if (delivering_ == 0) compact();
    }

    bool contains(const Listener* listener) const {
        for (const Entry& entry : entries_) {
            if (entry.listener == listener && !entry.removed) return true;
        }
        return false;
    }

    size_t size() const {
        return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                 [](const Entry& e) { return !e.removed; }));
    }

    // Calls visit(listener) for every listener listed when the delivery began, in order,
    // until stopped() answers true.
    template <class Visit, class Stopped>
    void deliver(Visit visit, Stopped stopped) {
        const unsigned long firstLate = nextOrder_;
        const size_t count = entries_.size();
        ++delivering_;
        for (size_t i = 0; i < count && !stopped(); ++i) {
            Entry entry = entries_[i];   // the list may grow while the callback runs
            if (entry.removed || entry.order >= firstLate) continue;
            entry.listener->retain();    // a callback may remove its own listener
            visit(entry.listener);
            entry.listener->release();
        }
        --delivering_;
        if (delivering_ == 0) compact();
    }

private:
    struct Entry {
        Listener* listener;
        int priority;
        unsigned long order;
        bool removed;
    };

    static void drop(Entry& entry) {
        entry.removed = true;
        entry.listener->release();
    }

    void sort() {
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    }

    void compact() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return e.removed; }),
                       entries_.end());
        sort();
    }

    std::vector<Entry> entries_;
    unsigned long nextOrder_ = 0;
    int delivering_ = 0;
};

} // namespace platform
