/*
 * Holds the buildings of the loaded base in one table by id and drives them from loading to
 * saving. setup() turns server records into buildings, and createBuilding() hands each to
 * addEntity(), which gives it a missing id and sorts it into the lists the battle uses. tick() and
 * tickFast() then walk the buildings, and exportBuildings() writes the placed ones out. Removal
 * takes two steps: removeEntity() only queues, and the next tickFast() takes the entity out of the
 * tables. The table owns one reference to each building, while the pointers to special buildings
 * own none.
 */
#include "Game/QVEntityManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Foundation/RTSDirector.h"
#include "Engine/State/RTSStates.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/UpgradeBiz.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVStorage.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/ENTITY_DATA.h"
#include "Foundation/IQVAcademy.h"
#include "Game/QVAttack.h"
#include "Game/QVBaseRecordCheck.h"
#include "Game/QVBuilding.h"
#include "Game/QVGameCenterModel.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVResourceValidation.h"
#include "Game/IQVModeScreens.h"
#include "Game/QVWorker.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
// Made by the first shared() and deleted by purge(); a shared() after that starts with an empty
// manager.
QVEntityManager* instance = nullptr;

// Edge of a grid cell as gridToLayer() takes it; records and findPlacePt() count in cells, sprites
// stand in layer points.
constexpr int kCellSize = 40;
// The point that means "no place found", and that asks for one when placing.
const platform::Vec2 kNoPlace(10000, 10000);
// Types at or above this one are detached when removed but stay with the manager.
constexpr int kKeptRemovedType = 2001;
// A construction longer than this gets a local notification when it ends.
constexpr int kNotifyAfterSeconds = 900;
// Added to the building time for the notification: a construction of 1000 seconds asks for one
// after 1005.
constexpr int kNotifyDelay = 5;

// Values of the record's "t" and of getType(); they must match the server's records, so a number
// here cannot be changed on its own.
enum : int {
    kMetalFactory = 1,
    kMetalStore = 3,
    kOilStore = 4,
    kUraniumStore = 7,
    kWatchTower = 11,
    kBaseCenter = 14,
    kTrapMine = 50,
    kHighExpMine = 51,
    kBarracks = 56,
    kTechnologyCenter = 57,
    kMapRewardStore = 60,
    kMapMetalStore = 61,
    kMapOilStore = 62,
    kMapUraniumStore = 63,
};

// The four map stores stand at fixed places of the layer, whatever the record says.
struct FixedPlace {
    int type;
    // Already in layer points, so setup() uses them without gridToLayer().
    float x, y;
};
const FixedPlace kMapStorePlaces[] = {
    {kMapRewardStore, -1290, -1130},
    {kMapMetalStore, -1345, -820},
    {kMapOilStore, -1050, -970},
    {kMapUraniumStore, -1380, -960},
};

constexpr int kServiceDrone = 401;
constexpr int kMiningDrone = 400;
constexpr int kTransportCar = 350;
// Stance given to a mining drone whose factory is not producing and to the transport car at its
// start.
constexpr unsigned kStanceResting = 3;

// The building kinds the model registered, each for a range of types.
struct BuildingKind {
    int firstType;
    // Inclusive: a kind registered for 20 to 29 also makes type 29.
    int lastType;
    QVEntityManager::BuildingMaker make;
};

// A function-local static exists from its first use, so kinds can be registered before there is a
// manager, and they outlive purge().
std::vector<BuildingKind>& buildingKinds() {
    static std::vector<BuildingKind> kinds;
    return kinds;
}

// The first registered range that holds the type decides, even when its maker is empty; later
// ranges are then not asked. Null means that no building can be made for this type.
QVBuilding* newBuilding(int type, QVData* record) {
    for (const BuildingKind& kind : buildingKinds()) {
        if (type >= kind.firstType && type <= kind.lastType) return kind.make ? kind.make(record) : nullptr;
    }
    return nullptr;
}

IRTSPlayer* defender() {
    return RTSGame::shared()->getDefensePlayer();
}

std::string typeText(const QVBuilding* building) {
    return std::to_string(building->getType());
}

// Takes out every occurrence and keeps the order of the rest, which tickOrder() relies on during
// an attack.
void eraseId(std::vector<unsigned int>& ids, unsigned int id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// True, with a log line naming the record, when the check found a fault in it.
bool refused(const char* kind, QVData* record, const std::string& fault) {
    // An empty text means the record passed; just a refused one is logged.
    if (fault.empty()) return false;
    platform::log("base: %s %u of type %d is left out: %s", kind, record->getUInteger("id"), record->getInteger("t"),
                  fault.c_str());
    return true;
}
} // namespace

QVEntityManager* QVEntityManager::shared() {
    if (!instance) instance = new QVEntityManager();
    return instance;
}

