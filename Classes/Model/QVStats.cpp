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
}

} // namespace Quarvel
