#include "View/UI/QVMenuInfoUI.h"

namespace Quarvel {

namespace {
QVMenuInfoUI* instance = nullptr;
}

QVMenuInfoUI* QVMenuInfoUI::shared() {
    if (!instance) {
        instance = platform::createAutoreleased<QVMenuInfoUI>();
        instance->retain();
    }
    return instance;
}

void QVMenuInfoUI::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

void QVMenuInfoUI::hideMenu(bool) {
    ++hideCount_;
    removeFromParent();
}

} // namespace Quarvel