// The pointer is reset after the destructor has run, so code called from clear() that asks for
// shared() still gets this object and does not create a second one.
void QVEntityManager::purge() {
    delete instance;
    instance = nullptr;
}

void QVEntityManager::registerBuildingKind(int type, BuildingMaker make) {
    registerBuildingKind(type, type, std::move(make));
}

// Only an identical range is replaced. Registering 20 to 29 and then 25 to 25 keeps both, and type
// 25 still goes to the first; a special type must be registered before the wide range around it.
void QVEntityManager::registerBuildingKind(int firstType, int lastType, BuildingMaker make) {
    for (BuildingKind& known : buildingKinds()) {
        if (known.firstType == firstType && known.lastType == lastType) {
            known.make = std::move(make);
            return;
        }
    }
    buildingKinds().push_back(BuildingKind{firstType, lastType, std::move(make)});
}

void QVEntityManager::unregisterBuildingKinds() { buildingKinds().clear(); }

QVEntityManager::QVEntityManager() : worker_(new QVWorker()) {}

// clear() cancels the worker, so the worker has to be deleted after it.
QVEntityManager::~QVEntityManager() {
    clear();
    delete worker_;
}

// Brings the manager back to its state before setup(). The tables are swapped into locals first,
// so code that reaches the manager while buildings are detached and released finds it empty
// instead of changing a map that is being walked. A building that is also queued for removal holds
// two references, and each loop gives up one.
void QVEntityManager::clear() {
    tickCount_ = 0;
    tickedSeconds_ = 0;
    tickFastCount_ = 0;
    worker_->cancel();
    // These point at buildings owned by the table, so they are only forgotten here, before the
    // buildings are released.
    baseCenter_ = barracks_ = technologyCenter_ = watchTower_ = nullptr;
    transportCar_ = nullptr;
    localId_ = 0;
    showIcons_ = true;
    std::map<unsigned int, QVBuilding*> entities;
    entities.swap(entities_);
    towers_.clear();
    damageable_.clear();
    storages_.clear();
    idList_.clear();
    std::vector<QVEntity*> removals;
    removals.swap(removalList_);
    RTSUnitManager* units = RTSUnitManager::shared();
    IQVModeScreens::shared()->hideMenu();
    for (auto& entry : entities) {
        QVBuilding* building = entry.second;
        if (building->isAttached()) building->dettach();
        units->removeUnit(building);
        building->release();
    }
    for (QVEntity* entity : removals) {
        units->removeUnit(entity);
        entity->release();
    }
}

// --- building the base --------------------------------------------------------------

void QVEntityManager::setup(QVData* buildings, QVData* monsters, QVData* heroes) {
    if (IQVGameLayer* layer = IQVGameLayer::shared()) layer->setup();
    // Levels of the base loaded before must go first; the building loop below enters the new ones.
    UpgradeBiz::clear();
    // Owner of the units and heroes: the current player while building, otherwise the defender.
    // Buildings do not use it, since createBuilding() gives them to the defender in every mode.
    IRTSPlayer* owner = QVModeManager::shared()->isBuildMode() ? RTSGame::shared()->getCurrentPlayer() : defender();

    if (monsters) {
        for (int i = 0; i < monsters->count() && monsters->isArray(); ++i) {
            QVData* unit = monsters->getItem(i);
            // A faulty unit is skipped and the rest of the list still loads.
            if (refused("unit", unit, QVBaseRecordCheck::unitFault(unit))) continue;
            RTSUnitFactory::shared()->create(owner, unit, true, 0, 0);
        }
    }
    if (buildings && buildings->isArray()) {
        for (int i = 0; i < buildings->count(); ++i) {
            QVData* record = buildings->getItem(i);
            if (!record) continue;
            const int type = record->getInteger("t");
            const FixedPlace* fixed = std::find_if(std::begin(kMapStorePlaces), std::end(kMapStorePlaces),
                                                   [type](const FixedPlace& place) { return place.type == type; });
            const bool fixedPlace = fixed != std::end(kMapStorePlaces);
            // A building out of the map or with numbers out of range is left out; the
            // server keeps it as it is, since no save deletes what was never loaded.
            if (refused("building", record, QVBaseRecordCheck::buildingFault(record, fixedPlace))) continue;
            const platform::Vec2 layer =
                fixedPlace ? platform::Vec2(fixed->x, fixed->y)
                           : RTSDirector::getInstance()->gridToLayer(
                                 platform::Vec2(record->getFloat("x"), record->getFloat("y")), kCellSize);
            // The entity's constructor reads "x" and "y" as layer points, so the cells are
            // converted in the record before createBuilding(). The fault check has to stay above,
            // where it sees the values as they came. As the record is changed in place, it must
            // not go through setup() twice.
            record->set("x", static_cast<double>(layer.x));
            record->set("y", static_cast<double>(layer.y));
            // For a repeated id this is the building already present, which is then placed and
            // attached again; attaching an attached one does nothing.
            if (QVBuilding* building = createBuilding(record)) {
                building->setPlaced(true);
                building->attach();
                if (building->getType() == kBarracks) rememberArm(building->getId());
                // There is one builder: the first building in record order with time left on a
                // construction or upgrade gets it, and later ones find it busy.
                if (!worker_->isBusy() &&
                    (building->getCountdownBuild() > 0 || building->getCountdownUpgrade() > 0)) {
                    worker_->assign(building);
                }
            }
            // Entered even when no building could be made for the type, so the level is known to
            // the upgrade data either way.
            UpgradeBiz::setUnitLevel(defender(), std::to_string(type), record->getInteger("l"),
                                     record->getUInteger("id"));
        }
    }
    // Records come in any order; sorting by id makes the attack's tick order independent of it.
    // Buildings added later are appended unsorted.
    std::stable_sort(idList_.begin(), idList_.end());
    QVGameCenterModel::shared()->reportResourceStorageAchievement();
    // The special buildings are looked up before onBaseLoaded(), so a building can already rely on
    // them there, and on the whole table being filled.
    updateGlobalBuildingHandler();
    for (const auto& entry : entities_) entry.second->onBaseLoaded();

    const int mode = QVModeManager::shared()->getCurrentModeName();
    // Heroes are set up just for building and for a replay; in other modes the list is ignored.
    if (heroes && (mode == GAME_MODE_BUILD || mode == GAME_MODE_REPLAY)) setupHeroes(heroes, owner);
}

