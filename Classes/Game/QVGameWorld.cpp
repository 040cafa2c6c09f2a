/*
 * Keeps the numbers of the loaded base and derives most of them from its buildings. A base record
 * enters through setup, update then recomputes capacities, power and level, and charge and fund
 * change the stocks and note recorded changes in a delta that exportData writes into a save.
 * Stocks live in two blocks, own and shown, and the build mode decides which one the resource
 * methods work on. Between two bases clear empties the managers and the own block, after which
 * setup has to fill it again.
 */
#include "Game/QVGameWorld.h"

#include <cmath>

#include "Engine/Effect/QVGiblets.h"
#include "Engine/Effect/RTSDotEffectFactory.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/Effect/RTSOrderTargetEffectFactory.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/SkillState/IRTSSkillState.h"
#include "Engine/SkillState/RTSSkillStateFactory.h"
#include "Engine/Ability/RTSAbilityPassive.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/RTSUpgradeFactory.h"
#include "Engine/Weapon/RTSWeaponFireDot.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVLocalFile.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVResourceDelta.h"
#include "Foundation/QVShakeManager.h"
#include "Engine/QVSounds.h"
#include "Foundation/IQVAcademy.h"
#include "Foundation/IQVMap.h"
#include "Foundation/QVMapManager.h"
#include "Game/IQVMode.h"
#include "Game/IQVStore.h"
#include "Game/IQVUnionModel.h"
#include "Game/QVABTest.h"
#include "Game/QVAccount.h"
#include "Game/QVBuilding.h"
#include "Game/QVBuildingTower.h"
#include "Game/QVEntityManager.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVPlatform.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVReplayManager.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVStats.h"
#include "Game/QVTick.h"
#include "Foundation/IQVUIFacade.h"
#include "Game/IQVModeScreens.h"
#include "Game/QVWorker.h"

