/*
 * Runs the timed research that raises a unit type's level, from the permission check to the
 * finished level. upgradeCheck() explains a refusal, upgrade() charges the price and puts the
 * duration into playerTable_, tick() counts it down and hands over to upgraded(), and cancel()
 * refunds half. An entry whose time is above zero is the running research; setState() merely
 * mirrors that to the building. setup() and the exports translate between the table and saved
 * data. prepareAttackData() moves the player table into battleTable_, after which the player side
 * stays empty until setup() fills it again.
 */
#include "Model/QVAcademy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Engine/Effect/QVEffects.h"
#include "Engine/RTSAudio.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVBuilding.h"
#include "Game/QVGameCenterModel.h"
#include "Model/QVTrainingCamp.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
QVAcademy* instance = nullptr;

// Every player has these at level 1 from the start: the first infantry and the mines.
const int kStartingTypes[] = {302, 50, 51};
constexpr int kMineNormal = 50;
constexpr int kMineHighExplosive = 51;
// A research longer than this gets a local notification when it ends.
constexpr int kNotifyAfterSeconds = 900;
constexpr int kNotifyDelay = 5;
constexpr int kUnitNameOffset = 300;
constexpr int kCompletedTipStyle = 1000;
// The resource kind of experience points and the sparkle of a finished research.
constexpr int kExperienceEffect = 8;
constexpr int kCompletedSparkle = 732;

bool isStartingType(int type) {
    return std::find(std::begin(kStartingTypes), std::end(kStartingTypes), type) != std::end(kStartingTypes);
}

// Sending and cancelling share this key, so upgraded() and cancel() withdraw the notification that
// upgrade() scheduled for the same type.
std::string notifyKey(int type) {
    return "Nuvaro_Notify_Academy_" + std::to_string(type);
}

// The user id keeps the texts of two accounts on one device apart. upgrade() stores the text under
// this key; cancel() and, in build mode, upgraded() blank it.
std::string techContentKey() {
    return "techcontent_" + std::to_string(QVLoginUser::shared()->getUserId());
}

// The offset is taken off the type to form the key: 302 - 300 gives "unit2_name".
std::string unitName(int type) {
    return QVLanguage::shared()->getUnits("unit" + std::to_string(type - kUnitNameOffset) + "_name");
}

// "upgrade_complete" with the unit's name and the level reached.
std::string completedText(int type, int level) {
    QVData* values = new QVData(QVData::DATA_TYPE_OBJECT);
    values->set("v1", unitName(type));
    values->set("v2", level);
    std::string text = QVLanguage::shared()->getGame("upgrade_complete", values);
    values->release();
    return text;
}

// Looked up anew on each call and not kept, so callers test the result for null before using it.
QVBuilding* technologyCenter() {
    return QVEntityManager::shared()->getTechnologyCenter();
}
} // namespace

QVAcademy* QVAcademy::shared() {
    if (!instance) instance = new QVAcademy();
    return instance;
}

void QVAcademy::purge() {
    // The pointer is nulled as well, so the next shared() builds a new academy with empty tables.
    platform::releaseAndNull(instance);
}

void QVAcademy::clear() {
    tickCount_ = 0;
    // This drops the starting types too: getLevel() gives 0 for them until setup() has run again.
    playerTable_.clear();
    // The battle table stays: an attack prepares it before the world is emptied for the
    // attacked base (and a replay for the replayed one), and its army is spawned from it.
    startStamp_ = 0;
    saveDirty_ = false;
}

// --- the table and the base record ---------------------------------------------------

void QVAcademy::setup(QVData* record) {
    // Done before the record is examined, so a null or non-object record still leaves the starting
    // types at level 1. Types that already have an entry keep it, including a running research.
    for (int type : kStartingTypes) {
        if (!playerTable_.count(type)) playerTable_[type] = ACADEMY_ITEM_DATA{1, 0};
    }
    if (!record || record->getType() != QVData::DATA_TYPE_OBJECT) return;
    std::vector<std::string> keys;
    record->getKeys(keys);
    // The keys sort as text, so "302" comes before "50"; this fixes the order of the calls below
    // and has no effect on the table.
    std::sort(keys.begin(), keys.end());
    QVGameCenterModel* gameCenter = QVGameCenterModel::shared();
    for (const std::string& key : keys) {
        QVData* entry = record->getItem(key.c_str());
        if (!entry) continue;
        const int type = std::atoi(key.c_str());
        int level = entry->getInteger("l");
        const int maxLevel = QVConfigs::shared()->getUnitMaxLevel(type);
        // A type the tables give no levels keeps what the server sent.
        if (maxLevel > 0) level = std::min(level, maxLevel);
        // Replaces the level 1 a starting type received above, and creates the entry for a type
        // not yet in the table.
        ACADEMY_ITEM_DATA& data = playerTable_[type];
        data.level = level;
        data.time = entry->getInteger("t");
        gameCenter->recordUnitLevel(type, level);
    }
    gameCenter->reportUnitTechnologyAchievement();
}

