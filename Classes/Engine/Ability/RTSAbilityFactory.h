#pragma once

namespace Quarvel {

class IRTSUnit;

// Runs the passive abilities that answer a unit event (entering the battle, dying, ...).
class RTSAbilityFactory {
public:
    static RTSAbilityFactory* shared();   // created on first use
    static void purge();
    // Forgets the events raised so far.
    void clear() {
        eventCount_ = 0;
        lastEvent_ = 0;
    }

    // event: RTS_UNIT_EVENT; other: the unit on the other side of the event, or null.
    void notifyEvent(int event, IRTSUnit* unit, IRTSUnit* other);
    // A unit was destroyed by another (the killer may be null).
    void notifyDestroy(IRTSUnit* unit, IRTSUnit* killer);

    // Events raised since the last purge, and the last one (for the battle's tests of
    // what reached the abilities).
    unsigned getEventCount() const { return eventCount_; }
    int getLastEvent() const { return lastEvent_; }

private:
    RTSAbilityFactory() = default;
    unsigned eventCount_ = 0;
    int lastEvent_ = 0;
};

} // namespace Quarvel
