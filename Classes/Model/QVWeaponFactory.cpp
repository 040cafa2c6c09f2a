/*
 * Runs unit training in a building: payment, a one-type queue, the countdown, delivery, cancelling
 * and finishing at once. A paid unit joins the queue, a tick moves it into production when nothing
 * is being made, and later ticks count it down until it is delivered as a battle unit. Training
 * types are held as unit type x 100 + level and divided again to look up items. remainingTotal_
 * runs down beside the countdown for the badge, while total_ keeps the full span for its bar.
 */
#include "Model/QVWeaponFactory.h"

#include <algorithm>
#include <cmath>

#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/ENTITY_DATA.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVResourceValidation.h"
#include "Game/IQVModeScreens.h"
#include "Model/QVAcademy.h"

namespace Quarvel {

namespace {
constexpr int kFirstTrainingType = 30000;
constexpr int kLastUnitType = 29999;

bool isBuildMode() {
    return QVModeManager::shared()->isBuildMode();
}
} // namespace

QVWeaponFactory::QVWeaponFactory(QVData* record) : QVBuilding(record) {
    if (!record) return;
    productionCountdown_ = static_cast<int>(record->getUInteger("rCP"));
    const int inProduction = record->getInteger("rIP");
    if (inProduction != 0) unitInProduction_ = getTrainingType(inProduction);
    remainingTotal_ = productionCountdown_;
    QVData* saved = record->getItem("mq");
    for (int i = 0; saved && saved->isArray() && i < saved->count(); ++i) {
        QVData* pair = saved->getItem(i);
        if (!pair || !pair->isArray() || pair->count() < 2) continue;
        // A saved plain unit type gets its present research level here, while a saved training
        // type such as 30104 keeps its level 4.
        const int type = getTrainingType(pair->getInteger(0));
        const int count = pair->getInteger(1);
        joinQueue(type, count);
        remainingTotal_ += productionTime(type / 100, type % 100) * count;
    }
    // The full span is not read from the record, so after loading the bar measures from the time
    // left at that moment.
    total_ = remainingTotal_;
}

void QVWeaponFactory::joinQueue(int type, int count) {
    if (queue_.empty()) {
        queue_.push_back(TRAINING_UNITS{type, count});
    } else {
        // The factory holds one type: units already queued become the new type.
        queue_.front().type = type;
        queue_.front().count += count;
    }
}

// With research level 4, unit type 301 becomes 30104, which is above 29999, so a second call
// returns it as it is.
int QVWeaponFactory::getTrainingType(int type) {
    if (type >= 1 && type <= kLastUnitType) return type * 100 + QVAcademy::shared()->getLevel(type, false);
    return type;
}

// The sixth cost entry is the time; an unknown unit type takes 0 seconds.
int QVWeaponFactory::productionTime(int unitType, int level) {
    QVItem* item = QVConfigs::shared()->getItem(unitType);
    if (!item) return 0;
    int cost[6] = {0, 0, 0, 0, 0, 0};
    item->getUnitProduceCost(cost, level);
    return cost[5];
}

bool QVWeaponFactory::addQueue(QVItem* item) {
    if (!item) return false;
    int cost[6] = {0, 0, 0, 0, 0, 0};
    item->getUnitProduceCost(cost, 0);
    QVGameWorld* world = QVGameWorld::shared();
    // A refusal leaves here before the queue or totals change; the charge with false follows only
    // once the unit has joined.
    if (!world->chargeEach(cost[0], cost[1], cost[2], cost[3], cost[4], true)) return false;
    joinQueue(getTrainingType(item->id), 1);
    world->chargeEach(cost[0], cost[1], cost[2], cost[3], cost[4], false);
    remainingTotal_ += cost[5];
    total_ += cost[5];
    return true;
}

// Replaces the count where joinQueue adds to it: setting 5 over a queue of 3 leaves 5, and the
// totals stay as they were.
void QVWeaponFactory::addQueue(QVItem* item, int count, int level) {
    if (!item) return;
    const int type = item->id * 100 + level;
    if (queue_.empty()) {
        queue_.push_back(TRAINING_UNITS{type, count});
    } else {
        queue_.front().type = type;
        queue_.front().count = count;
    }
}

void QVWeaponFactory::tick(float dt) {
    QVBuilding::tick(dt);
    // An upgrade does not stop training; damage and construction do.
    const bool functioning = model_ && getLife() >= static_cast<int>(getMaxLife() * 0.5f) && countdownBuild_ < 1;
    if (!functioning || !isBuildMode()) return;
    if (productionCountdown_ > 0) {
        --productionCountdown_;
        --remainingTotal_;
    }
    // Also true for an idle factory, so a fresh queue starts here. With a countdown of 1, one tick
    // delivers the unit and starts the next.
    if (productionCountdown_ < 1) {
        if (unitInProduction_ != 0) produced(unitInProduction_, 0);
        // setTrainingItem returns at once unless both fields are zero, so they are cleared before
        // the call.
        unitInProduction_ = 0;
        productionCountdown_ = 0;
        setTrainingItem();
    }
    update(0, nullptr);
}

void QVWeaponFactory::setTrainingItem() {
    if (unitInProduction_ != 0 || productionCountdown_ != 0 || queue_.empty()) return;
    TRAINING_UNITS& entry = queue_.front();
    // Copied first, since erasing the entry leaves the reference dangling.
    const int type = entry.type;
    if (entry.count >= 2) {
        --entry.count;
    } else {
        queue_.erase(queue_.begin());
    }
    unitInProduction_ = type;
    productionCountdown_ = productionTime(type / 100, 0);
    setCollectStamp(QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset());
}

IRTSUnit* QVWeaponFactory::produced(int type, int id) {
    // Accepts both forms: 30104 becomes 301, while 301 passes unchanged.
    if (type > kFirstTrainingType) type /= 100;
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("t", type);
    record->set("id", id);
    RTSUnit* unit = RTSUnitFactory::shared()->create(RTSGame::shared()->getCurrentPlayer(), record, true, 0, 0);
    record->release();
    QVGameWorld::shared()->save(false);
    IQVModeScreens::shared()->update();
    if (!unit) return nullptr;
    if (unit->getModel()) unit->getModel()->setContainer(id_);
    onProduced(unit);
    return unit;
}

void QVWeaponFactory::clearTraining() {
    unitInProduction_ = 0;
    productionCountdown_ = 0;
    remainingTotal_ = 0;
    total_ = 0;
    queue_.clear();
}

// The whole count is priced at a single type and level, the queue's if it has an entry, otherwise
// that of the unit in production. One unit in production and 3 queued refund 4 times the cost.
void QVWeaponFactory::stop() {
    int count = unitInProduction_ != 0 ? 1 : 0;
    int type = unitInProduction_;
    if (!queue_.empty()) {
        count += queue_.front().count;
        type = queue_.front().type;
    }
    QVItem* item = type > 0 ? QVConfigs::shared()->getItem(type / 100) : nullptr;
    if (count > 0 && type > 0 && item) {
        int cost[6] = {0, 0, 0, 0, 0, 0};
        item->getUnitProduceCost(cost, type % 100);
        QVGameWorld::shared()->fundEach(count * cost[0], count * cost[1], count * cost[2], 0, 0, true, true);
        // Reports the same amounts that were just refunded, so the two calls have to change
        // together.
        QVResourceValidation::shared()->addCancelUnitsProduceRequest(type / 100, type % 100, count, count * cost[0],
                                                                     count * cost[1], count * cost[2]);
    }
    clearTraining();
    update(0, nullptr);
}

void QVWeaponFactory::instantProduce() {
    QVDevice::cancelNotify("Nuvaro_Notify_Unit_Training_" + std::to_string(type_));
    if (unitInProduction_ != 0) produced(unitInProduction_, 0);
    // The queue is emptied before the units come, so that each delivery sees the
    // factory idle.
    std::vector<TRAINING_UNITS> queue;
    queue.swap(queue_);
    clearTraining();
    for (const TRAINING_UNITS& entry : queue) {
        for (int i = 0; i < entry.count; ++i) produced(entry.type / 100, 0);
    }
    update(0, nullptr);
}

// Computed from the queue rather than read from remainingTotal_: a countdown of 20 with 3 queued
// units of 60 seconds gives 200.
int QVWeaponFactory::getRemainingQueueTime() const {
    int seconds = unitInProduction_ != 0 ? productionCountdown_ : 0;
    for (const TRAINING_UNITS& entry : queue_) seconds += productionTime(entry.type / 100, 0) * entry.count;
    return seconds;
}

int QVWeaponFactory::getQueuedUnitCount() const {
    int count = unitInProduction_ != 0 ? 1 : 0;
    for (const TRAINING_UNITS& entry : queue_) count += entry.count;
    return count;
}

int QVWeaponFactory::costToFinishQueue() const {
    return static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(getRemainingQueueTime()), 0));
}

