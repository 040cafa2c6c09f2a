#include "Model/QVStats.h"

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
    ++tickCount_;
}

} // namespace Quarvel
