#pragma once

#include <map>
#include <string>

namespace Quarvel {

// The trigger engine's event dispatch: code all over the game raises named events
// ("Startup", "onToBegin", ...) to which the tutorial scripts answer. Events are ignored
// until the first "Startup" arms the engine.
class RTSTriggers {
public:
    static RTSTriggers* shared();   // created on first use
    static void purge();
    // The game restart: disarmed, the counts forgotten.
    void rset();
    void clear() { rset(); }

    // Raises an event by name.
    static void notify(const std::string& event);

    bool isArmed() const { return armed_; }
    // How often the event was raised while armed since the last restart.
    unsigned getNotifyCount(const std::string& event) const;

private:
    RTSTriggers() = default;
    RTSTriggers(const RTSTriggers&) = delete;
    RTSTriggers& operator=(const RTSTriggers&) = delete;

    bool armed_ = false;
    std::map<std::string, unsigned> notified_;
};

} // namespace Quarvel