void QVEntityManager::rememberArm(unsigned barracksId) {
    IQVUIFacade::shared()->restoreBarracksArm(static_cast<int>(barracksId));
}

void QVEntityManager::setupHeroes(QVData* heroes, IRTSPlayer* owner) {
    if (!heroes->isArray()) return;
    // At most one hero keeps each slot "c", and at most one hero of a type keeps one; a
    // hero left out keeps none.
    std::vector<QVData*> valid;
    // Faulty heroes are dropped before the slots are shared out, so that they cannot take a slot
    // from a good one.
    for (int i = 0; i < heroes->count(); ++i) {
        QVData* hero = heroes->getItem(i);
        if (hero && !refused("hero", hero, QVBaseRecordCheck::unitFault(hero))) valid.push_back(hero);
    }
    // First pass, one hero for each slot, the earlier in the list winning. Take heroes of type 5
    // in slot 1, type 6 in slot 1 and type 5 in slot 2: the second loses its slot, leaving 1, 0,
    // 2.
    std::vector<int> takenSlots;
    for (QVData* hero : valid) {
        const int slot = hero->getInteger("c");
        if (slot <= 0) continue;
        if (std::find(takenSlots.begin(), takenSlots.end(), slot) != takenSlots.end()) {
            hero->set("c", 0);
        } else {
            takenSlots.push_back(slot);
        }
    }
    // Second pass, one slot for each type, over what the first pass left. In the same example the
    // third hero is a second one of type 5 and loses slot 2, so the result is 1, 0, 0. Slots freed
    // here are not given to anyone else.
    std::vector<int> typesWithSlot;
    for (QVData* hero : valid) {
        if (hero->getInteger("c") <= 0) continue;
        const int type = hero->getInteger("t");
        if (std::find(typesWithSlot.begin(), typesWithSlot.end(), type) != typesWithSlot.end()) {
            hero->set("c", 0);
        } else {
            typesWithSlot.push_back(type);
        }
    }
    QVGameCenterModel* achievements = QVGameCenterModel::shared();
    // Creation comes after both passes because the units are made from the corrected "c". A hero
    // without a slot is still created.
    for (QVData* hero : valid) {
        achievements->recordGeneralLevel(hero->getInteger("t"), hero->getInteger("l"));
        RTSUnitFactory::shared()->create(owner, hero, true, 0, 0);
    }
    achievements->reportHeroAchievement();
}

// The stores' and the base centre's levels count for the games service's achievements.
void QVEntityManager::recordAchievement(const QVBuilding* building) {
    QVGameCenterModel* achievements = QVGameCenterModel::shared();
    const int level = static_cast<int>(building->getLevel());
    switch (building->getType()) {
    case kMetalStore: achievements->recordStorageLevel(level, 0, 0); break;
    case kOilStore: achievements->recordStorageLevel(0, level, 0); break;
    case kUraniumStore: achievements->recordStorageLevel(0, 0, level); break;
    case kBaseCenter: achievements->reportCmmandConquerAchievement(level); break;
    default: break;
    }
}

