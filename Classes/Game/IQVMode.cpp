/*
 * Loads a base from the server and saves the changes made to it as deltas. Two sets of class-wide
 * state carry this: the saved snapshot with the old tables is what the server is taken to know,
 * the latest snapshot with the new tables is what was last exported from the world. onBaseLoaded
 * fills the first set, getSaveDelta fills the second and compares the two, and onBaseSaved copies
 * the second over the first. The saving mode must be set before a delta is built, because the
 * comparison of entities depends on it.
 */
#include "Game/IQVMode.h"

#include <algorithm>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/IQVWorldMap.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDataUtils.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVResourceDelta.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVTick.h"
#include "Foundation/IQVAcademy.h"
#include "Game/IQVModeScreens.h"
#include "Game/IQVStore.h"
#include "Game/QVBuilding.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
constexpr int kRefusalTipStyle = 1003;
constexpr float kLoadErrorTipDelay = 1.0f;
constexpr int kBattleTypeComputer = 2;

// The members of the snapshot that an acknowledged save brings up to date.
const char* const kUpdateKeys[] = {"level", "basepoints", "protected", "over", "damage",
                                   "resources", "attackloot", "honor", "academy", "stats"};
const char* const kResourceKeys[] = {"r1", "r2", "r3", "r4", "r5"};

// The class-wide state every mode works on.
struct SharedState {
    // Clone of the last loaded base, brought up to date by each acknowledged save.
    QVData* saved = nullptr;    // owned
    // Emptied and filled again by exportData whenever a delta is built.
    QVData* latest = nullptr;   // owned
    // Entities by kind and then by id, as of the last load or acknowledged save.
    std::map<std::string, IQVMode::EntityTable> oldTables;
    // The same kinds as last exported; onBaseSaved copies them to oldTables.
    std::map<std::string, IQVMode::EntityTable> newTables;
};

// Built on first use and shared by all modes, so a change of mode does not lose the base that
// deltas are compared with.
SharedState& shared() {
    static SharedState state;
    return state;
}

// Takes the pointer by reference so that the new record is stored in the shared state, which then
// owns its one reference.
QVData* ensure(QVData*& record) {
    if (!record) record = new QVData(QVData::DATA_TYPE_OBJECT);
    return record;
}

// The object member of the record, made empty when it is missing or of another kind.
QVData* objectMember(QVData* record, const char* key) {
    QVData* member = record->getItem(key);
    if (member && member->getType() == QVData::DATA_TYPE_OBJECT) return member;
    QVData* empty = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set(key, empty);
    empty->release();
    // Asked for again because the local reference was given up above; the pointer returned is the
    // record's and must not be released by the caller.
    return record->getItem(key);
}

// Passes the keys to keep, which is what removeKeys expects in spite of its name.
void keepOnly(QVData* record, std::initializer_list<const char*> keys) {
    std::vector<std::string> kept(keys.begin(), keys.end());
    IQVMode::removeKeys(record, kept);
}

// Null when no attack target is set, so callers must test it.
QVBaseObject* attackTarget() {
    return QVAttack::shared()->getTarget();
}

// The tables that an acknowledged save turns from new into old.
const char* const kKinds[] = {"buildingdata", "monsters", "heroes", "attackcreatures", "attackheroes"};
} // namespace

IQVMode::IQVMode() {
    // The modes live for the process.
    retain();
}

// Never null: an empty record is made on first request. It stays owned by the shared state.
QVData* IQVMode::getSavedSnapshot() { return ensure(shared().saved); }
QVData* IQVMode::getLatestSnapshot() { return ensure(shared().latest); }
// An unknown kind gets an empty table. References into a std::map survive the insertion of other
// kinds, so a caller may hold the tables of several kinds at once.
IQVMode::EntityTable& IQVMode::oldTable(const std::string& kind) { return shared().oldTables[kind]; }
IQVMode::EntityTable& IQVMode::newTable(const std::string& kind) { return shared().newTables[kind]; }

// Snapshots and table references obtained earlier are invalid after this; the getters start again
// with empty ones.
void IQVMode::purgeShared() {
    SharedState& state = shared();
    platform::releaseAndNull(state.saved);
    platform::releaseAndNull(state.latest);
    state.oldTables.clear();
    state.newTables.clear();
}

// Goes to the server as "type" with both loads and saves; a mode not listed here sends an empty
// text.
std::string IQVMode::getNameAsString() const {
    switch (name()) {
    case GAME_MODE_BUILD: return "build";
    case GAME_MODE_VIEW: return "view";
    case GAME_MODE_ATTACK: return "attack";
    default: return "";
    }
}

