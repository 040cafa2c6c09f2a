/*
 * Keeps an accessor function rather than an object, so each shared() call asks it afresh.
 */
#include "Game/IQVStore.h"

namespace Quarvel {

namespace {
IQVStore* (*installed)() = nullptr;
}

IQVStore* IQVStore::shared() {
    static IQVStore none;
    return installed ? installed() : &none;
}

void IQVStore::install(IQVStore* (*store)()) { installed = store; }

} // namespace Quarvel