// Makes, initializes and registers one building. The result belongs to the table, so the caller
// must not release it. It is null without a record or when no registered kind makes the type, and
// it is the older building when the id was taken. initialize() already attaches the display, which
// is why a rejected building is detached before its release.
QVBuilding* QVEntityManager::createBuilding(QVData* record) {
    IQVModeScreens::shared()->hideMenu();
    QVBuilding* building = record ? newBuilding(record->getInteger("t"), record) : nullptr;
    if (building) {
        building->initialize();
        recordAchievement(building);
        // Set before addEntity(), so the battle's unit manager receives a unit that has its owner.
        building->setOwnerPlayer(defender());
        QVBuilding* kept = addEntity(building);
        if (kept != building) {
            // The id was taken: the present building stays, the new one goes.
            building->dettach();
            building->release();
            building = kept;
        }
    }
    return building;
}

// Takes over the caller's reference and does not retain. Anything that is no QVBuilding gives
// null; a taken id gives the building that holds it, and then the caller keeps its reference and
// has to release it, as createBuilding() does.
QVBuilding* QVEntityManager::addEntity(QVEntity* entity) {
    QVBuilding* building = dynamic_cast<QVBuilding*>(entity);
    if (!building) return nullptr;
    if (building->getId() != 0) {
        auto present = entities_.find(building->getId());
        if (present != entities_.end()) return present->second;
    } else {
        // Buildings the battle data does not know are no battle units, so the battle's
        // next id may already be one of theirs.
        unsigned int id = static_cast<unsigned int>(RTSUnitManager::shared()->getNextId());
        while (entities_.count(id) != 0) ++id;
        // With 12 as the battle's next id and 12 and 13 in the table, the building gets 14.
        // setId() also writes it to the unit model, so it must be done before addUnit() below.
        building->setId(id);
    }
    const unsigned int id = building->getId();
    entities_[id] = building;
    idList_.push_back(id);
    const std::string kind = building->getItem() ? building->getItem()->type : std::string();
    if (kind == "tower") towers_[id] = building;
    if (kind == "storage") storages_[id] = building;
    // Everything but these three kinds can be damaged. A building without an item matches no kind
    // name, so it lands here but in neither of the other two lists.
    if (kind != "decoration" && kind != "loot" && kind != "trap") damageable_[id] = building;
    // The battle ticks and frees its non-structures itself; a building whose battle type
    // is no structure must stay out of its hands (it is reference counted and ticked once
    // a second here).
    if (building->getModel() && building->getModel()->getConfig() && building->isStructure()) {
        RTSUnitManager::shared()->addUnit(building);
    }
    return building;
}

// The display goes at once, the rest waits for tickFast(), so an entity may be removed in the
// middle of a tick. Until then getBuilding() still finds it.
void QVEntityManager::removeEntity(QVEntity* entity) {
    if (!entity) return;
    entity->dettach();
    // Queued once however often it is removed, which keeps retains and releases in balance.
    if (std::find(removalList_.begin(), removalList_.end(), entity) != removalList_.end()) return;
    // Keeps the entity alive until tickFast() has handled it; that method gives this reference
    // back.
    entity->retain();
    removalList_.push_back(entity);
}

// Takes the id off the battle lists only. The building itself stays in the table and in the id
// list, so it can still be found, repaired and saved.
void QVEntityManager::removeDestroyedBuilding(unsigned int id) {
    towers_.erase(id);
    damageable_.erase(id);
    storages_.erase(id);
}

// --- queries --------------------------------------------------------------------------

QVBuilding* QVEntityManager::getBuilding(unsigned int id) const {
    auto it = entities_.find(id);
    return it == entities_.end() ? nullptr : it->second;
}

int QVEntityManager::getBuildingCount(int type, int minimumLevel) const {
    int count = 0;
    for (const auto& entry : entities_) {
        const QVBuilding* building = entry.second;
        if (building->isPlaced() && building->getType() == type && building->getLevel() >= minimumLevel) ++count;
    }
    return count;
}

// A copy in ascending id order, so the callers' loops may call code that adds or erases entities.
std::vector<QVBuilding*> QVEntityManager::placedBuildings() const {
    std::vector<QVBuilding*> placed;
    for (const auto& entry : entities_) {
        if (entry.second->isPlaced()) placed.push_back(entry.second);
    }
    return placed;
}

// Finds the special buildings anew, passing over those under construction. The base centre and the
// watch tower become null when none is found, while the barracks and the technology centre keep
// their former pointer. With two of a type the higher id wins.
void QVEntityManager::updateGlobalBuildingHandler() {
    baseCenter_ = nullptr;
    watchTower_ = nullptr;
    for (QVBuilding* building : placedBuildings()) {
        if (building->getCountdownBuild() > 0) continue;
        switch (building->getType()) {
        case kWatchTower: watchTower_ = building; break;
        case kBaseCenter: baseCenter_ = building; break;
        case kBarracks: barracks_ = building; break;
        case kTechnologyCenter: {
            technologyCenter_ = building;
            // The centre found again shows the research that runs in it.
            const bool researching = IQVAcademy::shared()->isResearching();
            building->setBusy(researching);
            IQVAcademy::shared()->setState(0, researching);
            break;
        }
        default: break;
        }
    }
}

