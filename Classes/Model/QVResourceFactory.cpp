/*
 * Fills a building's own stock in steps of 40 counted ticks and moves it into the base on
 * collection. tick() adds the production, stops the factory when it is full or short of power, and
 * tries reset() when there is room again. collect() takes out what the world accepts and wakes a
 * stopped factory. Production, capacity and the start and stop are virtual, so a derived store can
 * replace them and keep the rest of the cycle.
 */
#include "Model/QVResourceFactory.h"

#include <vector>

#include "Engine/RTSAudio.h"
#include "Engine/IQVBuildingMenu.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVResourceDelta.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVResourceValidation.h"
#include "Game/IQVModeScreens.h"
#include "Model/QVBaseCenter.h"
#include "Model/QVStoreHouse.h"

namespace Quarvel {

namespace {
// A cycle of 0 or less counts as an hour.
constexpr int kDefaultCycle = 3600;
// Production comes in steps of this many counted ticks.
constexpr int kStep = 40;
// The stance of a unit that rests in its building.
constexpr unsigned kStanceResting = 3;
} // namespace

QVResourceFactory::QVResourceFactory(QVData* record) : QVBuilding(record) {
    if (!record) return;
    stored_ = record->getDouble("st");
    producing_ = !record->hasProperty("pr") || record->getInteger("pr") == 1;
}

bool QVResourceFactory::producesNow() {
    return QVModeManager::shared()->isBuildMode() && !QVLoginUser::shared()->isInTutorial();
}

int QVResourceFactory::getElecLimit() const {
    // Indexed by the level itself, while getCapacity() and getProduction() use level - 1: at level
    // 3 this reads entry 3 and they read entry 2.
    return item_ ? item_->get("elecLimit", static_cast<int>(getLevel())) : 0;
}

int QVResourceFactory::getCapacity() {
    return item_ ? item_->get("capacity", static_cast<int>(getLevel()) - 1) : 0;
}

float QVResourceFactory::getProduction(int seconds) {
    if (!item_) return 0;
    const int level = static_cast<int>(getLevel()) - 1;
    const float produce = static_cast<float>(item_->get("produce", level));
    int cycle = item_->get("cycleTime", level);
    if (cycle <= 0) cycle = kDefaultCycle;
    // With produce 900, cycle 3600 and power rate 1, a step of 40 seconds gives 900 x 40 / 3600 =
    // 10; at rate 0.5 it gives 5. Fractions are kept and add up in stored_.
    return produce * static_cast<float>(seconds) * QVGameWorld::shared()->getPowerAddition(2) /
           static_cast<float>(cycle);
}

void QVResourceFactory::setProducing(bool producing) {
    producing_ = producing;
    std::vector<IRTSUnit*> kept;
    RTSUnitManager::shared()->getUnitsByContainer(id_, false, kept);
    for (IRTSUnit* unit : kept) {
        IRTSUnitModel* model = unit->getModel();
        if (!model) continue;
        // Starting wakes just the units at rest; a unit in another stance keeps what it is doing.
        if (producing && model->getStance() == kStanceResting) model->setStance(0);
        if (!producing && model->getStance() != kStanceResting) model->setStance(kStanceResting);
    }
}

void QVResourceFactory::reset() {
    // When power is short nothing changes, so a stopped factory stays stopped and the caller need
    // not check first.
    if (QVGameWorld::shared()->getPowerAddition(2) < static_cast<float>(getElecLimit())) return;
    animating_ = true;
    setProducing(true);
}

void QVResourceFactory::stopAnimation() {
    animating_ = false;
}

void QVResourceFactory::attach() {
    QVBuilding::attach();
    animating_ = true;
}

void QVResourceFactory::tick(float dt) {
    QVBuilding::tick(dt);
    if (!producesNow()) return;
    // The counter starts at 14, so the first step comes after 26 ticks and the next ones 40 apart.
    // It stands still while producesNow() is false.
    if (++productionCounter_ % kStep != 0) return;
    if (!canFunction()) {
        stopAnimation();
        return;
    }
    const double capacity = getCapacity();
    if (producing_) {
        stored_ += getProduction(kStep);
        if (QVGameWorld::shared()->getPowerAddition(2) < static_cast<float>(getElecLimit())) {
            setProducing(false);
        } else if (stored_ >= capacity) {
            // What exceeds the capacity is lost: 995 plus 10 in a store of 1000 leaves 1000.
            stored_ = capacity;
            setProducing(false);
        } else {
            reset();
        }
    }
    // Not an else: a factory stopped just above is looked at in the same step. If power was the
    // cause, reset() refuses on the same test, and later steps retry until the power is back.
    if (!producing_) {
        if (stored_ < capacity) {
            reset();
        } else if (getLife() > static_cast<int>(getMaxLife() * 0.5f)) {
            stopAnimation();
        }
    }
}

int QVResourceFactory::collect() {
    if (stored_ == 0) return 0;
    QVGameWorld* world = QVGameWorld::shared();
    // Whole units are offered: a stock of 12.7 offers 12. If the base accepts 5 of them, 7.7 stay
    // in the factory.
    const int accepted = world->fund(kind_, static_cast<int>(stored_), false, true);
    if (accepted <= 0) {
        RTSAudio::shared()->play("snd_error");
        return 0;
    }
    stored_ -= accepted;
    // Taking stock out makes room, so a factory that stopped because it was full can start again
    // without waiting for its next step.
    if (!producing_) reset();
    if (!collectSound_.empty()) {
        // The sound plays 0.2 seconds later, so the callback holds its own copy of the name and
        // does not read the member.
        const std::string sound = collectSound_;
        QVDelayCall::shared()->delayCall(this, [sound](uint32_t, void*) { RTSAudio::shared()->play(sound); }, 0.2f,
                                         1);
    }
    showBankEffect(accepted, kind_);
    IQVModeScreens::shared()->showMenu(this);
    if (kind_ >= 0 && kind_ < 3) {
        // Relies on the three collect icons following each other in the order of the kinds, 0 to
        // 2.
        setIconVisible(static_cast<BUILDING::STATE_ICON>(BUILDING::STATE_ICON_METAL + kind_), false);
    }
    int amounts[3] = {0, 0, 0};
    if (kind_ >= 0 && kind_ < 3) amounts[kind_] = accepted;
    QVResourceValidation::shared()->addCollectResourceRequest(static_cast<int>(id_), world->getCapacity(kind_),
                                                              amounts[0], amounts[1], amounts[2]);
    setCollectStamp(QVCommUtil::secondNow() + world->getServerTimeOffset());
    resourceDelta_->update(kind_, accepted);
    return accepted;
}

void QVResourceFactory::onClick() {
    const BUILDING::STATE_ICON icon = getStateIcon();
    if (QVEntityManager::shared()->canShowIcon() && icon >= BUILDING::STATE_ICON_METAL &&
        icon <= BUILDING::STATE_ICON_OIL_FULL) {
        QVEntityManager::shared()->deselectAllBuilding();
        // If nothing could be moved, the tap falls through to the ordinary click.
        if (collect() > 0) {
            IQVBuildingMenu::shared()->hideMenu(true);
            return;
        }
    }
    QVBuilding::onClick();
}

void QVResourceFactory::getDescription(std::map<std::string, std::vector<int>>& out) {
    const int level = static_cast<int>(getLevel());
    if (level < 1) return;
    const int maxLevel = getMaxLevel();
    out["output"] = QVBaseCenter::byLevel(item_, "produce", level, maxLevel);
    out["capacity"] = QVStoreHouse::describedCapacity(this, item_, level, maxLevel);
    out["power_label"] = QVBaseCenter::byLevel(item_, "eleccost", level, maxLevel);
}

BUILDING::STATE_ICON QVResourceFactory::getStateIcon() {
    if (QVGameWorld::shared()->getPowerAddition(2) < 1) return BUILDING::STATE_ICON_LOW_POWER;
    return QVBuilding::getStateIcon();
}

} // namespace Quarvel
