#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "triggers.pb.h"

namespace Quarvel {

class IRTSTriggerAction;
class IRTSTriggerCondition;
class IRTSTriggerFunction;

// The trigger scripts' registry: binds every function, condition and action keyword to
// its object, loads the script file once and finds its triggers by id and by group.
// Until startup() has run every lookup answers null.
class RTSTriggersConfiguration {
public:
    static constexpr const char* kDataFile = "config/tutorials.triggers.pb";
    // The trigger that start-up and a restart activate.
    static constexpr const char* kFirstTrigger = "hello";

    static RTSTriggersConfiguration* shared();   // created on first use
    static void purge();
    // Back to before start-up: no keywords, no script, not started.
    void clear();

    virtual ~RTSTriggersConfiguration();

    // Once per process: binds the keywords, loads the script and activates "hello".
    void startup();
    bool isStarted() const { return started; }
    // Reads and indexes one script file. A missing, empty or corrupt file is logged with
    // its name and loads no trigger (the game runs on without a script); triggers that
    // lack required fields are logged and used with their defaults.
    void load(const std::string& fileName);
    // Activates "hello" again (a restart of the game).
    void reset();

    const RTSConfig::RTSCfgTrigger* getTrigger(const std::string& id) const;
    // Appends every loaded trigger of the group, in ascending id order; the empty group
    // is the group of the triggers without one.
    void getTriggers(const std::string& group, std::vector<const RTSConfig::RTSCfgTrigger*>& out) const;

    // A later binding of a keyword replaces the earlier one.
    void addFunction(const std::string& keyword, IRTSTriggerFunction* function);
    void addAction(const std::string& keyword, IRTSTriggerAction* action);
    void addCondition(const std::string& keyword, IRTSTriggerCondition* condition);
    IRTSTriggerFunction* getFunction(const std::string& keyword) const;
    IRTSTriggerAction* getAction(const std::string& keyword) const;
    IRTSTriggerCondition* getCondition(const std::string& keyword) const;

private:
    RTSTriggersConfiguration() = default;
    RTSTriggersConfiguration(const RTSTriggersConfiguration&) = delete;
    RTSTriggersConfiguration& operator=(const RTSTriggersConfiguration&) = delete;

    // The keyword tables, one per kind (RTSTriggerBindings.cpp).
    void bindFunctions();
    void bindConditions();
    void bindActions();

    bool started = false;
    std::map<std::string, std::unique_ptr<RTSConfig::RTSCfgTriggerData>> dataFiles;
    std::map<std::string, const RTSConfig::RTSCfgTrigger*> triggersById;   // not owned
    std::map<std::string, IRTSTriggerFunction*> functions;
    std::map<std::string, IRTSTriggerCondition*> conditions;
    std::map<std::string, IRTSTriggerAction*> actions;
};

} // namespace Quarvel