// With an entity, refreshes that one alone; null refreshes all placed buildings together with
// their icons.
void QVEntityManager::update(QVEntity* entity) {
    if (entity) {
        entity->update();
        return;
    }
    for (QVBuilding* building : placedBuildings()) {
        building->showIcon();
        building->update(0, nullptr);
    }
}

void QVEntityManager::hideIcons() {
    showIcons_ = false;
    for (QVBuilding* building : placedBuildings()) building->hideIcon();
}

void QVEntityManager::showIcons() {
    showIcons_ = true;
    for (QVBuilding* building : placedBuildings()) building->showIcon();
}

// Ranges and icons take turns: showing the base info hides the icons, and hiding it brings them
// back, even if a caller had hidden them earlier with hideIcons().
void QVEntityManager::setAllBaseInfoVisible(bool visible) {
    for (QVBuilding* building : placedBuildings()) building->setBaseInfoVisible(visible);
    IQVGameLayer* layer = IQVGameLayer::shared();
    if (visible) {
        if (layer) layer->showBaseRange();
        hideIcons();
    } else {
        if (layer) layer->hideBaseRange();
        showIcons();
    }
}

void QVEntityManager::deselectAllBuilding() {
    for (QVBuilding* building : placedBuildings()) {
        building->hideDirectionArrows();
        building->setBaseInfoVisible(false);
    }
    IQVModeScreens::shared()->hideMenu();
}

// --- checks ---------------------------------------------------------------------------

void QVEntityManager::upgradeCheck(int level, QVItem* item, QVData* out, bool checkResources) {
    // The first failed check writes its "error" and "errorMsg" and ends the method: 1 no base
    // centre, 9 player level, 2 fully upgraded, 3 and 4 number of buildings, 5 required buildings,
    // 6 resources. Only the resource check writes 0 for a pass; with a null item or without that
    // check nothing is written, so the caller should hand in a fresh record.
    if (!out) return;
    QVLanguage* language = QVLanguage::shared();
    auto refuse = [&](int error, const std::string& text) {
        out->set("error", error);
        out->set("errorMsg", text);
    };
    if (!baseCenter_) return refuse(1, language->getGame("base_uperr_th"));
    if (!item) return;
    if (!item->expLvRequires.empty()) {
        const int required = item->get("expLvRequires", level);
        if (QVGameWorld::shared()->getLevel() < required) {
            return refuse(9, language->getText("base_uperr_explv", "%d", required));
        }
    }
    // costs[level] is the price of the step from level to level + 1. With five entries, levels 0
    // to 4 can go on and level 5 is refused; this also guards the indexing below.
    if (level >= static_cast<int>(item->costs.size())) return refuse(2, language->getGame("base_uperr_fully"));
    if (level == 0 && !item->quantity.empty()) {
        const int count = getBuildingCount(item->id, 1);
        const int entries = static_cast<int>(item->quantity.size());
        const int centreLevel = static_cast<int>(baseCenter_->getLevel());
        // The number allowed depends on the centre's level, clamped to the list. With quantity 1,
        // 1, 2, 3 and a centre of level 2 the index is 1 and one building is allowed; a centre of
        // level 9 reads the last entry.
        const int allowed = item->quantity[static_cast<size_t>(std::max(0, std::min(entries - 1, centreLevel - 1)))];
        const int maximum = item->quantity.back();
        if (allowed > 0) {
            if (count >= maximum) return refuse(3, language->getGame("base_builderr_onlybuildx"));
            if (count >= allowed) {
                int position = 0;
                // Looks for the centre level that allows more. In the example above, one building
                // standing and a maximum of 3 lead to index 2, whose 2 exceeds 1, so the message
                // names level 3. The search cannot fail: count is at least allowed and below the
                // last entry, so that entry is larger.
                for (int i = 0; i < entries; ++i) {
                    if (item->quantity[static_cast<size_t>(i)] > allowed) {
                        position = i + 1;
                        break;
                    }
                }
                return refuse(4, language->getText("base_builderr_uth", "%d", position));
            }
        }
    }
    const QVItem::COST_DATA* cost = item->costs[static_cast<size_t>(level)];
    // A requirement is type, count, lowest level: 14, 1, 3 asks for one placed building of type 14
    // at level 3 or higher. Shorter entries are skipped.
    for (const std::vector<int>& requirement : cost->requirements) {
        if (requirement.size() < 3) continue;
        if (getBuildingCount(requirement[0], requirement[2]) < requirement[1]) {
            const std::string name = language->getBuildings("building" + std::to_string(requirement[0]) + "_name");
            return refuse(5, language->getText("base_builderr_thlevelreqd", "%d%s", requirement[2], name.c_str()));
        }
    }
    if (!checkResources) return;
    QVData* costRecord = new QVData(QVData::DATA_TYPE_OBJECT);
    costRecord->set("r1", cost->r1);
    costRecord->set("r2", cost->r2);
    costRecord->set("r3", cost->r3);
    costRecord->set("r4", cost->r4);
    costRecord->set("r5", cost->r5);
    QVData* need = new QVData(QVData::DATA_TYPE_OBJECT);
    QVGameWorld::shared()->calcResourceNeed(costRecord, need);
    if (need->getInteger("total") > 0) {
        refuse(6, language->getGame("need_resources_title"));
        out->set("resource", need);
    } else {
        out->set("error", 0);
    }
    // Gives up the references made with new above; both ways through the resource check pass here.
    need->release();
    costRecord->release();
}

