#include "Game/QVFatalErrorManager.h"

namespace Quarvel {

namespace {
QVFatalErrorManager* instance = nullptr;
}

QVFatalErrorManager* QVFatalErrorManager::shared() {
    if (!instance) instance = new QVFatalErrorManager();
    return instance;
}

void QVFatalErrorManager::purge() {
    delete instance;
    instance = nullptr;
}

void QVFatalErrorManager::clear() {
    hideCount_ = 0;
}

void QVFatalErrorManager::hide() {
    ++hideCount_;
}

} // namespace Quarvel
