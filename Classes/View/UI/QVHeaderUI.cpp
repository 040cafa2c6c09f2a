#include "View/UI/QVHeaderUI.h"

#include "Game/QVModeManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/QVUserInfoUI.h"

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
    if (userBoxHit_) userBoxHit_->release();
}

void QVHeaderUI::setNodeRes3(platform::Node* node) {
    platform::assignRetained(nodeRes3_, node);
}

void QVHeaderUI::setUserBoxHit(platform::Node* node) {
    platform::assignRetained(userBoxHit_, node);
}

platform::Rect QVHeaderUI::getHeadBackRect() const {
    return userBoxHit_ ? userBoxHit_->getBoundingBox() : platform::Rect();
}

void QVHeaderUI::onUserBoxClick() {
    if (QVModeManager::shared()->getCurrentModeName() != GAME_MODE_BUILD) return;
    QVUIFacade::closeAllDialogs();
    QVUserInfoUI::share()->openDialog(false);
}

} // namespace Quarvel
