#pragma once

#include <string>
#include <vector>

namespace Quarvel {

// The trigger engine that runs the tutorial scripts: game events are raised here and
// every active trigger listening to the event runs.
class RTSTriggers {
public:
    static RTSTriggers* shared();   // created on first use
    static void purge();
    void clear() { events_.clear(); }

    void notify(const std::string& event);
    // The events raised so far, in order.
    const std::vector<std::string>& getRaisedEvents() const { return events_; }

private:
    RTSTriggers() = default;
    RTSTriggers(const RTSTriggers&) = delete;
    RTSTriggers& operator=(const RTSTriggers&) = delete;

    std::vector<std::string> events_;
};

} // namespace Quarvel