// --- load ---------------------------------------------------------------------------

void IQVMode::loadBase(int userId, int baseId) {
    QVModeManager* modes = QVModeManager::shared();
    modes->setLoading(true);
    QVBaseObject* target = attackTarget();
    // Battle type 1 stands for build mode and for a load without a target; otherwise the target
    // decides.
    const int battleType = name() != GAME_MODE_BUILD && target ? target->getBattleType() : 1;
    QVLoginUser* user = QVLoginUser::shared();
    // Both ids at 0 mean the player's own base. A single 0 is sent as it is.
    if (userId == 0 && baseId == 0) {
        userId = user->getUserId();
        baseId = user->getBaseId();
    }
    if (user->isInTutorial()) {
        // The tutorial plays on built-in bases; nothing goes to the server.
        if (battleType == kBattleTypeComputer) {
            QVData* base = QVJson::decode(tutorialAttackBase());
            // onBaseLoaded keeps a clone, so the decoded record is released here. A failed decode
            // reaches it as null and is handled as a load error.
            onBaseLoaded(base);
            if (base) base->release();
            return;
        }
        QVData* home = QVJson::decode(tutorialHomeBase());
        if (!home) return;
        // The built-in home base is given the player's own ids before it is rendered. It goes
        // straight to the world and does not pass through onBaseLoaded.
        home->set("id", user->getPlatformUserId());
        home->set("userid", user->getUserId());
        home->set("baseid", user->getBaseId());
        modes->setCurrentMode(GAME_MODE_BUILD);
        QVGameWorld::shared()->render(home);
        home->release();
        return;
    }
    IQVUIFacade::shared()->closeAllDialogs(false);
    IQVUIFacade::shared()->showLoadingSwitch();
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "base");
    request->set("act", "load");
    request->set("type", getNameAsString());
    request->set("bt", battleType);
    request->set("userid", userId);
    request->set("baseid", baseId);
    // Unsaved changes of the current base travel with the request, because the answer will replace
    // that base.
    mergeBaseSave(request);
    if (!QVGateway::shared()->send(request, nullptr, this, &IQVMode::onBaseLoaded)) {
        // Nothing will answer: the load is off.
        modes->setLoading(false);
        IQVUIFacade::shared()->hideLoadingSwitch();
    }
    request->release();
}

// Puts the current mode's pending changes into a load request. The delta comes from the current
// mode, not from this object, which may be the mode being loaded.
void IQVMode::mergeBaseSave(QVData* request) {
    QVModeManager* modes = QVModeManager::shared();
    // A battle's outcome goes with its own saves only.
    if (!request || modes->getCurrentModeName() == GAME_MODE_ATTACK) return;
    // Set before the delta is built, since diffEntity reads it to choose which fields go out, and
    // taken back below because this is not a save of its own.
    modes->setSavingMode(modes->getCurrentModeName());
    QVData* delta = modes->getCurrentMode()->getSaveDelta();
    // The delta goes as a nested record; the JSON writer escapes its texts once, exactly
    // as a base/save carries them.
    if (delta->count() > 0) request->set("presave", delta);
    delta->release();
    modes->setSavingMode(GAME_MODE_NONE);
}

void IQVMode::showLoadError(const std::string& text) {
    IQVUIFacade::shared()->hideLoadingSwitch();
    // The lambda holds its own copy of the text: it runs once, a second later, when the caller's
    // string may be gone.
    QVDelayCall::shared()->delayCall(
        this, [text](uint32_t, void*) { IQVUIFacade::shared()->addScrollTip(text.c_str(), kRefusalTipStyle); },
        kLoadErrorTipDelay, 1);
}

// Returns true when the load failed and has been dealt with, so the caller must stop. A missing
// answer, a code above 0 and a "check_res" member all count as failure.
bool IQVMode::checkBaseLoadError(QVData* answer) {
    std::string key;
    if (!answer || answer->getInteger("code") > 0) {
        key = "request_failed";
    } else if (answer->hasProperty("check_res")) {
        key = "map_status_in_base";
    }
    if (key.empty()) return false;
    showLoadError(QVLanguage::shared()->getGame(key));
    // The load did not happen: the current mode stays, and the manager must not go on
    // taking saves of the own base for changes made while loading.
    QVModeManager::shared()->setLoading(false);
    QVModeManager::shared()->setLoadingMode(GAME_MODE_NONE);
    return true;
}