namespace Quarvel {

namespace {
QVGameWorld* instance = nullptr;

// Capacities of a base without a base centre.
constexpr int kDefaultCapacity[] = {10000, 10000, 1000, 0};
// The floor also keeps a computed ratio apart from the 0 that setup stores, which update relies on
// to notice a newly loaded base.
constexpr double kMinPowerRatio = 0.01;
constexpr int kMaxLevel = 60;
constexpr float kLevelUpTipDelay = 5;
constexpr int kLevelUpTipStyle = 1002;
constexpr int kRefusalTipStyle = 1003;
// Map units along one side of a grid cell; getMapSize divides by it.
constexpr int kCellSize = 40;
// The towers' power-shortage state: skill state 10 (shot and reload frames slowed).
constexpr int kPowerSkillState = 10;
// 2^63 s: the state never ends.
const float kPowerSkillTime = std::ldexp(1.0f, 63);

bool buildMode() {
    return QVModeManager::shared()->isBuildMode();
}
} // namespace

// Created on first use. After purge the next call builds a new world with default values, so do
// not keep the pointer across a purge.
QVGameWorld* QVGameWorld::shared() {
    if (!instance) instance = new QVGameWorld();
    return instance;
}

void QVGameWorld::purge() {
    platform::releaseAndNull(instance);
}

// The delta exists from construction to destruction, which is why the other methods use it without
// a null test.
QVGameWorld::QVGameWorld() : resourceDelta_(new QVResourceDelta()) {}

QVGameWorld::~QVGameWorld() {
    platform::releaseAndNull(resourceDelta_);
    platform::releaseAndNull(randomNames_);
}

// Returns a reference so that writes reach the real block. The choice is made anew on each call,
// so a reference must not be held across a change of mode.
RESOURCE_DATA_2& QVGameWorld::current() {
    return buildMode() ? own_ : shown_;
}

const RESOURCE_DATA_2& QVGameWorld::current() const {
    return buildMode() ? own_ : shown_;
}

// --- the loaded base ------------------------------------------------------------------

void QVGameWorld::setup(QVData* base) {
    if (!base) return;
    // The power numbers are this base's from its first update on, never those of the base
    // shown before: its towers get the slowdown and its units the power events even when
    // the last base had the same ratio (a replay after its battle, one battle after another).
    powerRatio_ = 0;
    // The ratio of 0 just set lies below the 0.01 floor of setPowerRatio, so the first update must
    // find a difference and refresh the towers.
    powerProduced_ = 0;
    powerUsed_ = 0;
    // No sum of zero or more equals -1, so the first update after loading sends the power event
    // even for a base with neither production nor usage.
    lastNotifiedProduced_ = -1;
    lastNotifiedUsed_ = -1;
    if (QVData* resources = base->getItem("resources")) {
        const char* keys[] = {"r1", "r2", "r3", "r4", "r5"};
        for (int type = 0; type < 5; ++type) {
            const int stock = resources->getInteger(keys[type]);
            *own_.stock(type) = stock < 0 ? 0 : stock;
        }
    }
    baseId_ = base->getInteger("baseid");
    userId_ = base->getInteger("userid");
    playerName_ = base->getString("name");
    // A player without a name is shown by id: user 1234 becomes "1234".
    if (playerName_.empty()) playerName_ = std::to_string(userId_);
    protected_ = base->getUInteger("protected");
    // This level holds only until the next update, which replaces it with the one worked out from
    // basePoints_.
    level_ = base->getInteger("level");
    honor_ = base->getInteger("honor");
    heroHonor_ = base->getInteger("hero_honor");
    basePoints_ = base->getInteger("basepoints");
    IQVUnionModel::shared()->dealDataUnion(base, 0);
}

void QVGameWorld::prepareAttackData(QVData* record) {
    if (record && record->hasProperty("resources")) {
        QVData* resources = record->getItem("resources");
        const char* keys[] = {"r1", "r2", "r3", "r4", "r5"};
        for (int type = 0; type < 5; ++type) *own_.stock(type) = resources->getInteger(keys[type]);
    }
    // Copies the whole block, capacities included, even when the record is null or has no
    // resources. From here the two blocks are separate: later changes to the own stocks do not
    // reach the shown ones.
    shown_ = own_;
}

// --- resources ------------------------------------------------------------------------

int QVGameWorld::getResource(int type) const {
    // Works on a local copy of the block, so the pointer from stock is good only inside this
    // method and the value is read before returning. A null pointer means that the type has no
    // stock.
    RESOURCE_DATA_2 block = current();
    const int* stock = block.stock(type);
    return stock ? *stock : 0;
}

// Sets the stock directly: no capacity limit applies, and the change is not entered in the delta,
// so exportData will not report it.
void QVGameWorld::setResurce(int type, int value) {
    if (int* stock = current().stock(type)) *stock = value;
}

int QVGameWorld::getCapacity(int type) const {
    RESOURCE_DATA_2 block = current();
    const int* capacity = block.capacity(type);
    return capacity ? *capacity : 0;
}

// In build mode the values of types 0 to 3 last only until the next update, which rebuilds the own
// capacities from the buildings.
void QVGameWorld::setCapacity(int type, int value) {
    if (int* capacity = current().capacity(type)) *capacity = value;
}

// The result doubles as the success flag. With a stock of 500, charging 600 answers 0 and takes
// nothing, while charging 200 answers 200 and leaves 300.
int QVGameWorld::charge(int type, int amount, bool checkOnly, bool record) {
    int* stock = current().stock(type);
    if (amount <= 0 || !stock || *stock < amount) return 0;
    // Comes after the tests, so a trial run gives the same answer as the real charge would.
    if (checkOnly) return amount;
    *stock -= amount;
    if (buildMode()) IQVModeScreens::shared()->showResourceChange(static_cast<float>(*stock), -amount, type);
    if (record) {
        // The delta is updated before the save is requested, so a snapshot taken during that save
        // already contains this change.
        resourceDelta_->update(type, -amount);
        if (buildMode()) {
            save(false);
            IQVModeScreens::shared()->update();
        }
    }
    return amount;
}

bool QVGameWorld::chargeEach(int r1, int r2, int r3, int r4, int r5, bool checkOnly) {
    const int amounts[] = {r1, r2, r3, r4, r5};
    // Checks all five before taking any, so a cost of 100 r1 and 50 r2 with only 40 r2 in stock
    // leaves r1 untouched. Zero amounts must be skipped here, because charge answers 0 for them
    // just as it does for a shortfall. A negative amount makes the whole call fail.
    for (int type = 0; type < 5; ++type) {
        if (amounts[type] != 0 && charge(type, amounts[type], true, false) == 0) return false;
    }
    if (!checkOnly) {
        for (int type = 0; type < 5; ++type) charge(type, amounts[type], false, true);
    }
    return true;
}

int QVGameWorld::fund(int type, int amount, bool ignoreCapacity, bool record) {
    // The range test on type comes first because the stock and capacity pointers below are used
    // without a null test.
    if (amount < 1 || type < 0 || type >= 5) return 0;
    RESOURCE_DATA_2& block = current();
    int* stock = block.stock(type);
    if (!ignoreCapacity) {
        // With a capacity of 10000 and a stock of 9900, funding 300 adds and answers 100. A stock
        // at or above its capacity leaves no room and gives 0, so the overflow is never taken
        // away. As update sets r5max to 0, r5 in the own block normally needs ignoreCapacity.
        const int room = *block.capacity(type) - *stock;
        if (room < 1) {
            if (buildMode()) {
                IQVUIFacade::shared()->showTip(QVLanguage::shared()->getMessages("not_enough_room"), kRefusalTipStyle);
            }
            return 0;
        }
        if (amount > room) amount = room;
    }
    *stock += amount;
    if (buildMode()) IQVModeScreens::shared()->showResourceChange(static_cast<float>(*stock), amount, type);
    if (record) {
        resourceDelta_->update(type, amount);
        if (buildMode()) {
            save(false);
            IQVModeScreens::shared()->update();
        }
    }
    return amount;
}

// Each type is funded by itself, with no all-or-nothing rule as in chargeEach: one full stock does
// not stop the others, and the amounts really added are not reported.
void QVGameWorld::fundEach(int r1, int r2, int r3, int r4, int r5, bool ignoreCapacity, bool record) {
    const int amounts[] = {r1, r2, r3, r4, r5};
    for (int type = 0; type < 5; ++type) fund(type, amounts[type], ignoreCapacity, record);
}

void QVGameWorld::calcResourceNeed(QVData* cost, QVData* out) {
    if (!cost || !out) return;
    const char* keys[] = {"r1", "r2", "r3", "r4"};
    int total = 0;
    // Only shortfalls are written. A cost of 500 r1 and 200 r2 against stocks of 300 and 900 gives
    // r1 = 200, no r2 key and a total of 200. Keys already in out are not removed, so pass an
    // empty object.
    for (int type = 0; type < 4; ++type) {
        const int shortfall = cost->getInteger(keys[type]) - getResource(type);
        if (shortfall > 0) {
            out->set(keys[type], shortfall);
            total += shortfall;
        }
    }
    out->set("total", total);
}

// --- power and the level --------------------------------------------------------------

float QVGameWorld::getPowerAddition(int kind) const {
    const float p = static_cast<float>(powerRatio_);
    // The 0.25 keeps the divisor above zero even for a ratio of 0. Full power gives 1, half power
    // 1 / 0.625 = 1.6, and the 0.01 floor about 3.88.
    if (kind == 1) return 1.0f / (0.75f * p + 0.25f);
    if (kind == 2) return p;
    return 1;
}

// A ratio of 1.4 becomes 1 and 0 becomes 0.01. The order of the comparisons matters: a NaN fails
// the first one and so lands on the floor.
void QVGameWorld::setPowerRatio(double ratio) {
    // Also keeps a ratio that is not a number off the base.
    powerRatio_ = ratio >= kMinPowerRatio ? (ratio <= 1.0 ? ratio : 1.0) : kMinPowerRatio;
}

// Also runs when power recovers: at full power the towers are given a state with amount 0, at half
// power one with 0.6.
void QVGameWorld::upDateUnitAttackSpeed() {
    QVEntityManager* entities = QVEntityManager::shared();
    if (entities->getEntities().empty()) return;
    for (const auto& entry : entities->getEntities()) {
        QVBuildingTower* tower = dynamic_cast<QVBuildingTower*>(entry.second);
        if (!tower) continue;
        IRTSSkillState* state = RTSSkillStateFactory::shared()->getSkillState(kPowerSkillState, nullptr);
        // Leaves the whole loop, since the same request would be made for the next tower.
        if (!state) return;
        state->setTime(kPowerSkillTime);
        state->setSkillStateKey("powerSkill");
        state->setProbability(1);
        // The rate the state reads: 0 at full power, about 2.88 at the 0.01 floor.
        state->setSkillStateAmount(0, getPowerAddition(1) - 1);
        tower->addSkillState(state);
    }
}

// Entry i holds the points at which level i + 2 begins. With entries 100 and 300, 50 points give
// level 1, 100 give 2 by the equality case, 150 give 2 and 300 give 3. Without a table the level
// is 1.
int QVGameWorld::levelFromPoints(int points) const {
    QVData* thresholds = QVConfigs::shared()->getUserExpConfig();
    if (!thresholds) return 1;
    int level = 1;
    for (int i = 0;; ++i) {
        level = i + 1;
        const int entry = thresholds->getInteger(i);
        if (points < entry) break;
        if (points == entry) {
            level = i == kMaxLevel - 1 ? kMaxLevel : i + 2;
            break;
        }
        // Stops at index 59 with level 60, so the table is not read past its sixtieth entry; the
        // equality case above is capped at 60 for the same reason.
        if (level > kMaxLevel - 1) break;
    }
    return level;
}

void QVGameWorld::update(QVData* out) {
    QVEntityManager* entities = QVEntityManager::shared();
    const QVBuilding* centre = entities->getBaseCenter();
    // Starts each capacity afresh from the base centre, or from the defaults, so that the storage
    // added in the loop below does not pile up from one update to the next. Levels count from 1
    // and the item's lists from 0, hence the minus 1.
    for (int type = 0; type < 4; ++type) {
        const char* keys[] = {"capacityR1", "capacityR2", "capacityR3", "capacityR4"};
        *own_.capacity(type) = centre && centre->getItem()
                                   ? centre->getItem()->get(keys[type], static_cast<int>(centre->getLevel()) - 1)
                                   : kDefaultCapacity[type];
    }
    own_.r5max = 0;

    const double previousRatio = powerRatio_;
    powerProduced_ = 0;
    powerUsed_ = 0;
    int rates[3] = {0, 0, 0};
    for (const auto& entry : entities->getEntities()) {
        QVBuilding* building = entry.second;
        // Usage is added before the filter below, so getPowerUsage is asked even for buildings
        // that are not placed or still under construction. Rates, storage and produced power count
        // only finished, placed ones.
        powerUsed_ += building->getPowerUsage();
        if (!building->isPlaced() || building->getCountdownBuild() > 0) continue;
        const int type = building->getType();
        const int level = static_cast<int>(building->getLevel());
        if (type == 1 || type == 2 || type == 8) {
            int& rate = rates[type == 1 ? 0 : type == 2 ? 1 : 2];
            // The sum is cut to a whole number after each building: two that yield 10.6 each give
            // 10, then 20, not 21.
            rate = static_cast<int>(static_cast<float>(rate) + building->getProduction(3600));
        } else if (type == 3 || type == 4 || type == 7) {
            // The upgrade factory's value wins; only when it is below 1 does the item's figure for
            // this level apply. The result is added to the centre's share: 10000 plus a storage of
            // 5000 makes 15000.
            int capacity = RTSUpgradeFactory::shared()->getCapacity(building, 0);
            if (capacity < 1 && building->getItem()) capacity = building->getItem()->get("capacity", level - 1);
            if (capacity >= 1) *own_.capacity(type == 3 ? 0 : type == 4 ? 1 : 2) += capacity;
        } else if ((type == 6 || type == 14) && building->isAlive() && !building->isRepairing() && building->getItem()) {
            // A destroyed plant or one under repair produces nothing, so losing it lowers the
            // ratio at the next update.
            powerProduced_ += building->getItem()->get("produce", level - 1);
        }
    }
    // Usage below 1 counts as 1 to avoid dividing by zero. Producing 80 for a usage of 100 gives
    // 0.8.
    setPowerRatio(static_cast<double>(powerProduced_) / (powerUsed_ < 1 ? 1 : powerUsed_));
    if (powerRatio_ != previousRatio) upDateUnitAttackSpeed();
    // Compares the two sums and not the ratio: going from 50 of 100 to 100 of 200 keeps the ratio
    // but still sends the event. The sums are stored before the call, so an update run from within
    // the event does not send it again.
    if (powerProduced_ != lastNotifiedProduced_ || powerUsed_ != lastNotifiedUsed_) {
        lastNotifiedProduced_ = powerProduced_;
        lastNotifiedUsed_ = powerUsed_;
        RTSAbilityPassive::shared()->notifyPowerEvent(powerUsed_, powerProduced_);
    }

    const int level = levelFromPoints(basePoints_);
    QVLoginUser* user = QVLoginUser::shared();
    // The tip appears once per level gained, because setLevel below raises the user's level and
    // the next update no longer finds it lower.
    if (buildMode() && level != 1 && user->getLevel() < level) {
        QVData* tip = new QVData(QVData::DATA_TYPE_OBJECT);
        tip->set("code", 1);
        tip->set("msg", QVLanguage::shared()->getText("level_up_des", "%d", level));
        QVDelayCall::shared()->delayCall(
            tip,
            [tip](uint32_t id, void*) {
                IQVUIFacade::shared()->showTip(tip->getString("msg"), kLevelUpTipStyle);
                QVDelayCall::shared()->stop(id);
            },
            kLevelUpTipDelay, 1);
        // Gives up the creator's reference. The lambda holds only a raw pointer, so from here the
        // tip's lifetime rests with the delayed call.
        tip->release();
        user->setLevel(level);
        IQVModeScreens::shared()->update();
    }
    level_ = level;

    if (!out) return;
    out->set("r1Rate", rates[0]);
    out->set("r2Rate", rates[1]);
    out->set("r3Rate", rates[2]);
    out->set("r4Rate", 0);
    out->set("r5Rate", 0);
    out->set("level", level_);
    QVData* thresholds = QVConfigs::shared()->getUserExpConfig();
    // The bounds of the current level in points: level 5 reads entries 3 and 4, matching
    // levelFromPoints. Level 1 has no entry below it and starts at 0.
    out->set("lower", level_ == 1 || !thresholds ? 0 : thresholds->getInteger(level_ - 2));
    out->set("upper", thresholds ? thresholds->getInteger(level_ - 1) : 0);
    out->set("points", basePoints_);
    // Differs from current() on purpose of display: a replay reports the own block here, while the
    // resource methods use the shown block outside build mode.
    const bool ownShown = buildMode() || QVModeManager::shared()->getCurrentModeName() == GAME_MODE_REPLAY;
    const RESOURCE_DATA_2& block = ownShown ? own_ : shown_;
    out->set("r1", block.r1);
    out->set("r1max", block.r1max);
    out->set("r2", block.r2);
    out->set("r2max", block.r2max);
    out->set("r3", block.r3);
    out->set("r3max", block.r3max);
    out->set("r4", block.r4);
    out->set("r4max", block.r4max);
    // Free credits here; the bought ones apart.
    out->set("credits", user->getFreeCredits());
    out->set("credits2", user->getChargedCredits());
}

void QVGameWorld::exportData(QVData* latest) {
    // Refreshes level_ before it is exported, and runs even when there is nothing to write into.
    update(nullptr);
    if (!latest) return;
    QVData* resources = new QVData(QVData::DATA_TYPE_OBJECT);
    // Changes are exported, not totals: a recorded charge that takes r1 from 300 to 250 appears as
    // -50.
    resources->set("r1", resourceDelta_->getR1());
    resources->set("r2", resourceDelta_->getR2());
    resources->set("r3", resourceDelta_->getR3());
    resources->set("r4", resourceDelta_->getR4());
    resources->set("r5", resourceDelta_->getR5());
    latest->set("resources", resources);
    resources->release();
    latest->set("level", level_);
    latest->set("honor", honor_);
    latest->set("basepoints", basePoints_);
    latest->set("damage", QVEntityManager::shared()->getPercentDamaged());
    latest->set("protected", protected_);
    latest->set("hero_honor", heroHonor_);
}

void QVGameWorld::render(QVData* login) {
    if (!login) return;
    IQVGameLayer* layer = IQVGameLayer::shared();
    // The layer is set up only while the world has not been rendered; this method reads the flag
    // but does not set it.
    if (!rendered_ && layer) layer->setup();
    QVReplayManager::shared()->setReplayId(login->getInteger("replayid"));
    QVABTest::shared()->setup(login->getItem("ui_btns"));
    QVStats::shared()->reportLogin();
    // Asked before the user's setup below, so it reflects the state from before this login was
    // applied.
    if (QVLoginUser::shared()->isBorn()) QVStats::shared()->reportEvent("user", "%s%d", "reg", 0);
    QVLoginUser::shared()->setup(login);
    IQVMode* mode = QVModeManager::shared()->getCurrentMode();
    // Needs a current mode. The old content is cleared before onBaseLoaded brings in the new base,
    // and the account is set up in between.
    mode->clear();
    QVAccount::shared()->setup(login->getItem("account"));
    mode->onBaseLoaded(login);
    QVPlatform::shared()->setup();
    QVAccount::shared()->check();
}

void QVGameWorld::hide() {
    hideBuildings();
    IQVModeScreens::shared()->clear();
}

void QVGameWorld::hideBuildings() {
    // The buildings leave the scene but stay listed in the entity manager, so dettach must not
    // remove entries from the container being walked.
    for (const auto& entry : QVEntityManager::shared()->getEntities()) entry.second->dettach();
}

// --- names and the map ----------------------------------------------------------------

std::string QVGameWorld::getRandomName() {
    std::string language = "en";
    if (QVGlobals::isWQ001()) language = QVDevice::getLanguage();
    std::string file = "config/name_en_US.json";
    if (language == "zh-CN") file = "config/name_zh_CN.json";
    else if (language == "zh-TW") file = "config/name_zh_TW.json";
    // Reads the file again only when the language's file has changed. After a failed read or
    // decode no list is held, so the next call tries again.
    if (!randomNames_ || randomNamesFile_ != file) {
        platform::releaseAndNull(randomNames_);
        std::string text;
        if (!QVLocalFile::shared()->readAllText(file, text)) return "";
        randomNames_ = QVJson::decode(text);
        if (!randomNames_) return "";
        randomNamesFile_ = file;
    }
    QVRandom* random = QVGlobals::shared()->random;
    // An element of the list "i" of the group; a missing or empty list gives nothing.
    auto pick = [&](const char* group) -> std::string {
        QVData* list = randomNames_->getItem(group) ? randomNames_->getItem(group)->getItem("i") : nullptr;
        // Drawn before the list is checked, so a missing or empty list uses up as many random
        // numbers as a full one.
        const double fraction = random->nextDouble();
        if (!list || !list->isArray() || list->count() == 0) return "";
        // Truncation turns the fraction into an index: 0.5 with 7 names gives 3.
        const int index = static_cast<int>(fraction * list->count());
        QVData* element = list->getItem(index);
        return element ? element->getString("l") : "";
    };
    const std::string first = pick("fname");
    // An odd draw takes the second part from "femalename", an even one from "malename". The order
    // of the three draws decides which name a given random sequence produces.
    const int draw = random->nextInt(0, 10);
    const std::string second = pick(draw % 2 == 1 ? "femalename" : "malename");
    const bool english = file == "config/name_en_US.json";
    return english ? first + " " + second : first + second;
}

platform::Size QVGameWorld::getMapSize() const {
    IQVMap* map = QVMapManager::shared()->currentMap();
    // Without a current map the size is 0 by 0; a map 4000 units wide counts as 100 cells.
    if (!map) return platform::Size(0, 0);
    return platform::Size(static_cast<float>(map->getMapWidth() / kCellSize),
                          static_cast<float>(map->getMapHeight() / kCellSize));
}

// --- clearing -------------------------------------------------------------------------

void QVGameWorld::clear() {
    QVEntityManager* entities = QVEntityManager::shared();
    entities->getWorker()->cancel();
    RTSDotEffectFactory::shared()->clear();
    RTSOrderTargetEffectFactory::shared()->clear();
    RTSWeaponFireDot::shared()->clear();
    QVShakeManager::shared()->clear();
    // Recorded changes that have not been saved are lost here, so any save that needs them has to
    // come first.
    resourceDelta_->reset();
    // Drops the waiting delayed calls, so a level-up tip of the old base does not appear over the
    // next one.
    QVDelayCall::shared()->clear();
    QVInputManager::shared()->resetMode();
    IQVModeScreens::shared()->clear();
    IQVAcademy::shared()->clear();
    QVModeManager::shared()->clear();
    RTSPathing::shared()->clear();
    RTSUnitManager::shared()->clear();
    RTSEffects::shared()->clear();
    QVGiblets::shared()->clear();
    QVTick::shared()->clear();
    IQVStore::shared()->clear();
    // The entities go after the mode, pathing, units and effects, which therefore still find the
    // list filled while they are being emptied.
    entities->clear();
    if (IQVGameLayer* layer = IQVGameLayer::shared()) layer->clear();
    QVSounds::shared()->clear();
    // The game stays paused when this returns; whoever loads the next base has to resume it.
    QVGlobals::shared()->paused = true;
    QVPreSaveRequest::shared()->clear();
    QVResourceValidation::shared()->clear();
    // The next base brings its own stocks and shield; nothing of this one may show
    // through until it has loaded. The shown block stays: a visit or a battle keeps the
    // attacker's stocks there, taken from the own base before it was emptied.
    own_ = RESOURCE_DATA_2();
    // Ids, name, honour, points and level are not reset here and keep their old values until setup
    // reads the next record.
    protected_ = 0;
}

} // namespace Quarvel
