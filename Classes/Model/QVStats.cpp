/*
 * Keeps reported events in memory in order, beside a tick count. Errors join the same list under
 * the name "error", code and text run together: 12 and "bad" give "12bad".
 */
#include "Model/QVStats.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
QVStats* instance = nullptr;
}

QVStats* QVStats::shared() {
    if (!instance) instance = new QVStats();
    return instance;
}

void QVStats::purge() {
    delete instance;
    instance = nullptr;
}

void QVStats::clear() {
    tickCount_ = 0;
    events_.clear();
}

void QVStats::reportEvent(const std::string& name, const std::string& text) {
    events_.emplace_back(name, text);
}

void QVStats::tick() {
    QVCallLog::note("QVStats::tick");
    ++tickCount_;
}

void QVStats::reportError(int code, const std::string& text) {
    reportEvent("error", std::to_string(code) + text);
}

} // namespace Quarvel