void IQVMode::onBaseLoaded(QVData* answer) {
    // Has to come first: from here on the old base is torn down and the answer is read without
    // null tests.
    if (checkBaseLoadError(answer)) return;
    QVModeManager* modes = QVModeManager::shared();
    // With no loading mode set, the current mode stays and just its base is replaced.
    if (modes->getLoadingMode() != GAME_MODE_NONE) {
        const int loading = modes->getLoadingMode();
        if (modes->isBuildMode() && loading != GAME_MODE_BUILD && loading != GAME_MODE_REPLAY) {
            // Leaving the own base for another: the attacker's side (stocks, army,
            // research) is taken from the own base before the world is emptied.
            QVAttack::shared()->setup(nullptr);
            RTSAttack::shared()->setup(nullptr);
        }
        modes->setCurrentMode(loading);
    }
    // Cleared once the switch is made, so that a later answer does not switch the mode again.
    modes->setLoadingMode(GAME_MODE_NONE);
    QVGameWorld* world = QVGameWorld::shared();
    if (world->isRendered()) world->clear();

    SharedState& state = shared();
    platform::releaseAndNull(state.saved);
    // The answer belongs to the caller, which may release it after this call, so the snapshot is a
    // clone.
    state.saved = answer->clone();
    // This id goes back to the server as "basesaveid" with the next delta.
    modes->setBaseSaveId(state.saved->getInteger("lastuserbasesave"));

    IQVAcademy::shared()->setup(answer->getItem("academy"));
    world->setup(state.saved);
    QVEntityManager* entities = QVEntityManager::shared();
    entities->setup(answer->getItem("buildingdata"), answer->getItem("monsters"), answer->getItem("heroes"));

    // The old tables are exported from the entities just set up, not copied from the answer. Both
    // sides of a later diff thus come from the same export, and a value the setup fills in does
    // not look like a change.
    EntityTable& buildings = oldTable("buildingdata");
    buildings.clear();
    entities->exportBuildings(buildings);
    exportUnits(RTSGame::shared()->getDefensePlayer(), oldTable("monsters"), oldTable("heroes"));
    IQVStore::shared()->setup(answer->getItem("storedata"), answer->getItem("inventory"));

    world->update(nullptr);
    entities->update(nullptr);
    IQVModeScreens::shared()->setup();
    RTSPathing::shared()->resetCosts();

    modes->setLoading(false);
    IQVUIFacade::shared()->hideLoadingSwitch();
    QVGlobals::shared()->paused = false;
    if (IQVGameLayer* layer = IQVGameLayer::shared()) {
        QVBuilding* centre = entities->getBaseCenter();
        // The view is not moved in the tutorial, nor on a base without a centre.
        if (!QVLoginUser::shared()->isInTutorial() && centre) {
            layer->focus(platform::Vec2(centre->getX(), centre->getY()), false, 0);
        }
        layer->hideBaseRange();
    }
}

void IQVMode::exportUnits(IRTSPlayer* player, EntityTable& units, EntityTable& heroes) {
    // Both tables are emptied even for the attacking player, who therefore gets two empty tables.
    units.clear();
    heroes.clear();
    // The attacking army's own export comes with the attack; the base's units are the
    // unit manager's.
    if (!player || player != RTSGame::shared()->getAttackPlayer()) {
        RTSUnitManager::shared()->exportUnits(units, player);
    }
    // Splits one export in two: a unit with id 12 and a heroic type leaves units and becomes
    // heroes[12]. A unit whose type is unset stays where it is.
    for (auto it = units.begin(); it != units.end();) {
        if (it->second.t != ENTITY_DATA::UNSET && RTSUnitAttributesUtil::isHeroic(std::to_string(it->second.t))) {
            heroes[it->first] = it->second;
            // erase returns the next entry, which is why the loop header does not advance the
            // iterator.
            it = units.erase(it);
        } else {
            ++it;
        }
    }
}

void IQVMode::addEntry2GameDatas(const std::string& kind, const ENTITY_DATA& record) {
    // Records without a usable id are dropped, as ids are the keys of the tables.
    if (record.id <= 0 || record.id == ENTITY_DATA::UNSET) return;
    // Written to the old table as if the server already knew the unit, so the next diff reports
    // just what differs from this record. An entry with the same id is replaced, and other kinds
    // are ignored.
    if (kind == "monsters" || kind == "heroes") oldTable(kind)[record.id] = record;
}

