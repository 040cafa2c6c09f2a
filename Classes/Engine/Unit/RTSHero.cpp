/*
 * Runs a hero's cycle of going down, counting and coming back. adjustHealth notices the moment
 * life runs out and stores the repair time as a countdown, tick lowers it once per elapsed second,
 * and revive restores the hero when it reaches the end. While it runs, hitTest turns hits away.
 * Deploying and reviving by countdown both ask the battle world to save.
 */
#include "Engine/Unit/RTSHero.h"

#include <algorithm>

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/RTSLegacyConfigUtil.h"

namespace Quarvel {

namespace {
constexpr int kUnitEventEnter = 1;   // RTS_UNIT_EVENT
}

void RTSHero::setModel(IRTSUnitModel* model) {
    RTSUnit::setModel(model);
    // Null when the model is not a hero's; the countdown code checks for that and the hero then
    // acts as a plain unit.
    heroModel_ = dynamic_cast<RTSHeroModel*>(model);
    if (heroModel_) setContainer(static_cast<int>(heroModel_->getContainer()));
}

void RTSHero::setContainer(int container) {
    // An unchanged container returns early, which avoids a second add or remove and a needless
    // save.
    if (!model_ || static_cast<int>(model_->getContainer()) == container) return;
    model_->setContainer(static_cast<unsigned>(container));
    if (container < 1) {
        RTSUnitManager::shared()->removeUnit(this);
    } else {
        RTSUnitManager::shared()->addUnit(this);
    }
    IRTSBattleWorld::shared()->save(false);
}

void RTSHero::revive() {
    if (!model_) return;
    // Whole points only: a maximum of 250.7 gives 250.
    model_->setLife(static_cast<float>(static_cast<int>(model_->getMaxLife())));
    // Back in the battle: a revived hero is alive again, or it could never be hit nor
    // go down again.
    model_->setAlive(true);
    if (heroModel_) heroModel_->setReviveCD(0);
}

bool RTSHero::hitTest(const platform::Vec2& point) {
    if (heroModel_ && static_cast<int>(heroModel_->getReviveCD()) > 0) return false;
    return IRTSUnit::hitTest(point);
}

void RTSHero::tick(float dt) {
    RTSUnit::tick(dt);
    if (!secondElapsed || !heroModel_) return;
    // A countdown of 3 goes 2, 1, 0 over three elapsed seconds, and the hero revives on the third.
    const int r = static_cast<int>(heroModel_->getReviveCD());
    if (r > 0) {
        heroModel_->setReviveCD(static_cast<float>(r - 1));
        if (r == 1) {
            revive();
            IRTSBattleWorld::shared()->save(false);
        }
    }
    const IRTSMoveModel* moveModel = mover_ ? mover_->getModel() : nullptr;
    // Rest pauses while the hero moves; a hero without a mover counts as standing still.
    if (heroModel_->getRestCD() > 0 && !(moveModel && moveModel->moving)) {
        heroModel_->setRestCD(heroModel_->getRestCD() - 1);
    }
}

void RTSHero::attach() {
    if (model_) {
        // Cleared before the enter event is sent, so abilities answering it find no old cooldowns
        // or energy.
        model_->clearUnitEventCD();
        model_->setEnergy(0);
    }
    RTSAbilityFactory::shared()->notifyEvent(kUnitEventEnter, this, nullptr);
}

void RTSHero::adjustHealth(int delta, bool showDebris) {
    const bool wasAlive = model_ && model_->isAlive();
    IRTSUnit::adjustHealth(static_cast<float>(delta), showDebris);
    // Only the step from alive to not alive starts the countdown, so further hits on a downed hero
    // do not restart it.
    if (wasAlive && model_ && !model_->isAlive() && heroModel_) {
        const int repair = RTSLegacyConfigUtil::getRepairTime(model_->getType(), static_cast<int>(model_->getLevel()));
        heroModel_->setReviveCD(static_cast<float>(std::max(repair, 0)));
    }
}

} // namespace Quarvel
