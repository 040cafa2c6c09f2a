#pragma once

#include <string>

#include "Engine/Triggers/IRTSTriggerAction.h"
#include "Engine/Triggers/RTSTriggerKeyword.h"

namespace Quarvel {

// The actions by which a script manages itself: which triggers are active, running one
// at once, and its variables. Each does nothing when its member is null or has another
// number of params than it takes.

// "AddTrigger" (id, not evaluated): activates the loaded trigger with that id.
class RTSTriggerActionAddTrigger : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionAddTrigger> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    // True when the script holds the trigger.
    virtual bool addTrigger(const std::string& id);
};

// "AddTriggerGroup" (group): activates every loaded trigger of the group, by ascending id.
class RTSTriggerActionAddTriggerGroup : public IRTSTriggerAction,
                                        public RTSTriggerKeyword<RTSTriggerActionAddTriggerGroup> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    virtual void addTriggerGroup(const std::string& group);
};

// "RemoveTrigger" (id, not evaluated): queues the trigger's removal for the end of the walk.
class RTSTriggerActionRemoveTrigger : public IRTSTriggerAction,
                                      public RTSTriggerKeyword<RTSTriggerActionRemoveTrigger> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    virtual void removeTrigger(const std::string& id, bool now);
};

// "RemoveTriggerGroup" (group): queues the removal of every active trigger of the group.
class RTSTriggerActionRemoveTriggerGroup : public IRTSTriggerAction,
                                           public RTSTriggerKeyword<RTSTriggerActionRemoveTriggerGroup> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    virtual void removeTriggerGroup(const std::string& group, bool now);
};

// "NotifyTrigger" (id): runs the trigger at once, active or not, armed or not.
class RTSTriggerActionNotifyTrigger : public IRTSTriggerAction,
                                      public RTSTriggerKeyword<RTSTriggerActionNotifyTrigger> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    virtual void notifyTrigger(const std::string& id);
};

// "SetVariable" (name, value).
class RTSTriggerActionSetVariable : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionSetVariable> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "DeleteVariable" (name).
class RTSTriggerActionDeleteVariable : public IRTSTriggerAction,
                                       public RTSTriggerKeyword<RTSTriggerActionDeleteVariable> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "ClearVariable" (any number of params): empties every variable.
class RTSTriggerActionClearVariable : public IRTSTriggerAction,
                                      public RTSTriggerKeyword<RTSTriggerActionClearVariable> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "TraceBool" (label, value), "TraceNumber" (label, float value), "TraceString" (label,
// value): the script's debugging lines; they evaluate both params and change nothing.
class RTSTriggerActionTraceBool : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionTraceBool> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

class RTSTriggerActionTraceNumber : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionTraceNumber> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

class RTSTriggerActionTraceString : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionTraceString> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

} // namespace Quarvel