// --- save ---------------------------------------------------------------------------

void IQVMode::exportData() {
    QVData* latest = getLatestSnapshot();
    // Emptied first so that a value the world no longer exports does not linger in the next delta.
    latest->clear();
    EntityTable& buildings = newTable("buildingdata");
    buildings.clear();
    QVGameWorld::shared()->exportData(latest);
    QVEntityManager::shared()->exportBuildings(buildings);
    exportUnits(RTSGame::shared()->getDefensePlayer(), newTable("monsters"), newTable("heroes"));
}

// Compares one kind between the last known and the exported state. With ids 1 and 2 before and 2
// (changed) and 3 now, "mod" gets the changed fields of 2 and the record of 3, and "del" gets 1.
// Lists without entries are left out, so an unchanged kind gives an empty record. The caller must
// release the result.
QVData* IQVMode::diffEntity(const std::string& kind) {
    EntityTable& before = oldTable(kind);
    EntityTable& now = newTable(kind);
    const int savingMode = QVModeManager::shared()->getSavingMode();
    QVData* mod = new QVData(QVData::DATA_TYPE_ARRAY);
    for (const auto& entry : now) {
        // Ids of 0 or below are not reported as changes.
        if (entry.first <= 0) continue;
        auto old = before.find(entry.first);
        // An entity the server does not know yet has nothing to be compared with and starts from
        // its full record.
        QVData* change = old != before.end() ? QVDataUtils::dataChanged(old->second, entry.second)
                                             : QVDataUtils::getEntityAsObject(entry.second);
        if (savingMode == GAME_MODE_BUILD && kind == "buildingdata") {
            if (QVBuilding* building = QVEntityManager::shared()->getBuilding(static_cast<unsigned>(entry.first))) {
                // Comes before the count test, so a building can add fields of its own even when
                // its exported records are equal.
                building->diff(change);
            }
        }
        if (change->count() > 0) {
            if (kind == "buildingdata") {
                // In an attack a building reports just "h"; if something else changed, the record
                // is emptied here and dropped by the next test.
                if (savingMode == GAME_MODE_ATTACK) keepOnly(change, {"h"});
            } else if (kind == "monsters") {
                keepOnly(change, {"t", "c"});
            } else if (kind == "heroes") {
                keepOnly(change, {"c"});
            } else {
                // The attack kinds send no changes from here, though "attackcreatures" can still
                // produce deletions below.
                change->clear();
            }
        }
        // Tested again because the filters may have removed everything. The id is added after the
        // test; added earlier, it would make each change look non-empty.
        if (change->count() > 0) {
            change->set("id", entry.first);
            mod->add(change);
        }
        change->release();
    }
    QVData* del = new QVData(QVData::DATA_TYPE_ARRAY);
    // A hero is never deleted by a save: the server keeps the heroes the player owns.
    if (kind != "heroes" && kind != "attackheroes") {
        for (const auto& entry : before) {
            if (!now.count(entry.first)) del->add(entry.first);
        }
    }
    QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
    if (mod->count() > 0) result->set("mod", mod);
    if (del->count() > 0) result->set("del", del);
    mod->release();
    del->release();
    return result;
}

void IQVMode::diffBaseProps(QVData* delta) {
    QVData* latest = getLatestSnapshot();
    QVData* saved = getSavedSnapshot();
    for (const char* key : {"level", "basepoints"}) {
        // These two are sent when they have grown: from 5 to 6 sends 6, from 5 to 4 sends nothing.
        // Damage and honor below are sent on a change in either direction.
        if (latest->getInteger(key) > saved->getInteger(key)) delta->set(key, latest->getInteger(key));
    }
    if (latest->getDouble("damage") != saved->getDouble("damage")) delta->set("damage", latest->getDouble("damage"));
    if (latest->getInteger("honor") != saved->getInteger("honor")) delta->set("honor", latest->getInteger("honor"));
    // The amounts here are taken as changes already, so they are not compared with the saved
    // snapshot. With r1 at -50 and r2 at 0, just r1 goes out.
    QVData* changes = latest->getItem("resources");
    QVData* resources = new QVData(QVData::DATA_TYPE_OBJECT);
    for (const char* key : kResourceKeys) {
        const int amount = changes ? changes->getInteger(key) : 0;
        if (amount != 0) resources->set(key, amount);
    }
    if (resources->count() > 0) delta->set("resources", resources);
    resources->release();
}

