/*
 * Counts hide() calls on one instance made at first use; clear() restarts the count and purge()
 * discards the instance.
 */
#include "View/Core/QVPlaneAction.h"

namespace Quarvel {

namespace {
QVPlaneAction* instance = nullptr;
}

QVPlaneAction* QVPlaneAction::shared() {
    if (!instance) instance = new QVPlaneAction();
    return instance;
}

void QVPlaneAction::purge() {
    delete instance;
    instance = nullptr;
}

void QVPlaneAction::clear() {
    hideCount_ = 0;
}

void QVPlaneAction::hide() {
    ++hideCount_;
}

} // namespace Quarvel
