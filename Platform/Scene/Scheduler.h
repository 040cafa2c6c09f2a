#pragma once

#include <climits>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Ref;

// Runs per-frame update callbacks and interval schedules for targets. Updates run first,
// lower priority first (equal priorities in the order they were scheduled), then interval
// schedules in the order they were made. Callbacks added during a frame start on the next
// one; removals during a frame take effect at once. Targets are not retained: whoever
// schedules for a target unschedules before it goes (nodes do so in cleanup()).
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX;

    // Every frame, with the frame's delta time.
    void scheduleUpdate(Ref* target, int priority, Callback callback, bool paused = false);
    void unscheduleUpdate(Ref* target);

    // An interval schedule: fires first once `delay` seconds have passed (or after
    // `interval` when there is no delay), then every `interval` seconds; an interval of 0
    // fires every frame. It fires `repeat + 1` times, or for ever with REPEAT_FOREVER.
    // The time passed since the last firing is handed to the callback. At most one firing
    // per frame; the part of the elapsed time beyond the interval is carried over.
    // Scheduling the same key for the same target again replaces the old schedule.
    void schedule(Callback callback, Ref* target, const std::string& key, float interval,
                  unsigned int repeat = REPEAT_FOREVER, float delay = 0, bool paused = false);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // The same for a target's member function, keyed by the member function itself.
    template <class T>
    void schedule(void (T::*method)(float), T* target, float interval,
                  unsigned int repeat = REPEAT_FOREVER, float delay = 0, bool paused = false) {
        schedule([target, method](float dt) { (target->*method)(dt); }, target, methodKey(method),
                 interval, repeat, delay, paused);
    }
    template <class T>
    void unschedule(void (T::*method)(float), T* target) {
        unschedule(methodKey(method), target);
    }
    template <class T>
    bool isScheduled(void (T::*method)(float), const T* target) const {
        return isScheduled(methodKey(method), target);
    }

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // A paused target's updates and schedules keep their state but do not run.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

    template <class M>
    static std::string methodKey(M method) {
        std::string key(sizeof(method), '\0');
        std::memcpy(&key[0], &method, sizeof(method));
        return "#method:" + key;
    }

private:
    struct UpdateEntry {
        Ref* target;
        int priority;
        Callback callback;
        bool removed;
    };
    struct TimerEntry {
        Ref* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        double elapsed;
        unsigned int repeat;
        unsigned int fired;
        bool delaying;
        bool removed;
    };

    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<TimerEntry> timers_;
    std::set<const Ref*> pausedTargets_;
    int updating_ = 0;
};

} // namespace platform
