#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Triggers/IRTSTriggerAction.h"

namespace Quarvel {

// "DelayCallTrigger" (delay in seconds, trigger id): runs a trigger later, on the battle
// clock, so that a replay fires it at the same moment. The delay counts whole seconds.
// Ticked every frame, paused game or not.
class RTSTriggerActionDelayCallTrigger : public IRTSTriggerAction {
public:
    static RTSTriggerActionDelayCallTrigger* shared();   // created on first use
    static void purge();
    // Drops every pending call.
    void clear();

    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    // Runs the calls whose time has passed, the latest made first. A call to a trigger
    // the script does not hold is dropped and ends this frame's walk.
    virtual void tick();

    // The pending calls: due times (battle-clock milliseconds) and trigger ids.
    const std::vector<int64_t>& getDueTimes() const { return dueTimes_; }
    const std::vector<std::string>& getTriggerIds() const { return triggerIds_; }
    // Frames ticked since the last clear.
    unsigned getTickCount() const { return tickCount_; }

private:
    RTSTriggerActionDelayCallTrigger() = default;
    RTSTriggerActionDelayCallTrigger(const RTSTriggerActionDelayCallTrigger&) = delete;
    RTSTriggerActionDelayCallTrigger& operator=(const RTSTriggerActionDelayCallTrigger&) = delete;

    std::vector<int64_t> dueTimes_;
    std::vector<std::string> triggerIds_;
    unsigned tickCount_ = 0;
};

} // namespace Quarvel
