#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "triggers.pb.h"

namespace Quarvel {

// The active triggers and the dispatch of the game's named events to them. Nothing runs
// before the first "Startup" arms the engine. During a walk removals only queue: they take
// effect when the walk (or a walk nested in it by an action that raises an event) ends.
class RTSTriggers {
public:
    static constexpr const char* kStartup = "Startup";
    // Triggers run from the actions of triggers, nested at most this deep.
    static constexpr int kMaxExecuteDepth = 64;

    static RTSTriggers* shared();   // created on first use
    static void purge();
    // Disarmed, no active trigger, no pending removal (the same as rset()).
    void clear() { rset(); }

    virtual ~RTSTriggers();

    // Raises an event by name: every active trigger that lists it runs once, in
    // activation order; then the pending removals are applied. Callers all over the game
    // raise events without holding the engine, hence static.
    static void notify(const std::string& event);
    // Tests the trigger's conditions and, when all hold, runs its actions, whether it is
    // active or not.
    void executeTrigger(const RTSConfig::RTSCfgTrigger* trigger);
    // True when the keyword is bound and answers "True".
    bool matchCondition(const RTSConfig::RTSCfgTriggerMember* member);
    // Runs the action bound to the member's key; an unbound key is logged with the
    // trigger's id and skipped.
    void doAction(const RTSConfig::RTSCfgTriggerMember* member);
    // The id of the trigger whose conditions or actions run now (the innermost one), or
    // the empty text outside a trigger; actions name it when they skip a bad line.
    const std::string& getRunningTriggerId() const;

    void addTrigger(const RTSConfig::RTSCfgTrigger* trigger);   // unless already active
    // With now false the id waits for the end of the current (or next) walk; with now true
    // the last active trigger of that id leaves the list at once.
    void removeTrigger(const std::string& id, bool now);
    // Every active trigger of the group, from the last to the first.
    void removeTriggerGroup(const std::string& group, bool now);
    // A restart: disarms and empties both lists.
    void rset();

    bool isArmed() const { return armed; }
    // How often the event was raised while armed since the last restart.
    unsigned getNotifyCount(const std::string& event) const;
    const std::vector<const RTSConfig::RTSCfgTrigger*>& getActiveTriggers() const { return activeTriggers; }
    const std::set<std::string>& getPendingRemovals() const { return pendingRemovals; }

private:
    RTSTriggers() = default;
    RTSTriggers(const RTSTriggers&) = delete;
    RTSTriggers& operator=(const RTSTriggers&) = delete;

    void dispatch(const std::string& event);

    bool armed = false;
    std::vector<const RTSConfig::RTSCfgTrigger*> activeTriggers;   // not owned
    std::set<std::string> pendingRemovals;
    std::map<std::string, unsigned> notified;
    int executeDepth = 0;   // triggers being run, one inside the other
    std::vector<std::string> runningIds;   // their ids, the innermost last
};

} // namespace Quarvel
