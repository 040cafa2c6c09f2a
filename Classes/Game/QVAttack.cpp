#include "Game/QVAttack.h"

#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVResourceDelta.h"
#include "Game/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVModeManager.h"
#include "Model/QVBuilding.h"

namespace Quarvel {

namespace {
QVAttack* instance = nullptr;
}

QVAttack* QVAttack::shared() {
    if (!instance) instance = new QVAttack();
    return instance;
}

void QVAttack::purge() {
    delete instance;
    instance = nullptr;
}

QVAttack::QVAttack() : resourceDelta_(new QVResourceDelta()) {}

void QVAttack::clear() {
    tickCount_ = 0;
    started_ = false;
    ended_ = false;
    over_ = false;
    resourceDelta_->reset();
    startOnNextTick_ = false;
    deaths_.clear();
}

void QVAttack::logUnitDeath(IRTSUnit* unit) {
    if (!unit || !unit->getModel() || unit->getOwnerPlayer() != RTSGame::shared()->getCurrentPlayer()) return;
    ++deaths_[unit->getModel()->getContainer()];
}

QVAttack::~QVAttack() {
    platform::releaseAndNull(target_);
    platform::releaseAndNull(resourceDelta_);
}

bool QVAttack::attackViewBase(bool isView) {
    ++attackViewBaseCount_;
    lastViewOnly_ = isView;
    if (!target_) return false;
    QVModeManager* modes = QVModeManager::shared();
    if (!modes->isBuildMode()) return false;
    modes->onAttackPlayer(isView ? GAME_MODE_VIEW : GAME_MODE_ATTACK);
    return true;
}

void QVAttack::setTarget(QVBaseObject* target) {
    platform::assignRetained(target_, target);
}

void QVAttack::tick() {
    QVCallLog::note("QVAttack::tick");
    ++tickCount_;
    if (startOnNextTick_) {
        startOnNextTick_ = false;
        started_ = true;
    }
}

bool QVAttack::isWin() const {
    const QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    return centre && !centre->isAlive();
}

int QVAttack::getHonor() const {
    return target_ ? target_->getHonor() : 0;
}

} // namespace Quarvel
