#include "View/UI/QVHeaderUI.h"

namespace Quarvel {

namespace {
QVHeaderUI* instance = nullptr;
}

QVHeaderUI* QVHeaderUI::shared() {
    if (!instance) {
        instance = platform::createAutoreleased<QVHeaderUI>();
        instance->retain();
    }
    return instance;
}

void QVHeaderUI::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVHeaderUI::~QVHeaderUI() {
    if (nodeRes3_) nodeRes3_->release();
}

void QVHeaderUI::setNodeRes3(platform::Node* node) {
    platform::assignRetained(nodeRes3_, node);
}

} // namespace Quarvel
