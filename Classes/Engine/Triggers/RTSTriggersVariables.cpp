/*
 * Keeps a map from names to texts in one shared object. Setting a name again overwrites its text,
 * and purge() drops the variables with the object.
 */
#include "Engine/Triggers/RTSTriggersVariables.h"

namespace Quarvel {

namespace {
RTSTriggersVariables* instance = nullptr;
}

RTSTriggersVariables* RTSTriggersVariables::shared() {
    if (!instance) instance = new RTSTriggersVariables();
    return instance;
}

void RTSTriggersVariables::purge() {
    delete instance;
    instance = nullptr;
}

RTSTriggersVariables::~RTSTriggersVariables() = default;

void RTSTriggersVariables::setVariable(const std::string& name, const std::string& text) {
    variables[name] = text;
}

std::string RTSTriggersVariables::getVariable(const std::string& name, const std::string& fallback) const {
    auto found = variables.find(name);
    // A name set to the empty text counts as set, so the fallback is not used.
    return found == variables.end() ? fallback : found->second;
}

void RTSTriggersVariables::delVariable(const std::string& name) {
    variables.erase(name);
}

} // namespace Quarvel