// Compares the research entries key by key, first those present now, then those that have gone.
// The caller must release the result.
QVData* IQVMode::diffAcademy() {
    QVData* latest = objectMember(getLatestSnapshot(), "academy");
    QVData* saved = objectMember(getSavedSnapshot(), "academy");
    QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
    std::vector<std::string> keys;
    latest->getKeys(keys);
    // Sorted so that entries are added to the result in the same order whatever order the record
    // returns its keys in.
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        QVData* change = QVDataUtils::dataChanged(saved->getItem(key.c_str()), latest->getItem(key.c_str()));
        if (change->count() > 0) result->set(key.c_str(), change);
        change->release();
    }
    saved->getKeys(keys);
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        // Keys still present were compared in the first loop.
        if (latest->hasProperty(key.c_str())) continue;
        // A research the player no longer has (a cancelled first level) ends on the server.
        QVData* entry = new QVData(QVData::DATA_TYPE_OBJECT);
        QVData* before = saved->getItem(key.c_str());
        // A vanished entry is sent with its last known level and "t" at 0; one saved with "l" at 2
        // goes out as l 2, t 0.
        entry->set("l", before ? before->getInteger("l") : 0);
        entry->set("t", 0);
        result->set(key.c_str(), entry);
        entry->release();
    }
    IQVAcademy::shared()->diff(result);
    return result;
}

// The listed keys are the ones that stay; all others are removed. Keeping "t" and "c" of a record
// with t, x and c removes x. The names are collected first so that the record is not changed while
// it is being walked.
void IQVMode::removeKeys(QVData* record, const std::vector<std::string>& keys) {
    if (!record) return;
    std::vector<std::string> present;
    record->getKeys(present);
    for (const std::string& key : present) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) record->removeItem(key.c_str());
    }
}

// Building a delta also refreshes the latest snapshot and the new tables, which onBaseSaved later
// relies on. The caller must have set the saving mode and must release the result.
QVData* IQVMode::getSaveDelta() {
    exportData();
    QVData* delta = new QVData(QVData::DATA_TYPE_OBJECT);
    diff(delta);
    const std::string presave = QVPreSaveRequest::shared()->getPreSaveRequests();
    // Pending requests or validation data are enough to make a save, even when the base itself is
    // unchanged.
    if (!presave.empty()) delta->set("presave", presave);
    const std::string validation = QVResourceValidation::shared()->getResourceValidationData();
    if (!validation.empty()) delta->set("resourcevalidation", validation);
    // Returned before the addressing fields are added, because callers take a count of 0 to mean
    // there is nothing to save.
    if (delta->count() == 0) return delta;
    QVGameWorld* world = QVGameWorld::shared();
    delta->set("baseid", world->getBaseId());
    delta->set("userid", world->getUserId());
    delta->set("type", getNameAsString());
    delta->set("basesaveid", QVModeManager::shared()->getBaseSaveId());
    delta->set("puid", QVLoginUser::shared()->getPlatformUserId());
    delta->set("mod", "base");
    delta->set("act", "save");
    if (QVBaseObject* target = attackTarget()) {
        delta->set("bt", target->getBattleType());
        delta->set("lid", target->getFortId());
    }
    return delta;
}