void QVEntityManager::damageCheck(QVData* out, bool skipRepairing) {
    if (!out) return;
    int damaged = 0;
    int total = 0;
    int longestRepair = 0;
    float life = 0;
    float maxLife = 0;
    for (QVBuilding* building : placedBuildings()) {
        // Buildings without life, such as those without a unit model, count neither as whole nor
        // as damaged.
        if (building->getMaxLife() <= 0) continue;
        ++total;
        if (building->getLife() < building->getMaxLife() && !(skipRepairing && building->isRepairing())) ++damaged;
        // The longest repair, not the sum, as repairs run side by side: 60, 200 and 90 seconds
        // give 200. That figure also sets the price in credits. Buildings already under repair
        // count here even with skipRepairing.
        longestRepair = std::max(longestRepair, building->getRepairTime());
        // A damaged decoration counts among the damaged buildings but does not lower the health of
        // the base.
        if (!building->getItem() || building->getItem()->type != "decoration") {
            life += building->getLife();
            maxLife += building->getMaxLife();
        }
    }
    out->set("buildingsDamaged", damaged);
    // Without any countable building the keys below are not written at all.
    if (total == 0 && damaged == 0) return;
    // A share of buildings, unlike "percentHealth", which is a share of life: 3 damaged of 7 give
    // 42, while 450 life left of 600 gives 75.
    out->set("percentDamaged", total > 0 ? damaged * 100 / total : 0);
    out->set("timeSaving", longestRepair);
    out->set("cost", static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(longestRepair), 0)));
    out->set("percentHealth", maxLife < 1 ? 0 : static_cast<int>(life * 100 / maxLife));
}

void QVEntityManager::startRepairs() {
    for (QVBuilding* building : placedBuildings()) {
        // A building without a unit model has life and maximum both at 0, so it is never sent to
        // repair.
        if (building->getLife() < building->getMaxLife() && !building->isRepairing()) building->repair();
    }
    IQVModeScreens::shared()->update();
}

namespace {
struct LifeSums {
    double life = 0;
    double maxLife = 0;
    // Tells a base with nothing to damage from one whose life is used up.
    int count = 0;
};
} // namespace

// Adds up the damageable buildings for both percentages below. Without mines, types 50 and 51 are
// left out.
static LifeSums sumLife(const std::vector<QVBuilding*>& placed, bool withMines) {
    LifeSums sums;
    for (const QVBuilding* building : placed) {
        if (!RTSUnitAttributesUtil::isDamagable(typeText(building))) continue;
        if (!withMines && (building->getType() == kTrapMine || building->getType() == kHighExpMine)) continue;
        sums.life += building->getLife();
        sums.maxLife += building->getMaxLife();
        ++sums.count;
    }
    return sums;
}

// Whole percent of life lost, mines left out. Nothing to damage counts as 100. The result is cut,
// not rounded: 1 life left of 1000 is 99.9 and gives 99, so the star for full destruction in
// getAttackStar() needs the life to be gone.
int QVEntityManager::getDamagePercent() const {
    const LifeSums sums = sumLife(placedBuildings(), false);
    if (sums.count == 0 || sums.life == 0) return 100;
    if (sums.life == sums.maxLife) return 0;
    // (1 - L/M) x 100 lands a hair below whole shares (a fifth lost reads 19.999...);
    // the tolerance keeps exact shares whole before the truncation.
    return static_cast<int>((1 - sums.life / sums.maxLife) * 100 + 1e-9);
}

// Unrounded and with the mines, so it can differ from getDamagePercent(). With 500 of 1000 life
// left in the other buildings and an untouched mine of 100, that method gives 50 and this one
// about 45.45.
double QVEntityManager::getPercentDamaged() const {
    const LifeSums sums = sumLife(placedBuildings(), true);
    if (sums.count == 0 || sums.life == 0) return 100;
    if (sums.life == sums.maxLife) return 0;
    return (1 - sums.life / sums.maxLife) * 100;
}

