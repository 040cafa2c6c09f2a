#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace Quarvel {

class IQVShake;

// Turns a shake of the phone, reported by the Java layer on any thread at any moment,
// into one onShake call on each registered listener at the next tick of the main loop.
// Any number of shakes between two ticks gives one pass.
class QVShakeManager {
public:
    static QVShakeManager* shared();
    static void purge();

    // The same listener may be added more than once and is then called once per entry.
    void addShakeListener(IQVShake* listener);   // not owned
    void removeShakeListener(IQVShake* listener);   // every entry of the listener
    // Safe from any thread: only raises the flag that the next tick consumes.
    void doShake();
    // Main thread. Listeners added or removed while it dispatches take effect from the
    // next dispatch; a listener removed during it is not called.
    void tick();
    void clear();

    size_t getListenerCount() const { return listeners_.size(); }

private:
    QVShakeManager() = default;

    struct Entry {
        IQVShake* listener;
        unsigned long serial;   // tells entries apart while a dispatch walks a snapshot
    };
    std::atomic<bool> shaken_{false};
    std::vector<Entry> listeners_;
    unsigned long nextSerial_ = 0;
};

} // namespace Quarvel
