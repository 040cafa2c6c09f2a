/*
 * Keeps the installed world in a function-local static, so install() can run before this file's
 * own statics are set up.
 */
#include "Foundation/IQVGameWorld.h"

namespace Quarvel {

namespace {

IQVGameWorld*& installed() {
    static IQVGameWorld* world = nullptr;
    return world;
}

} // namespace

IQVGameWorld* IQVGameWorld::shared() {
    static IQVGameWorld none;
    IQVGameWorld* world = installed();
    return world ? world : &none;
}

void IQVGameWorld::install(IQVGameWorld* world) {
    installed() = world;
}

} // namespace Quarvel