int QVEntityManager::getAttackStar() const {
    // Without a win there are no stars, whatever was destroyed; a win gives one to three.
    if (!QVAttack::shared()->isWin()) return 0;
    int stars = 1;
    if (RTSAttack::shared()->getIsResAllDie()) ++stars;
    if (getDamagePercent() == 100) ++stars;
    return stars;
}

// --- placing --------------------------------------------------------------------------

platform::Vec2 QVEntityManager::findPlacePt(QVBuilding* building) {
    // Tries the cells around each attached structure and returns the first free point.
    // collisionTest() works on the building's own position, so the building is really moved to
    // every candidate: on success it already stands at the returned point, on failure it is left
    // at the last one tried.
    if (!building) return kNoPlace;
    const int n = building->getFootprintSize();
    RTSDirector* director = RTSDirector::getInstance();
    const std::vector<IRTSUnit*> units = RTSUnitManager::shared()->getUnits();
    for (IRTSUnit* unit : units) {
        QVBuilding* anchor = dynamic_cast<QVBuilding*>(unit);
        if (!anchor || anchor == building || !anchor->isStructure() || anchor->isDebris() || !anchor->isAttached()) {
            continue;
        }
        const platform::Vec2 cell = anchor->getGridCellPosition();
        const int x = static_cast<int>(cell.x);
        const int y = static_cast<int>(cell.y);
        const int a = anchor->getFootprintSize();
        std::vector<platform::Vec2> candidates;
        // The four loops walk around the anchor, leaving one empty cell between. For an anchor at
        // 10, 10 of size 3 and a building of size 2 they give y 14 above, x 14 to the right, y 7
        // below and x 7 to the left. The last two subtract the building's own size, because it
        // reaches from its cell towards the anchor: from 7 it covers 7 and 8, and 9 stays free.
        // That makes 14 candidates.
        for (int i = 0; i < a; ++i) candidates.emplace_back(x + i, y + a + 1);
        for (int j = 0; j <= a; ++j) candidates.emplace_back(x + a + 1, y + a - j);
        for (int i = 0; i < a; ++i) candidates.emplace_back(x + a - i, y - n - 1);
        for (int j = 0; j <= a; ++j) candidates.emplace_back(x - n - 1, y + j);
        for (const platform::Vec2& candidate : candidates) {
            const platform::Vec2 point = director->gridToLayer(candidate, kCellSize);
            building->setPosition(point.x, point.y);
            if (!building->collisionTest()) return point;
        }
    }
    return kNoPlace;
}

int QVEntityManager::startBuild(QVBuilding* building) {
    // Only one construction or upgrade runs at a time. If one is found, its remaining seconds are
    // returned and nothing is charged or changed; 0 means the new one was started, or that there
    // was no building to start.
    for (const auto& entry : entities_) {
        const QVBuilding* other = entry.second;
        if (other->getCountdownBuild() > 0) return other->getCountdownBuild();
        if (other->getCountdownUpgrade() > 0) return other->getCountdownUpgrade();
    }
    if (!building) return 0;
    const QVItem::COST_DATA* cost = building->getCosts();
    const int seconds = cost ? cost->time : 0;
    building->setCountdownBuild(seconds);
    building->setBusy(true);
    const int r1 = cost ? cost->r1 : 0;
    const int r2 = cost ? cost->r2 : 0;
    const int r3 = cost ? cost->r3 : 0;
    QVGameWorld::shared()->chargeEach(r1, r2, r3, 0, 0, false);
    QVResourceValidation::shared()->addBuildingUpgradeRequest(static_cast<int>(building->getId()), building->getType(), 0,
                                                              r1, r2, r3);
    // Exactly 900 seconds gets no notification, 901 does.
    if (seconds > kNotifyAfterSeconds) {
        QVLanguage* language = QVLanguage::shared();
        const std::string name = language->getBuildings("building" + std::to_string(building->getType()) + "_name");
        const std::string body = language->getText("building_upgraded_body", "%s", name.c_str());
        const std::string title = language->getGame("building_upgraded_tittle");
        QVDevice::sendNotify("Nuvaro_Notify_Building_Upgrade_" + std::to_string(building->getType()), body,
                             seconds + kNotifyDelay, title.c_str(), nullptr);
    }
    // From here on the building is ticked, counted and saved; before, it was only being
    // positioned.
    building->setPlaced(true);
    // A construction of no time has nothing to count down: the builder would never be
    // freed by its end.
    if (seconds > 0) worker_->assign(building);
    IQVModeScreens::shared()->showMenu(building);
    return 0;
}

// --- frame ----------------------------------------------------------------------------

