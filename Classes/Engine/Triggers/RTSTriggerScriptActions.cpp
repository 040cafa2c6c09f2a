/*
 * Lets a running script switch triggers on and off, run one directly and change its variables.
 * Most actions check their parameter count with hasParams, evaluate the parameters through
 * RTSTriggersUtil and pass the results on. Loaded definitions are looked up in
 * RTSTriggersConfiguration, while RTSTriggers holds the active ones and executes them. The trace
 * actions leave both checking and evaluation to RTSTriggerActionParams.
 */
#include "Engine/Triggers/RTSTriggerScriptActions.h"

#include <vector>

#include "Engine/Triggers/RTSTriggerActionParams.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Engine/Triggers/RTSTriggersVariables.h"

namespace Quarvel {

namespace {
// A line with another number of parameters is logged and skipped.
bool hasParams(const char* keyword, const RTSConfig::RTSCfgTriggerMember* member, int count) {
    // A null member is refused without a log line; only a wrong count is logged.
    if (!member) return false;
    if (member->params_size() == count) return true;
    RTSTriggerActionParams::logSkipped(keyword, "takes " + std::to_string(count) + " params, has " +
                                                    std::to_string(member->params_size()));
    return false;
}
}

void RTSTriggerActionAddTrigger::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!hasParams("AddTrigger", member, 1)) return;
    // The id is the parameter's raw data, so an expression here would not be evaluated, unlike the
    // group name in "AddTriggerGroup".
    addTrigger(member->params(0).data());
}

// False means no loaded trigger has the id. The script action ignores the result, so an unknown id
// passes silently.
bool RTSTriggerActionAddTrigger::addTrigger(const std::string& id) {
    const RTSConfig::RTSCfgTrigger* trigger = RTSTriggersConfiguration::shared()->getTrigger(id);
    if (!trigger) return false;
    RTSTriggers::shared()->addTrigger(trigger);
    return true;
}

void RTSTriggerActionAddTriggerGroup::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!hasParams("AddTriggerGroup", member, 1)) return;
    addTriggerGroup(RTSTriggersUtil::getValue(&member->params(0)));
}

void RTSTriggerActionAddTriggerGroup::addTriggerGroup(const std::string& group) {
    // The matches are collected first and activated afterwards, in the order the configuration
    // returns them; an empty list changes nothing.
    std::vector<const RTSConfig::RTSCfgTrigger*> triggers;
    RTSTriggersConfiguration::shared()->getTriggers(group, triggers);
    for (const RTSConfig::RTSCfgTrigger* trigger : triggers) RTSTriggers::shared()->addTrigger(trigger);
}

void RTSTriggerActionRemoveTrigger::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!hasParams("RemoveTrigger", member, 1)) return;
    // With now false the removal waits, so a trigger can name itself here while its own actions
    // are still running.
    removeTrigger(member->params(0).data(), false);
}

void RTSTriggerActionRemoveTrigger::removeTrigger(const std::string& id, bool now) {
    RTSTriggers::shared()->removeTrigger(id, now);
}

void RTSTriggerActionRemoveTriggerGroup::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!hasParams("RemoveTriggerGroup", member, 1)) return;
    // Queued like a single removal, so the group may include the trigger that is running; here the
    // name is evaluated first.
    removeTriggerGroup(RTSTriggersUtil::getValue(&member->params(0)), false);
}

void RTSTriggerActionRemoveTriggerGroup::removeTriggerGroup(const std::string& group, bool now) {
    RTSTriggers::shared()->removeTriggerGroup(group, now);
}

void RTSTriggerActionNotifyTrigger::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!hasParams("NotifyTrigger", member, 1)) return;
    notifyTrigger(RTSTriggersUtil::getValue(&member->params(0)));
}

void RTSTriggerActionNotifyTrigger::notifyTrigger(const std::string& id) {
    // The lookup goes to the loaded definitions and not to the active list, which is why an
    // inactive trigger can be run. An unknown id does nothing.
    if (const RTSConfig::RTSCfgTrigger* trigger = RTSTriggersConfiguration::shared()->getTrigger(id)) {
        RTSTriggers::shared()->executeTrigger(trigger);
    }
}

void RTSTriggerActionSetVariable::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!hasParams("SetVariable", member, 2)) return;
    // The name is evaluated too, so a script can compute which variable it sets. Both values are
    // ready before the store, so a new value worked out from the same variable still sees the old
    // one: with 2 stored, adding 1 stores 3.
    const std::string name = RTSTriggersUtil::getValue(&member->params(0));
    const std::string value = RTSTriggersUtil::getValue(&member->params(1));
    RTSTriggersVariables::shared()->setVariable(name, value);
}

void RTSTriggerActionDeleteVariable::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!hasParams("DeleteVariable", member, 1)) return;
    RTSTriggersVariables::shared()->delVariable(RTSTriggersUtil::getValue(&member->params(0)));
}

void RTSTriggerActionClearVariable::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    // The parameters are never read, so their count is not checked.
    if (!member) return;
    RTSTriggersVariables::shared()->clearVariables();
}

void RTSTriggerActionTraceBool::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    // The temporary does all the work: constructing it checks the count and evaluates a text and a
    // bool. Nothing reads it afterwards, yet removing it would leave the action empty.
    RTSTriggerActionParams("TraceBool", member, "tb");
}

void RTSTriggerActionTraceNumber::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    // Same pattern, with the second parameter read as a float.
    RTSTriggerActionParams("TraceNumber", member, "tf");
}

void RTSTriggerActionTraceString::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    RTSTriggerActionParams("TraceString", member, "tt");
}

} // namespace Quarvel
