#include "Model/QVStats.h"

namespace Quarvel {

namespace {
QVStats* s_stats = nullptr;
}

QVStats* QVStats::shared() {
    if (!s_stats) s_stats = new QVStats();
    return s_stats;
}

void QVStats::purge() {
    platform::releaseAndNull(s_stats);
}

void QVStats::reportError(int code, const std::string& text) {
    reportEvent("error", std::to_string(code) + text);
}

void QVStats::reportEvent(const std::string& name, const std::string& text) {
    events_.emplace_back(name, text);
}

} // namespace Quarvel
