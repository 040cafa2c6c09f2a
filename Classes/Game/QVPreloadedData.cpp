#include "Game/QVPreloadedData.h"

namespace Quarvel {

namespace {
QVPreloadedData* instance = nullptr;
}

QVPreloadedData* QVPreloadedData::shared() {
    if (!instance) instance = new QVPreloadedData();
    return instance;
}

void QVPreloadedData::purge() {
    delete instance;
    instance = nullptr;
}

void QVPreloadedData::clear() {
}

} // namespace Quarvel
