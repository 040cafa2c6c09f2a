/*
 * Notes go through one shared pointer, so a list must stay alive until it is replaced or unset.
 */
#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
std::vector<std::string>* current = nullptr;
}

void QVCallLog::setLog(std::vector<std::string>* log) {
    current = log;
}

std::vector<std::string>* QVCallLog::getLog() {
    return current;
}

void QVCallLog::note(const char* call) {
    if (current) current->emplace_back(call);
}

} // namespace Quarvel
