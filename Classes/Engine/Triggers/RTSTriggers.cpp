#include "Engine/Triggers/RTSTriggers.h"

namespace Quarvel {

namespace {

RTSTriggers* instance = nullptr;

} // namespace

RTSTriggers* RTSTriggers::shared() {
    if (!instance) instance = new RTSTriggers();
    return instance;
}

void RTSTriggers::purge() {
    delete instance;
    instance = nullptr;
}

void RTSTriggers::rset() {
    armed_ = false;
    notified_.clear();
}

void RTSTriggers::notify(const std::string& event) {
    RTSTriggers* triggers = shared();
    if (event == "Startup") {
        // Only the first "Startup" arms the engine and is itself dispatched.
        if (triggers->armed_) return;
        triggers->armed_ = true;
    }
    if (!triggers->armed_) return;
    ++triggers->notified_[event];
}

unsigned RTSTriggers::getNotifyCount(const std::string& event) const {
    auto found = notified_.find(event);
    return found == notified_.end() ? 0 : found->second;
}

} // namespace Quarvel
