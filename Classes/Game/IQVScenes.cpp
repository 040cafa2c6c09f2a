/*
 * Holds a borrowed pointer to the installed scenes, and falls back to a static object without
 * scenes while it is null.
 */
#include "Game/IQVScenes.h"

namespace Quarvel {

namespace {

IQVScenes*& installed() {
    static IQVScenes* scenes = nullptr;
    return scenes;
}

} // namespace

IQVScenes* IQVScenes::shared() {
    static IQVScenes none;
    IQVScenes* scenes = installed();
    return scenes ? scenes : &none;
}

void IQVScenes::install(IQVScenes* scenes) {
    installed() = scenes;
}

} // namespace Quarvel
