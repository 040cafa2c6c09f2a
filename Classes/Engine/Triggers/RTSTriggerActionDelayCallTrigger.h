#pragma once

namespace Quarvel {

// The trigger calls that scripts delay; ticked every frame, paused game or not.
class RTSTriggerActionDelayCallTrigger {
public:
    static RTSTriggerActionDelayCallTrigger* shared();   // created on first use
    static void purge();
    void clear();

    void tick();

    unsigned getTickCount() const { return tickCount_; }

private:
    RTSTriggerActionDelayCallTrigger() = default;
    RTSTriggerActionDelayCallTrigger(const RTSTriggerActionDelayCallTrigger&) = delete;
    RTSTriggerActionDelayCallTrigger& operator=(const RTSTriggerActionDelayCallTrigger&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
