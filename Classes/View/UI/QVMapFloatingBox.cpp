#include "View/UI/QVMapFloatingBox.h"

#include "Engine/RTSDirector.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVAttack.h"
#include "Game/QVBaseObject.h"
#include "Platform/Scene/Director.h"
#include "View/UI/QVWorldMap.h"

namespace Quarvel {

namespace {
QVMapFloatingBox* instance = nullptr;
}

QVMapFloatingBox* QVMapFloatingBox::shared() {
    if (!instance) {
        instance = new QVMapFloatingBox();
        instance->QVUIElement::init();
    }
    return instance;
}

void QVMapFloatingBox::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVMapFloatingBox::~QVMapFloatingBox() {
    platform::releaseAndNull(record_);
}

void QVMapFloatingBox::init(QVData* record, const platform::Vec2& groundPosition) {
    if (!record) return;
    platform::assignRetained(record_, record);
    groundPosition_ = groundPosition;
    QVWorldMap* map = QVGlobals::shared()->worldMap;
    const platform::Vec2 screen = RTSDirector::getInstance()->convertToUI(
        platform::Vec3(groundPosition.x, 0, groundPosition.y), map ? map->getContainer() : nullptr);
    const float height = platform::Director::shared().getWinSize().height;
    storedPosition_ = platform::Vec2(screen.x, height - screen.y);
}

void QVMapFloatingBox::show() {
    setPosition(storedPosition_);
    setVisible(true);
}

void QVMapFloatingBox::hide() {
    setVisible(false);
}

void QVMapFloatingBox::attack(bool isView) {
    if (!record_) return;
    auto* target = new QVBaseObject(record_);
    QVAttack::shared()->setTarget(target);
    target->release();
    hide();
    QVAttack::shared()->attackViewBase(isView);
}

} // namespace Quarvel