void QVAcademy::exportData(QVData* record) const {
    if (!record) return;
    QVData* academy = new QVData(QVData::DATA_TYPE_OBJECT);
    for (const auto& entry : playerTable_) {
        const ACADEMY_ITEM_DATA& data = entry.second;
        // A type in its first research has level 0 but time left, so it passes this test and is
        // written with "t" alone.
        if (data.level <= 0 && data.time <= 0) continue;
        // Everybody has the starting types at level 1; only their running research counts.
        if (isStartingType(entry.first) && data.level == 1 && data.time <= 0) continue;
        QVData* item = new QVData(QVData::DATA_TYPE_OBJECT);
        if (data.level > 0) item->set("l", data.level);
        if (data.time > 0) item->set("t", data.time);
        academy->set(std::to_string(entry.first).c_str(), item);
        item->release();
    }
    // Without entries the key is removed, so that an "academy" left in the record from an earlier
    // export does not survive.
    if (academy->count() > 0) {
        record->set("academy", academy);
    } else {
        record->removeItem("academy");
    }
    academy->release();
}

void QVAcademy::exportData(std::vector<int>& list, bool battle) const {
    for (const auto& entry : battle ? battleTable_ : playerTable_) {
        // Unlike the record export, this leaves out a type still in its first research, as its
        // level is 0. Type 302 at level 3 with nothing running adds 302, 3, 0.
        if (entry.second.level < 1) continue;
        list.push_back(entry.first);
        list.push_back(entry.second.level);
        list.push_back(entry.second.time);
    }
}

void QVAcademy::diff(QVData* record) {
    // A stamp of 0 means no start is waiting to be reported. saveDirty_ remembers that the stamp
    // went into a delta.
    if (!record || startStamp_ <= 0) return;
    record->set("bu", startStamp_);
    saveDirty_ = true;
}

void QVAcademy::clearSaveStatus() {
    // The stamp is dropped only if diff() has written it; otherwise it waits for the next delta.
    if (saveDirty_) startStamp_ = 0;
    saveDirty_ = false;
}

void QVAcademy::prepareAttackData(QVData* record) {
    if (record && record->hasProperty("academy")) {
        // The attacker's research is the record's alone (a replay's is the recorded one),
        // nothing of the base shown before it.
        playerTable_.clear();
        // setup() also restores the starting types, which the record export omits while they are
        // idle at level 1.
        setup(record->getItem("academy"));
    }
    // The copy must come before the clear. Because the player table ends up empty, a second call
    // without an "academy" record would empty the battle table too.
    battleTable_ = playerTable_;
    playerTable_.clear();
}

int QVAcademy::getLevel(int type, bool battle) const {
    const Table& table = battle ? battleTable_ : playerTable_;
    auto it = table.find(type);
    return it == table.end() ? 0 : it->second.level;
}

// A type without an entry gets one with time 0; an existing entry keeps its remaining time.
void QVAcademy::setLevel(int type, int level, bool battle) {
    (battle ? battleTable_ : playerTable_)[type].level = level;
}

// --- research -------------------------------------------------------------------------

QVItem* QVAcademy::getUpgradingUnit() const {
    // upgrade() refuses to start a second research, so the first entry with time left is taken as
    // the running one.
    for (const auto& entry : playerTable_) {
        if (entry.second.time > 0) return QVConfigs::shared()->getItem(entry.first);
    }
    return nullptr;
}

int QVAcademy::getTime(int type) const {
    auto it = playerTable_.find(type);
    return it == playerTable_.end() ? 0 : std::max(0, it->second.time);
}

int QVAcademy::getTotalTime(int type) const {
    if (!playerTable_.count(type)) return 0;
    QVItem* item = QVConfigs::shared()->getItem(type);
    if (!item) return 0;
    // Slots 0 to 4 of the cost array are resource amounts and slot 5 is the duration in seconds.
    int cost[6];
    item->getUnitUpgradeCost(cost);
    return cost[5];
}

