#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The game's delayed and repeated calls on the main thread: one-shot delays and endless
// one-second timers, advanced once per frame by the running scene. Each call keeps its
// target alive while it is scheduled and is known by an id that stops it.
class QVDelayCall : public platform::Ref {
public:
    using Callback = std::function<void(uint32_t id, void* user)>;

    // One scheduled call. Slots are kept for the life of the scheduler and reused.
    struct DELAY_CALL_DATA {
        uint32_t id = 0;                      // 0 in a free slot
        platform::Ref* target = nullptr;      // retained while scheduled
        Callback callback;
        void* user = nullptr;                 // handed to the callback, not owned
        float delay = 0;                      // seconds between two firings
        float elapsed = 0;                    // seconds since scheduled or last fired
        int32_t repetitions = 0;              // firings left; 0 or less means free

        // Frees the slot: drops the target's reference and empties every field.
        void renew();
    };

    static QVDelayCall* shared();
    static void purge();

    QVDelayCall();
    ~QVDelayCall() override;

    // Returns the new call's id, or 0 (nothing scheduled) for a null target or fewer than
    // one repetition.
    uint32_t delayCall(platform::Ref* target, Callback callback, float delay, int32_t repetitions,
                       void* user = nullptr);
    void stop(uint32_t id);
    void stop(platform::Ref* target);          // the first call of that target only
    bool exist(uint32_t id);
    void clear();
    void tick(float dt);

    size_t slotCount() const { return slots_.size(); }

private:
    uint32_t lastId_ = 0;
    std::vector<DELAY_CALL_DATA*> slots_;
};

} // namespace Quarvel
