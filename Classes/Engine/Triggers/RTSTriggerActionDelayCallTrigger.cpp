#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"

#include "Engine/Triggers/RTSTriggerActionParams.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVCommUtil.h"

namespace Quarvel {

namespace {
RTSTriggerActionDelayCallTrigger* instance = nullptr;

// Longer than any game lasts; keeps a huge script value from overflowing the due time.
constexpr float kMaxDelaySeconds = 1.0e9f;
}

RTSTriggerActionDelayCallTrigger* RTSTriggerActionDelayCallTrigger::shared() {
    if (!instance) instance = new RTSTriggerActionDelayCallTrigger();
    return instance;
}

void RTSTriggerActionDelayCallTrigger::purge() {
    delete instance;
    instance = nullptr;
}

void RTSTriggerActionDelayCallTrigger::clear() {
    dueTimes_.clear();
    triggerIds_.clear();
    tickCount_ = 0;
}

void RTSTriggerActionDelayCallTrigger::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("DelayCallTrigger", member, "ft");
    if (!params.isValid()) return;
    float delay = params.number(0);
    const std::string& id = params.text(1);
    if (!(delay > -kMaxDelaySeconds)) delay = delay != delay ? 0 : -kMaxDelaySeconds;
    if (delay > kMaxDelaySeconds) delay = kMaxDelaySeconds;
    // Whole seconds: 2.9 s waits 2 s; a negative delay is already due.
    const int64_t seconds = static_cast<int64_t>(delay);
    dueTimes_.push_back(QVCommUtil::millSecondNow() + seconds * 1000);
    triggerIds_.push_back(id);
}

void RTSTriggerActionDelayCallTrigger::tick() {
    QVCallLog::note("RTSTriggerActionDelayCallTrigger::tick");
    ++tickCount_;
    const int64_t now = QVCommUtil::millSecondNow();
    // From the last to the first; a call made by a trigger run here lands behind the walk
    // and waits for a later frame. Each step re-checks the index, as a trigger run here may
    // have cleared the calls.
    for (size_t i = dueTimes_.size(); i-- > 0;) {
        if (i >= dueTimes_.size() || dueTimes_[i] >= now) continue;
        const std::string id = triggerIds_[i];
        dueTimes_.erase(dueTimes_.begin() + static_cast<std::ptrdiff_t>(i));
        triggerIds_.erase(triggerIds_.begin() + static_cast<std::ptrdiff_t>(i));
        const RTSConfig::RTSCfgTrigger* trigger = RTSTriggersConfiguration::shared()->getTrigger(id);
        if (!trigger) return;
        RTSTriggers::shared()->executeTrigger(trigger);
    }
}

} // namespace Quarvel