// The tests run in a fixed order and the first failure decides "error": 1 busy, 2 base level, 3
// centre level, 4 resources. Nothing is charged or started here. upgrade() does not test the
// building levels itself, so a caller has to ask here first.
void QVAcademy::upgradeCheck(QVItem* item, QVData* result, bool checkBusy) {
    if (!item || !result) return;
    QVEntityManager* entities = QVEntityManager::shared();
    QVBuilding* centre = technologyCenter();
    QVBuilding* baseCenter = entities->getBaseCenter();
    QVLanguage* language = QVLanguage::shared();
    if (!centre || !baseCenter) {
        result->set("error", true);
        return;
    }
    QVData* values = new QVData(QVData::DATA_TYPE_OBJECT);
    const std::string centreName = language->getBuildings("building" + std::to_string(centre->getType()) + "_name");
    if (checkBusy && isResearching()) {
        values->set("v1", centreName);
        result->set("error", 1);
        result->set("errorMsg", language->getGame("unlock_is_busy_tip", values));
        values->release();
        return;
    }
    const int requires = item->requires;
    if (requires > 0 && static_cast<int>(baseCenter->getLevel()) < requires) {
        values->set("v1", requires);
        result->set("error", 2);
        result->set("errorMsg", language->getGame("enable_unlock_txt2", values));
        values->release();
        return;
    }
    const int centreLevel = static_cast<int>(centre->getLevel());
    // The centre level the next research needs, read at the current research level (the
    // last entry beyond the list).
    const std::vector<int>& levels = item->upgradeAcademyLevel;
    // With levels {1, 2, 4}, research level 1 reads index 1 and needs centre level 2, while
    // research level 5 is held at index 2 and needs 4. An empty list gives index -1, which the
    // next line never uses because it then requires 0.
    const int index = std::min(getLevel(item->id, false), static_cast<int>(levels.size()) - 1);
    const int required = levels.empty() ? 0 : levels[std::max(0, index)];
    // A centre of level 0 is refused even when the list requires nothing.
    if (centreLevel == 0 || centreLevel < required) {
        values->set("v1", centreName);
        values->set("v2", required);
        result->set("error", 3);
        result->set("errorMsg", language->getGame("lbl_techcenter", values));
        values->release();
        return;
    }
    values->release();
    int cost[6];
    item->getUnitUpgradeCost(cost);
    QVData* price = new QVData(QVData::DATA_TYPE_OBJECT);
    const char* keys[] = {"r1", "r2", "r3", "r4", "r5"};
    for (int i = 0; i < 5; ++i) price->set(keys[i], cost[i]);
    QVData* missing = new QVData(QVData::DATA_TYPE_OBJECT);
    // The shortfall is collected in missing; a total above zero refuses the research and hands the
    // same record to the caller under "resource".
    QVGameWorld::shared()->calcResourceNeed(price, missing);
    if (missing->getInteger("total") > 0) {
        result->set("error", 4);
        result->set("errorMsg", language->getGame("need_resources_title"));
        result->set("resource", missing);
    } else {
        result->set("error", 0);
    }
    missing->release();
    price->release();
}

// The tests that can refuse come first and the charge is the last of them, so a false result
// leaves the table, the stamp and the notification as they were.
bool QVAcademy::upgrade(QVItem* item) {
    if (!item || isResearching()) return false;
    const int type = item->id;
    const int level = getLevel(type, false);
    if (level >= QVConfigs::shared()->getUnitMaxLevel(type)) return false;
    int cost[6];
    item->getUnitUpgradeCost(cost);
    QVGameWorld* world = QVGameWorld::shared();
    // A research the player cannot pay does not start for free.
    if (!world->chargeEach(cost[0], cost[1], cost[2], 0, 0, false)) return false;
    QVResourceValidation::shared()->addAcademyUpgradeRequest(type, cost[0], cost[1], cost[2]);

    // For a type without an entry this creates one at level 0. The level itself rises only in
    // upgraded().
    playerTable_[type].time = cost[5];
    setState(0, true);
    // The limit is exclusive: 900 seconds gets no notification, and 1200 seconds gets one after
    // 1205.
    if (cost[5] > kNotifyAfterSeconds) {
        std::string body = QVLanguage::shared()->getGame("academy_upgraded_body");
        const std::string name = unitName(type);
        const size_t at = body.find("%s");
        if (at != std::string::npos) body.replace(at, 2, name);
        QVDevice::sendNotify(notifyKey(type), body, cost[5] + kNotifyDelay,
                             QVLanguage::shared()->getGame("academy_upgraded_tittle").c_str(), nullptr);
    }
    // Set before save(), so that diff() can report this start as "bu".
    startStamp_ = QVModeManager::serverTime();
    world->save(false);
    // The level has not risen yet, hence level + 1 in the text. Going from 3 to 4, the text names
    // 4 while XpGain is read at 3, the same index upgraded() reaches afterwards as level - 1.
    QVStorage::shared()->setValue(techContentKey(), completedText(type, level + 1));
    QVStorage::shared()->setValue("techexp", std::to_string(item->get("XpGain", level)));
    return true;
}