// With now false the change is merely counted and left for a later save. The change counter
// running ahead of the sent counter marks work that is still to be sent.
void IQVMode::saveBase(bool now) {
    QVModeManager* modes = QVModeManager::shared();
    if (QVLoginUser::shared()->isInTutorial() && now) {
        // The tutorial's saves are answered here, as if the server had taken them.
        if (name() == GAME_MODE_BUILD) {
            modes->setSavingMode(GAME_MODE_BUILD);
            // Built for its side effect: it fills the new tables and the latest snapshot that
            // onBaseSaved takes over. The delta itself is thrown away.
            QVData* delta = getSaveDelta();
            delta->release();
            QVData* answer = new QVData(QVData::DATA_TYPE_OBJECT);
            answer->set("code", 0);
            onBaseSaved(answer);
            answer->release();
            // The server has never seen these buildings: the first real save must carry
            // every position.
            for (auto& entry : oldTable("buildingdata")) {
                // A building at (10, 12) is remembered at (9, 11), so the next diff finds both
                // coordinates changed.
                entry.second.x -= 1;
                entry.second.y -= 1;
            }
        }
        modes->setSentChangeCounter(modes->getChangeCounter());
        modes->setLastSendTime(QVModeManager::serverTime());
        modes->setSavingMode(GAME_MODE_NONE);
        return;
    }
    modes->setChangeCounter(modes->getChangeCounter() + 1);
    if (!now) return;
    if (modes->isLoading()) {
        // The load answer replaces the base; the change went with it or is lost with it.
        modes->setSentChangeCounter(modes->getChangeCounter());
        return;
    }
    // One save at a time. The change was counted above but not marked as sent, so it stays
    // pending.
    if (modes->isSaveInFlight()) return;
    modes->setSaveInFlight(true);
    // Marked as sent before the answer is known; checkBaseSaveError takes one back if the save
    // fails.
    modes->setSentChangeCounter(modes->getChangeCounter());
    modes->setSavingMode(name());
    QVData* delta = getSaveDelta();
    if (delta->count() == 0) {
        // Nothing differs, so the in-flight mark must be undone here, as no answer will come to do
        // it. The counters stay equal.
        modes->setSaveInFlight(false);
        modes->setSavingMode(GAME_MODE_NONE);
        delta->release();
        return;
    }
    if (name() == GAME_MODE_BUILD) {
        // The seconds go out with this save and the count restarts for the next one.
        delta->set("tick", QVTick::shared()->getSecondCount());
        QVTick::shared()->setSecondCount(0);
    }
    modes->setIdle(false);
    modes->setLastSendTime(QVModeManager::serverTime());
    if (!QVGateway::shared()->send(delta, nullptr, this, &IQVMode::onBaseSaved)) {
        // Nothing will answer: counted as a failed save, retried by the autosave.
        modes->setIdle(true);
        checkBaseSaveError(nullptr);
    }
    delta->release();
}

bool IQVMode::checkBaseSaveError(QVData* answer) {
    if (answer && answer->getInteger("code") <= 0) return false;
    QVModeManager* modes = QVModeManager::shared();
    // With both counters at 7 the sent one drops to 6, so the change counts as unsent and can be
    // saved again.
    modes->setSentChangeCounter(modes->getSentChangeCounter() - 1);
    modes->setSaveInFlight(false);
    modes->setFailures(modes->getFailures() + 1);
    return true;
}

void IQVMode::onBaseSaved(QVData* answer) {
    if (!answer) return;
    QVModeManager* modes = QVModeManager::shared();
    const int saveId = answer->getInteger("basesaveid");
    // An answer without a positive id leaves the manager's current save id in place.
    if (saveId > 0) modes->setBaseSaveId(saveId);
    modes->setLastAckTime(QVModeManager::serverTime());
    modes->setFailures(0);
    QVData* saved = getSavedSnapshot();
    saved->set("lastuserbasesave", saveId);

    if (QVData* forts = answer->getItem("worldmaps")) {
        // The map is refreshed just when it exists.
        if (IQVWorldMap* map = IQVWorldMap::shared()) map->refreshForts(forts, false);
    }
    if (answer->hasProperty("protected")) QVGameWorld::shared()->setProtected(answer->getUInteger("protected"));

    modes->setSaveInFlight(false);
    modes->setIdle(true);
    modes->setSavingMode(GAME_MODE_NONE);
    QVPreSaveRequest::shared()->clearSaveStatus();
    QVResourceValidation::shared()->clearSaveStatus();
    // What was counted after the delta was built stays pending for the next save.
    QVLoginUser::shared()->getResourceDelta()->clean();
    QVGameWorld::shared()->getResourceDelta()->clean();

    // The tables are taken as last exported and not exported anew, so a change made since then
    // remains a difference for the next save.
    for (const char* kind : kKinds) oldTable(kind) = newTable(kind);
    QVData* latest = getLatestSnapshot();
    for (const char* key : kUpdateKeys) {
        QVData* value = latest->getItem(key);
        // A key the world did not export keeps its earlier saved value.
        if (!value) continue;
        // Cloned because the next exportData empties the latest snapshot, which must not touch the
        // saved one.
        QVData* copy = value->clone();
        saved->set(key, copy);
        copy->release();
    }
}

// Forgets the exported state and the attack army's tables. The saved snapshot and the base's own
// tables stay, so the loaded base can still be compared.
void IQVMode::clear() {
    getLatestSnapshot()->clear();
    for (const char* kind : {"attackcreatures", "attackheroes"}) {
        oldTable(kind).clear();
        newTable(kind).clear();
    }
}

} // namespace Quarvel
