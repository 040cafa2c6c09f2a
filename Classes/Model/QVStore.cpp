#include "Model/QVStore.h"

namespace Quarvel {

namespace {
QVStore* instance = nullptr;
}

QVStore* QVStore::shared() {
    if (!instance) instance = new QVStore();
    return instance;
}

void QVStore::purge() {
    delete instance;
    instance = nullptr;
}

void QVStore::clear() {
}

} // namespace Quarvel
