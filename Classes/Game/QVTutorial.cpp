/*
 * Creates the tutorial holder on demand; after a purge, shared() makes a new one.
 */
#include "Game/QVTutorial.h"

namespace Quarvel {

namespace {
QVTutorial* instance = nullptr;
}

QVTutorial* QVTutorial::shared() {
    if (!instance) instance = new QVTutorial();
    return instance;
}

void QVTutorial::purge() {
    delete instance;
    instance = nullptr;
}

} // namespace Quarvel
