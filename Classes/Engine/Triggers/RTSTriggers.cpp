#include "Engine/Triggers/RTSTriggers.h"

namespace Quarvel {

namespace {
RTSTriggers* instance = nullptr;
}

RTSTriggers* RTSTriggers::shared() {
    if (!instance) instance = new RTSTriggers();
    return instance;
}

void RTSTriggers::purge() {
    delete instance;
    instance = nullptr;
}

void RTSTriggers::notify(const std::string& event) {
    events_.push_back(event);
}

} // namespace Quarvel