void QVWeaponFactory::exportData(ENTITY_DATA& record) {
    QVBuilding::exportData(record);
    record.rCP = std::max(0, productionCountdown_);
    record.rIP = unitInProduction_;
    record.mq.clear();
    // Entries are flattened to type, then count: 3 units of 30104 are written as 30104, 3.
    for (const TRAINING_UNITS& entry : queue_) {
        record.mq.push_back(entry.type);
        record.mq.push_back(entry.count);
    }
}

void QVWeaponFactory::upgradeCheck(QVData*& result) const {
    // Only a running countdown blocks the upgrade here, and the early return skips the base check
    // so this message stands.
    if (result && productionCountdown_ > 0) {
        result->set("error", true);
        result->set("errorMsg", QVLanguage::shared()->getGame("base_upper_not_allow_when_training"));
        return;
    }
    QVBuilding::upgradeCheck(result);
}

BUILDING::STATE_ICON QVWeaponFactory::getStateIcon() {
    if (!isBuildMode()) return BUILDING::STATE_ICON_NONE;
    return QVBuilding::getStateIcon();
}

void QVWeaponFactory::update(unsigned id, void* user) {
    QVBuilding::update(id, user);
    // The badge covers the whole queue, not just the current unit, and an update outside build
    // mode removes it.
    badgeShown_ = isBuildMode() && unitInProduction_ != 0 && remainingTotal_ > 0;
    badgeText_ = badgeShown_ ? QVCommUtil::getClockTimeString2(remainingTotal_, 3) : std::string();
    if (badgeShown_) showTrainingBadge(unitInProduction_ / 100, remainingTotal_, total_);
    else removeTrainingIcon();
}

} // namespace Quarvel