void QVEntityManager::createDrones() {
    IRTSPlayer* owner = defender();
    RTSUnitFactory* factory = RTSUnitFactory::shared();
    // Builds a unit record by hand, as the server would send it, and releases its own reference
    // once the factory has made the unit. The result can be null, which the callers check before
    // using it.
    auto spawn = [&](int type, int container, float x, float y, int id) {
        QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
        record->set("id", id);
        record->set("t", type);
        record->set("c", container);
        record->set("x", static_cast<double>(x));
        record->set("y", static_cast<double>(y));
        RTSUnit* unit = factory->create(owner, record, true, 0, 0);
        record->release();
        return unit;
    };
    spawn(kServiceDrone, 0, -586, -1149, getNewLocalId());
    for (QVBuilding* building : tickOrder()) {
        if (building->getType() != kMetalFactory) continue;
        // The factory's id goes in as "c", which ties each drone to its own metal factory; it
        // starts at a fixed offset from that building.
        RTSUnit* drone = spawn(kMiningDrone, static_cast<int>(building->getId()), building->getX() + 30,
                               building->getY() + 210, getNewLocalId());
        if (drone && drone->getModel()) drone->getModel()->setStance(building->isProducing() ? 0 : kStanceResting);
    }
    RTSUnit* car = spawn(kTransportCar, 0, -600, -2150, getNewLocalId());
    // Kept without a reference, so clear() only forgets it.
    transportCar_ = car;
    if (car && car->getModel()) {
        // Resting first: the car's own state brings it onto the road when its time comes.
        car->getModel()->setStance(kStanceResting);
        car->setState(RTSStateTransportCar::shared());
    }
}

// During an attack the order is that of the id list, otherwise that of the map. With 7 and 9
// loaded and 8 added later, an attack walks 7, 9, 8 and the base 7, 8, 9. The copy lets a ticked
// building change the table without breaking the walk.
std::vector<QVBuilding*> QVEntityManager::tickOrder() const {
    std::vector<QVBuilding*> order;
    if (QVModeManager::shared()->isAttack()) {
        for (unsigned int id : idList_) {
            if (QVBuilding* building = getBuilding(id)) order.push_back(building);
        }
    } else {
        for (const auto& entry : entities_) order.push_back(entry.second);
    }
    return order;
}

void QVEntityManager::tick(float dt) {
    QVCallLog::note("QVEntityManager::tick");
    ++tickCount_;
    tickedSeconds_ += dt;
    for (QVBuilding* building : tickOrder()) {
        // Detached buildings, among them those waiting for removal, as well as destroyed and
        // unplaced ones are passed over.
        if (building->isAttached() && building->isAlive() && building->isPlaced()) building->tick(dt);
    }
}

// Finishes the queued removals first, so the buildings ticked afterwards no longer include them.
// The list is swapped out beforehand: an entity removed during the loop waits for the next call.
void QVEntityManager::tickFast(float) {
    QVCallLog::note("QVEntityManager::tickFast");
    ++tickFastCount_;
    std::vector<QVEntity*> removals;
    removals.swap(removalList_);
    RTSUnitManager* units = RTSUnitManager::shared();
    for (QVEntity* entity : removals) {
        if (entity->isAttached()) entity->dettach();
        // Types from 2001 up are only detached here and lose just the list's reference; they
        // remain in the tables and in the unit manager.
        if (entity->getType() < kKeptRemovedType) {
            units->removeUnit(entity);
            const unsigned int id = entity->getId();
            auto it = entities_.find(id);
            // The id alone is not enough: a building turned away for a repeated id shares it with
            // the one in the table, which must stay.
            if (it != entities_.end() && it->second == entity) {
                entities_.erase(it);
                removeDestroyedBuilding(id);
                eraseId(idList_, id);
                // The worker, the menu and the special pointers are compared and cleared while the
                // removal list's reference still keeps the entity alive.
                if (worker_->getBuilding() == entity) worker_->cancel();
                if (IQVModeScreens::shared()->getMenuBuilding() == entity) IQVModeScreens::shared()->hideMenu();
                // The special buildings outlive a rescan, but never the building itself.
                for (QVBuilding** special : {&baseCenter_, &barracks_, &technologyCenter_, &watchTower_}) {
                    if (*special == entity) *special = nullptr;
                }
                entity->release();   // the table's reference
            }
        }
        entity->release();   // the removal list's reference
    }
    for (QVBuilding* building : tickOrder()) {
        if (building->isAttached() && building->isAlive() && building->isPlaced()) building->tickFast();
    }
}

// --- save -----------------------------------------------------------------------------

void QVEntityManager::exportBuildings(std::map<int, ENTITY_DATA>& out) {
    // A building still being positioned is not saved. Entries already in the output under the same
    // id are overwritten, others are left alone.
    for (QVBuilding* building : placedBuildings()) {
        // A new record for each building, because exportData() writes the life just for damaged
        // ones; a shared record would carry the life of the building before.
        ENTITY_DATA record;
        building->exportData(record);
        out[static_cast<int>(building->getId())] = record;
    }
}

} // namespace Quarvel