// One call takes off one second whatever the argument says, so the caller has to keep to one call
// a second.
void QVAcademy::tick(float) {
    QVCallLog::note("QVAcademy::tick");
    ++tickCount_;
    for (auto& entry : playerTable_) {
        if (entry.second.time <= 0) continue;
        QVItem* item = QVConfigs::shared()->getItem(entry.first);
        QVBuilding* centre = technologyCenter();
        // While the centre is missing or cannot function, the remaining time stands still.
        if (!item || !centre || !centre->canFunction()) continue;
        entry.second.time -= 1;
        // The research is over: upgraded() changes the table, so the walk ends here.
        if (entry.second.time <= 0) {
            upgraded(item);
            return;
        }
    }
}

void QVAcademy::upgraded(QVItem* item) {
    if (!item) return;
    const int type = item->id;
    QVDevice::cancelNotify(notifyKey(type));
    auto it = playerTable_.find(type);
    // No running research is required here: a type without an entry starts at 0 and ends at level
    // 1.
    if (it == playerTable_.end()) it = playerTable_.emplace(type, ACADEMY_ITEM_DATA{0, 0}).first;
    it->second.time = 0;
    it->second.level += 1;
    const int level = it->second.level;
    setState(0, false);
    // The experience, the tip and the blanking of the stored text happen in build mode alone. In
    // another mode the level still rises and the text stays in storage.
    if (QVModeManager::shared()->isBuildMode()) {
        const int xp = item->get("XpGain", level - 1);
        QVGameWorld::shared()->addPoints(static_cast<float>(xp));
        IQVUIFacade::shared()->addScrollTip(completedText(type, level).c_str(), kCompletedTipStyle);
        QVStorage::shared()->setValue(techContentKey(), "");
        // The gained experience rises from the centre with a sparkle where it stands.
        if (QVBuilding* centre = technologyCenter()) {
            QVEffects::shared()->spawnResourcesEffect(kExperienceEffect, centre, xp);
            QVEffects::shared()->spawn(kCompletedSparkle, centre->getHitPosition(), 0, 1, -1);
        }
    }
    RTSAudio::shared()->play("snd_voice_upgradecomplete");
    // Saved after the level and time have changed, so the table is exported with the research
    // finished.
    QVGameWorld::shared()->save(false);
    // Mines already on the map hold a level in their own model, so the new one has to be pushed to
    // them.
    if (type == kMineNormal || type == kMineHighExplosive) syncBuildingLevel();
}

bool QVAcademy::cancel(QVItem* item) {
    if (!item) return false;
    const int type = item->id;
    QVItem* running = getUpgradingUnit();
    // The type must be the one running. Time left also proves that it has an entry, so the find()
    // below can be used without a test.
    if (getTime(type) <= 0 || !running || running->id != type) return false;
    QVDevice::cancelNotify(notifyKey(type));
    setState(0, false);
    int cost[6];
    item->getUnitUpgradeCost(cost);
    // Each amount is halved in whole numbers, so a cost of 75 gives back 37. The validation
    // request below reports the same halves.
    QVGameWorld::shared()->fundEach(cost[0] / 2, cost[1] / 2, cost[2] / 2, 0, 0, true, true);
    QVResourceValidation::shared()->addCancelAcademyUpgradeRequest(type, cost[0] / 2, cost[1] / 2, cost[2] / 2);
    auto it = playerTable_.find(type);
    it->second.time = 0;
    // Level 0 means the entry was created by upgrade() for a first research; erasing it restores
    // the table to its state before the start.
    if (it->second.level == 0) playerTable_.erase(it);
    // Cleared before save(), so that diff() does not report the start of a cancelled research.
    startStamp_ = 0;
    QVGameWorld::shared()->save(false);
    QVStorage::shared()->setValue(techContentKey(), "");
    return true;
}

void QVAcademy::setState(int, bool on) {
    // The cast gives null both for a missing centre and for a building of another class, and the
    // flag is then skipped.
    if (QVTrainingCamp* camp = dynamic_cast<QVTrainingCamp*>(technologyCenter())) camp->setResearching(on);
}

void QVAcademy::syncBuildingLevel() {
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        if (!unit->isStructure() || !unit->getModel()) continue;
        // The model keeps its type as text; one that does not start with a number gives 0 and
        // matches neither mine.
        const int type = std::atoi(unit->getModel()->getType().c_str());
        if (type != kMineNormal && type != kMineHighExplosive) continue;
        unit->getModel()->setLevel(static_cast<float>(getLevel(type, false)));
    }
}

} // namespace Quarvel
