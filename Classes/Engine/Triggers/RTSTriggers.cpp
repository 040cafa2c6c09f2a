#include "Engine/Triggers/RTSTriggers.h"

#include "Engine/Triggers/IRTSTriggerAction.h"
#include "Engine/Triggers/IRTSTriggerCondition.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
RTSTriggers* instance = nullptr;
}

RTSTriggers* RTSTriggers::shared() {
    if (!instance) instance = new RTSTriggers();
    return instance;
}

void RTSTriggers::purge() {
    delete instance;
    instance = nullptr;
}

RTSTriggers::~RTSTriggers() = default;

void RTSTriggers::notify(const std::string& event) {
    shared()->dispatch(event);
}

void RTSTriggers::dispatch(const std::string& event) {
    if (event == kStartup) {
        // Only the first "Startup" after start or a restart is dispatched.
        if (armed) return;
        armed = true;
    }
    if (!armed) return;
    ++notified[event];
    if (activeTriggers.empty()) return;
    // The length is read again at every step: actions append triggers during the walk,
    // and a nested walk (an action raising an event) may remove some.
    for (size_t i = 0; i < activeTriggers.size(); ++i) {
        const RTSConfig::RTSCfgTrigger* trigger = activeTriggers[i];
        for (const RTSConfig::RTSCfgTriggerMember& member : trigger->events()) {
            if (member.key() == event) {
                executeTrigger(trigger);
                break;
            }
        }
    }
    for (const std::string& id : pendingRemovals) removeTrigger(id, true);
    pendingRemovals.clear();
}

void RTSTriggers::executeTrigger(const RTSConfig::RTSCfgTrigger* trigger) {
    if (!trigger) return;
    // A script whose triggers run each other without end would exhaust the stack; such a
    // chain stops at a depth no sound script reaches.
    if (executeDepth >= kMaxExecuteDepth) {
        platform::log("RTSTriggers: %s: triggers run each other deeper than %d, stopped", trigger->id().c_str(),
                      kMaxExecuteDepth);
        return;
    }
    ++executeDepth;
    runningIds.push_back(trigger->id());
    bool holds = true;
    for (const RTSConfig::RTSCfgTriggerMember& condition : trigger->conditions()) {
        if (!matchCondition(&condition)) {
            holds = false;
            break;
        }
    }
    if (holds) {
        for (const RTSConfig::RTSCfgTriggerMember& action : trigger->actions()) doAction(&action);
    }
    runningIds.pop_back();
    --executeDepth;
}

const std::string& RTSTriggers::getRunningTriggerId() const {
    static const std::string none;
    return runningIds.empty() ? none : runningIds.back();
}

bool RTSTriggers::matchCondition(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!member) return false;
    IRTSTriggerCondition* condition = RTSTriggersConfiguration::shared()->getCondition(member->key());
    return condition && RTSTriggersUtil::isTrue(condition->getValue(member));
}

void RTSTriggers::doAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!member) return;
    if (IRTSTriggerAction* action = RTSTriggersConfiguration::shared()->getAction(member->key())) {
        action->runAction(member);
        return;
    }
    // A misspelt keyword must not stop the rest of the tutorial; the log tells the
    // script's author where it is.
    platform::log("RTSTriggers: %s: unknown action \"%s\", skipped", getRunningTriggerId().c_str(),
                  member->key().c_str());
}

void RTSTriggers::addTrigger(const RTSConfig::RTSCfgTrigger* trigger) {
    if (!trigger) return;
    for (const RTSConfig::RTSCfgTrigger* active : activeTriggers) {
        if (active == trigger) return;
    }
    activeTriggers.push_back(trigger);
}

void RTSTriggers::removeTrigger(const std::string& id, bool now) {
    if (!now) {
        pendingRemovals.insert(id);
        return;
    }
    for (size_t i = activeTriggers.size(); i-- > 0;) {
        if (activeTriggers[i]->id() == id) {
            activeTriggers.erase(activeTriggers.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void RTSTriggers::removeTriggerGroup(const std::string& group, bool now) {
    for (size_t i = activeTriggers.size(); i-- > 0;) {
        // Removing at once shortens the list under the walk; the index stays in range.
        if (i < activeTriggers.size() && activeTriggers[i]->group() == group) {
            removeTrigger(activeTriggers[i]->id(), now);
        }
    }
}

void RTSTriggers::rset() {
    armed = false;
    activeTriggers.clear();
    pendingRemovals.clear();
    notified.clear();
}

unsigned RTSTriggers::getNotifyCount(const std::string& event) const {
    auto found = notified.find(event);
    return found == notified.end() ? 0 : found->second;
}

} // namespace Quarvel
