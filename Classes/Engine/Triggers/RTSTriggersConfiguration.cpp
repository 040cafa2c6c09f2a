/*
 * Builds the tables through which the trigger engine finds script triggers by id and the objects
 * behind keywords. startup() binds the keywords, loads the script and activates the first trigger,
 * in that order. The parsed messages in dataFiles own the triggers, while triggersById and the
 * engine's active list merely point into them, so those pointers must go before the messages do.
 */
#include "Engine/Triggers/RTSTriggersConfiguration.h"

#include <climits>

#include "Engine/Triggers/RTSTriggerScriptActions.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

namespace Quarvel {

namespace {
RTSTriggersConfiguration* instance = nullptr;

// One lookup for all four maps. Null stands both for an unknown key and for any key before
// start-up, so callers have a single case to test.
template <class Map>
typename Map::mapped_type find(const Map& map, const std::string& key, bool started) {
    if (!started) return nullptr;
    auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}
}

RTSTriggersConfiguration* RTSTriggersConfiguration::shared() {
    if (!instance) instance = new RTSTriggersConfiguration();
    return instance;
}

void RTSTriggersConfiguration::purge() {
    // clear() reaches the engine through RTSTriggers::shared(), which creates an engine if there
    // is none, so this purge belongs before RTSTriggers::purge().
    if (instance) instance->clear();
    delete instance;
    instance = nullptr;
}

RTSTriggersConfiguration::~RTSTriggersConfiguration() = default;

void RTSTriggersConfiguration::clear() {
    // The active triggers point into the script about to go.
    RTSTriggers::shared()->rset();
    started = false;
    triggersById.clear();
    functions.clear();
    conditions.clear();
    actions.clear();
    // Goes after triggersById, whose pointers lead into these messages.
    dataFiles.clear();
}

void RTSTriggersConfiguration::startup() {
    if (started) return;
    // Set before the binding steps because addFunction(), addCondition() and addAction() ignore
    // calls while it is false, and lookups answer null.
    started = true;
    triggersById.clear();
    functions.clear();
    conditions.clear();
    actions.clear();
    bindFunctions();
    bindConditions();
    bindActions();
    load(kDataFile);
    RTSTriggerActionAddTrigger::shared()->addTrigger(kFirstTrigger);
}

// A name enters dataFiles only after its file has been parsed, so a load that failed can be tried
// again under the same name.
void RTSTriggersConfiguration::load(const std::string& fileName) {
    // Active triggers point into a loaded script, so a script is never replaced.
    if (dataFiles.count(fileName)) {
        platform::log("RTSTriggersConfiguration: %s: already loaded", fileName.c_str());
        return;
    }
    platform::FileUtils& files = platform::FileUtils::shared();
    bool ok = false;
    std::vector<uint8_t> bytes = files.getDataFromFile(files.fullPathForFilename(fileName), &ok);
    // The upper bound is there because the parser takes its length as an int.
    if (!ok || bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        platform::log("RTSTriggersConfiguration: %s: %s, no trigger loaded", fileName.c_str(),
                      !ok ? "the file is missing" : bytes.empty() ? "the file is empty" : "the file is too large");
        return;
    }
    auto data = std::make_unique<RTSConfig::RTSCfgTriggerData>();
    // A script that does not decode is dropped whole: half a tutorial is worse than none.
    if (!data->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        platform::log("RTSTriggersConfiguration: %s: the file is truncated or corrupt (%zu bytes), no trigger loaded",
                      fileName.c_str(), bytes.size());
        return;
    }
    // The partial parse accepts messages without their required fields, so this check serves the
    // log alone and loading goes on.
    if (!data->IsInitialized()) {
        platform::log("RTSTriggersConfiguration: %s: triggers lack required fields: %s", fileName.c_str(),
                      data->InitializationErrorString().c_str());
    }
    // Moving the unique_ptr into the map leaves the message at its address, so this pointer and
    // the trigger addresses indexed below stay valid as long as the dataFiles entry does.
    const RTSConfig::RTSCfgTriggerData* kept = data.get();
    dataFiles[fileName] = std::move(data);
    // A repeated id, in this file or a later one, makes the index point to the newer trigger.
    for (const RTSConfig::RTSCfgTrigger& trigger : kept->triggers()) triggersById[trigger.id()] = &trigger;
}

// Neither reloads the script nor empties the engine's lists; RTSTriggers::rset() does the latter.
void RTSTriggersConfiguration::reset() {
    RTSTriggerActionAddTrigger::shared()->addTrigger(kFirstTrigger);
}

const RTSConfig::RTSCfgTrigger* RTSTriggersConfiguration::getTrigger(const std::string& id) const {
    return find(triggersById, id, started);
}

void RTSTriggersConfiguration::getTriggers(const std::string& group,
                                           std::vector<const RTSConfig::RTSCfgTrigger*>& out) const {
    if (!started) return;
    for (const auto& entry : triggersById) {
        if (entry.second->group() == group) out.push_back(entry.second);
    }
}

void RTSTriggersConfiguration::addFunction(const std::string& keyword, IRTSTriggerFunction* function) {
    // The tables hold plain pointers that nothing here deletes, so a bound object must outlive its
    // binding.
    if (started) functions[keyword] = function;
}

void RTSTriggersConfiguration::addAction(const std::string& keyword, IRTSTriggerAction* action) {
    if (started) actions[keyword] = action;
}

void RTSTriggersConfiguration::addCondition(const std::string& keyword, IRTSTriggerCondition* condition) {
    if (started) conditions[keyword] = condition;
}

IRTSTriggerFunction* RTSTriggersConfiguration::getFunction(const std::string& keyword) const {
    return find(functions, keyword, started);
}

IRTSTriggerAction* RTSTriggersConfiguration::getAction(const std::string& keyword) const {
    return find(actions, keyword, started);
}

IRTSTriggerCondition* RTSTriggersConfiguration::getCondition(const std::string& keyword) const {
    return find(conditions, keyword, started);
}

} // namespace Quarvel
