#pragma once

#include <map>
#include <string>

namespace Quarvel {

// The trigger scripts' text variables, by name. They outlive a restart of the game; only
// the script (or clear()) empties them.
class RTSTriggersVariables {
public:
    static RTSTriggersVariables* shared();   // created on first use
    static void purge();
    void clear() { clearVariables(); }

    virtual ~RTSTriggersVariables();

    void setVariable(const std::string& name, const std::string& text);
    // The stored text, or the fallback when the name is not set.
    std::string getVariable(const std::string& name, const std::string& fallback) const;
    void delVariable(const std::string& name);
    void clearVariables() { variables.clear(); }

    const std::map<std::string, std::string>& getVariables() const { return variables; }

private:
    RTSTriggersVariables() = default;
    RTSTriggersVariables(const RTSTriggersVariables&) = delete;
    RTSTriggersVariables& operator=(const RTSTriggersVariables&) = delete;

    std::map<std::string, std::string> variables;
};

} // namespace Quarvel
