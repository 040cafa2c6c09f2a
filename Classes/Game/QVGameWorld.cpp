#include "Game/QVGameWorld.h"

#include "Foundation/QVLanguage.h"
#include "Foundation/QVResourceDelta.h"
#include "Game/QVModeManager.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVUIManager.h"

namespace Quarvel {

namespace {
QVGameWorld* instance = nullptr;
}

QVGameWorld* QVGameWorld::shared() {
    if (!instance) instance = new QVGameWorld();
    return instance;
}

void QVGameWorld::purge() {
    delete instance;
    instance = nullptr;
}

QVGameWorld::QVGameWorld() : resourceDelta_(new QVResourceDelta()) {}

QVGameWorld::~QVGameWorld() {
    platform::releaseAndNull(resourceDelta_);
}

void QVGameWorld::clear() {
    serverTimeOffset_ = 0;
    for (int& stock : resources_) stock = 0;
    for (int& capacity : capacities_) capacity = 0;
    protected_ = 0;
    resourceDelta_->reset();
    QVPreSaveRequest::shared()->clear();
    QVResourceValidation::shared()->clear();
}

int QVGameWorld::getResource(int type) const {
    return type >= 0 && type < 5 ? resources_[type] : 0;
}

void QVGameWorld::setResurce(int type, int value) {
    if (type >= 0 && type < 5) resources_[type] = value;
}

int QVGameWorld::getCapacity(int type) const {
    return type >= 0 && type < 5 ? capacities_[type] : 0;
}

void QVGameWorld::setCapacity(int type, int value) {
    if (type >= 0 && type < 5) capacities_[type] = value;
}

int QVGameWorld::fund(int type, int amount, bool ignoreCapacity, bool record) {
    if (amount < 1 || type < 0 || type >= 5) return 0;
    const bool buildMode = QVModeManager::shared()->isBuildMode();
    if (!ignoreCapacity) {
        const int room = capacities_[type] - resources_[type];
        if (room < 1) {
            if (buildMode) QVUIManager::shared()->showTip(QVLanguage::shared()->getMessages("not_enough_room"), 1003);
            return 0;
        }
        if (amount > room) amount = room;
    }
    resources_[type] += amount;
    if (record) {
        resourceDelta_->update(type, amount);
        if (buildMode) {
            save(false);
            QVUIManager::shared()->update();
        }
    }
    return amount;
}

} // namespace Quarvel
