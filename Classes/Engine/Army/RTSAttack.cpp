/*
 * Keeps the attacking army of one battle as numbered squads, from filling to final export. Two
 * maps keyed by squad number run side by side: containers_ holds the counters, entities_ the units
 * still queued. setup() fills both through addAttacker(), renewAttackerIds() can then swap the
 * queued ids, and spawn() turns a queue into units, zeroes the undeployed counter and drops the
 * queue, while the container stays for counting the living. logDeath() lowers that count, and
 * tick() asks isOver() whether to end the battle. exportAttackers() joins deployed and queued
 * units and maps their ids back through idMap_.
 */
#include "Engine/Army/RTSAttack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/IRTSBattleRecorder.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/RTSAudio.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Unit/IRTSBuilding.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/UpgradeBiz.h"
#include "Foundation/IQVAcademy.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVResourceDelta.h"
#include "Foundation/QVBaseObject.h"

namespace Quarvel {

namespace {
RTSAttack* instance = nullptr;

constexpr int kModeAttack = 3;   // GAME_MODE
constexpr int kModeReplay = 4;
constexpr int kStanceDefend = 2;
constexpr int kBaseCentreType = 14;
// Also the number of deployed squads at which isOver() takes the army as fully deployed, so
// changing it moves that rule as well as the table below.
constexpr int kDeployPoints = 5;

// The points lie on a diagonal, each 140 further on both axes than the one before: -1310 + 140 =
// -1170 and 710 + 140 = 850.
const platform::Vec2 kDeployPoint[kDeployPoints] = {
    {-1310, 710}, {-1170, 850}, {-1030, 990}, {-890, 1130}, {-750, 1270}};

// The longest 32-bit value, -2147483648, takes 11 characters plus the terminator, so 16 bytes are
// enough. Unit types are numbers in the entities but text keys for the configuration, the
// attribute helpers and the upgrades.
std::string text(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%d", value);
    return buffer;
}

bool isHeroType(int type) {
    return RTSUnitAttributesUtil::isHeroic(text(type));
}

// With no current map the game's own attack player is used. spawn(), settleAtEntry() and
// exportAttackers() all ask here, so they agree on whose units form the army.
IRTSPlayer* attackPlayer() {
    RTSMap* map = RTSGame::shared()->getCurrentMap();
    return map ? map->getPlayer(1, 0) : RTSGame::shared()->getAttackPlayer();
}

// An entity field that nobody filled holds the UNSET marker, which must not reach a counter or a
// level as if it were a number.
int valueOf(int field, int fallback = 0) {
    return field == ENTITY_DATA::UNSET ? fallback : field;
}

// Whether a building of the defending base counts as a standing target of the battle.
bool isStandingBuilding(const IRTSBuilding* building) {
    // Being alive is left to the callers, because they want opposite things: getLootResources()
    // looks for a destroyed building, getIsResAllDie() for a living one.
    return building && RTSUnitAttributesUtil::isDamagable(text(building->getType())) && building->isBuilt();
}
} // namespace

RTSAttack* RTSAttack::shared() {
    if (!instance) instance = new RTSAttack();
    return instance;
}

// Pointers kept from shared() dangle after this; the next shared() call builds a new, empty army.
void RTSAttack::purge() {
    delete instance;
    instance = nullptr;
}

// Goes further than setup(), which leaves the id map, the selected skill and both counters as they
// were.
void RTSAttack::clear() {
    containers_.clear();
    entities_.clear();
    idMap_.clear();
    entries_.clear();
    retreating_ = false;
    selectSkillId_ = 0;
    tickCount_ = 0;
    deathCount_ = 0;
}

const platform::Vec2& RTSAttack::getDeployPoint(int index) {
    // The second modulo is for negative indices, since % keeps the sign in C++: -1 stays -1,
    // becomes 4 by adding 5, and remains 4. Index 7 wraps to 2.
    return kDeployPoint[((index % kDeployPoints) + kDeployPoints) % kDeployPoints];
}

// --- queries -----------------------------------------------------------------------

bool RTSAttack::hasDeployUnit() const {
    for (const auto& entry : containers_) {
        // The counter includes heroes, so one soldier with one hero passes while a lone soldier
        // does not.
        if (entry.second[UNDEPLOYED] >= 2) return true;
    }
    return false;
}

int RTSAttack::getSpawnContainerCount() const {
    int count = 0;
    for (const auto& entry : containers_) {
        if (entry.second[UNDEPLOYED] == 0) ++count;
    }
    return count;
}

bool RTSAttack::getSpawnContainerDie() const {
    for (const auto& entry : containers_) {
        // A deployed squad counts as down with one unit left, not only with none; a hero is one of
        // the units counted.
        if (entry.second[UNDEPLOYED] == 0 && entry.second[LIVING] <= 1) return true;
    }
    return false;
}

void RTSAttack::getContainers(std::vector<int>& out) const {
    // Appends in ascending order, as the map is sorted, and keeps whatever out already holds.
    for (const auto& entry : containers_) out.push_back(entry.first);
}

int RTSAttack::getCount(int c) const {
    auto it = containers_.find(c);
    return it == containers_.end() ? 0 : static_cast<int>(it->second[LIVING]);
}

int RTSAttack::getDeployCount(int c) const {
    auto it = containers_.find(c);
    return it == containers_.end() ? 0 : static_cast<int>(it->second[UNDEPLOYED]);
}

int RTSAttack::getTotalCount(int c) const {
    auto it = containers_.find(c);
    return it == containers_.end() ? 0 : static_cast<int>(it->second[TOTAL]);
}

// With withHero the result is the hero's type if the squad has one, otherwise the type of its
// first soldier. Without it, it is the type of the last soldier added, since each one overwrites
// UNIT_TYPE. An unknown squad gives 0.
int RTSAttack::getSpawnUnitType(int c, bool withHero) const {
    auto it = containers_.find(c);
    if (it == containers_.end()) return 0;
    return static_cast<int>(it->second[withHero ? SPAWN_TYPE : UNIT_TYPE]);
}

int RTSAttack::getSpawnHeroQuality(int c) const {
    auto it = containers_.find(c);
    if (it == containers_.end()) return 0;
    const int quality = static_cast<int>(it->second[HERO_QUALITY]);
    // Anything outside 0 to 4 reads as 0, so a stored 5 gives the same answer as an unknown squad.
    return quality >= 0 && quality <= 4 ? quality : 0;
}

int RTSAttack::getSpawnSkillType(int c) const {
    return getSpawnUnitType(c, true);
}

bool RTSAttack::getIsResAllDie() const {
    // Resource buildings are those of item group 1.
    for (const IRTSBuilding* building : IRTSBattleWorld::shared()->getBuildings()) {
        if (!isStandingBuilding(building) || !building->getItem() || building->getItem()->group != 1) continue;
        if (building->isAlive()) return false;
    }
    // Also reached when the base has no resource building at all.
    return true;
}

RESOURCE_DATA_2 RTSAttack::getLootResources(bool apply, int mode) const {
    RESOURCE_DATA_2 loot;
    bool centreDown = false;
    for (const IRTSBuilding* building : IRTSBattleWorld::shared()->getBuildings()) {
        // Passes over everything but a base centre that was built and is no longer alive; one such
        // building is enough to release the loot.
        if (!isStandingBuilding(building) || building->getType() != kBaseCentreType || building->isAlive()) continue;
        centreDown = true;
        break;
    }
    if (!centreDown) return loot;
    // The cast below drops the fraction: 1001 in mode 1 is 500.5 and gives 500, 101 in mode 2 is
    // 75.75 and gives 75. Without a target the amounts stay 0.
    const double factor = mode == 1 ? 0.5 : mode == 2 ? 0.75 : 1.0;
    const QVBaseObject* target = IRTSBattleWorld::shared()->getAttackTarget();
    for (int type = 0; type < 3; ++type) {
        const int amount = target ? target->getResource(type) : 0;
        *loot.stock(type) = static_cast<int>(amount * factor);
    }
    if (apply) {
        // What the attack gains the world loses by the same amount, type by type. Each delta is
        // checked on its own, so a missing one skips only its own side.
        for (int type = 0; type < 3; ++type) {
            const int amount = *loot.stock(type);
            if (amount <= 0) continue;
            if (QVResourceDelta* loot = IRTSBattleWorld::shared()->getAttackResourceDelta()) loot->update(type, amount);
            if (QVResourceDelta* world = IRTSBattleWorld::shared()->getResourceDelta()) world->update(type, -amount);
        }
    }
    return loot;
}

// --- commands ----------------------------------------------------------------------

void RTSAttack::addAttacker(int c, ENTITY_DATA entity) {
    // Squad numbers start at 1; a unit without a squad is dropped silently.
    if (c < 1) return;
    const int type = valueOf(entity.t);
    const bool hero = isHeroType(type);
    auto it = containers_.find(c);
    if (it != containers_.end()) {
        Container& record = it->second;
        // All three counters follow UNDEPLOYED, so a squad must be complete before it is spawned:
        // afterwards UNDEPLOYED is 0 and another unit would set TOTAL and LIVING back to 1. Three
        // soldiers and a hero added beforehand give 4 in each.
        const float n = record[UNDEPLOYED] + 1;
        record[UNDEPLOYED] = record[TOTAL] = record[LIVING] = n;
        if (hero) {
            record[SPAWN_TYPE] = static_cast<float>(type);
            record[HERO_QUALITY] = static_cast<float>(valueOf(entity.quality));
        } else {
            record[UNIT_TYPE] = static_cast<float>(type);
        }
    } else {
        // The values stand in the order of ContainerValue. A hero arriving first leaves UNIT_TYPE
        // at 0, which a later soldier fills in and which setup() otherwise reads as a squad
        // without soldiers.
        containers_[c] = Container{static_cast<float>(type), hero ? 0.0f : static_cast<float>(type), 1, 1, 1,
                                   hero ? static_cast<float>(valueOf(entity.quality)) : 0.0f};
    }
    entity.attacker = true;
    entity.c = c;
    entities_[c].push_back(entity);
}

void RTSAttack::clearAttacker() {
    containers_.clear();
    entities_.clear();
}

void RTSAttack::setup(QVData* record) {
    containers_.clear();
    entities_.clear();
    // The entry points are this battle's squads', never an earlier battle's.
    entries_.clear();
    retreating_ = false;
    if (record) {
        if (QVData* monsters = record->getItem("monsters")) {
            // The list is read until getItem() gives null, so a gap would end it early.
            for (int i = 0; QVData* element = monsters->getItem(i); ++i) {
                ENTITY_DATA entity;
                entity.id = element->getInteger("id");
                entity.t = element->getInteger("t");
                entity.c = element->getInteger("c");
                addAttacker(entity.c, entity);
            }
        }
        if (QVData* heroes = record->getItem("heroes")) {
            for (int i = 0; QVData* element = heroes->getItem(i); ++i) {
                ENTITY_DATA entity;
                entity.id = element->getInteger("id");
                entity.t = element->getInteger("t");
                entity.c = element->getInteger("c");
                entity.q = element->getInteger("q");
                entity.l = element->getInteger("l");
                entity.sexp = element->getInteger("sexp");
                entity.s = 0;
                entity.h = 0;
                addAttacker(entity.c, entity);
            }
        }
    } else {
        // The own army: its groups numbered 1, 2, 3, ... in the order of their lowest ids.
        std::map<int, ENTITY_DATA> army;
        RTSUnitManager::shared()->exportUnits(army, nullptr);
        // Maps the army's group numbers to squad numbers as they first appear. If ids 10, 11 and
        // 12 belong to groups 7, 3 and 7, group 7 becomes squad 1 and group 3 squad 2. Units of
        // group 0 stay at home.
        std::map<int, int> numbers;
        for (const auto& entry : army) {
            const ENTITY_DATA& unit = entry.second;
            if (unit.c == 0) continue;
            auto number = numbers.find(unit.c);
            if (number == numbers.end()) {
                number = numbers.emplace(unit.c, static_cast<int>(numbers.size()) + 1).first;
            }
            addAttacker(number->second, unit);
        }
    }
    // A hero needs a squad to lead.
    for (auto it = containers_.begin(); it != containers_.end();) {
        // Both maps must lose the squad together. The numbers are not closed up, so dropping squad
        // 2 of 3 leaves 1 and 3. erase() already returns the next entry, which is why the loop
        // head does not advance.
        if (it->second[UNIT_TYPE] == 0) {
            entities_.erase(it->first);
            it = containers_.erase(it);
        } else {
            ++it;
        }
    }
    // Sent last, when both maps hold the squads that can really deploy.
    RTSTriggers::notify("BattleInit");
}

void RTSAttack::renewAttackerIds() {
    // Run this once after setup() and before the first spawn(). A second run would record the ids
    // given by the first as the army ids, and squads already deployed have no queue left to renew.
    idMap_.clear();
    int total = 0;
    for (const auto& entry : containers_) total += static_cast<int>(entry.second[TOTAL]);
    if (total == 0) return;
    const std::vector<int> ids = RTSUnitManager::shared()->getNextIds(total);
    size_t k = 0;
    for (auto& entry : entities_) {
        for (ENTITY_DATA& unit : entry.second) {
            // With fewer ids than units, the remaining units keep their army ids, and armyId()
            // returns those unchanged.
            if (k >= ids.size()) return;
            const int id = ids[k++];
            if (!idMap_.count(id)) idMap_[id] = unit.id;
            unit.id = id;
        }
    }
}

void RTSAttack::spawnAll() { spawnAll(std::vector<int>()); }

void RTSAttack::spawnAll(const std::vector<int>& later) {
    // spawn() hands the game's current player to the factory as the owner, so it has to be the
    // attacker before the first squad goes out.
    RTSGame::shared()->setCurrentPlayer(attackPlayer());
    std::vector<int> numbers;
    getContainers(numbers);
    std::stable_sort(numbers.begin(), numbers.end());
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (std::find(later.begin(), later.end(), numbers[i]) != later.end()) continue;
        // The index counts skipped squads too: with squads 1, 2 and 3 and squad 2 deployed later,
        // squad 1 takes point 0 and squad 3 point 2.
        spawn(numbers[i], getDeployPoint(static_cast<int>(i)));
    }
}

void RTSAttack::spawn(int c, const platform::Vec2& at) {
    if (retreating_ || containers_.empty()) return;
    // The point as the recording keeps it, whole numbers, so that its replay deploys where
    // the battle did.
    const platform::Vec2 point(static_cast<float>(static_cast<int>(at.x)), static_cast<float>(static_cast<int>(at.y)));
    auto container = containers_.find(c);
    auto list = entities_.find(c);
    // UNDEPLOYED at 0 turns a second call for the same squad away, so nothing is created or
    // recorded twice.
    if (container == containers_.end() || container->second[UNDEPLOYED] == 0 || list == entities_.end()) return;
    IRTSPlayer* player = attackPlayer();
    IRTSPlayer* current = RTSGame::shared()->getCurrentPlayer();
    const int mode = IRTSBattleWorld::shared()->getCurrentModeName();

    // These point into the queue itself, so the queue may be erased only after both loops below
    // are done.
    std::vector<const ENTITY_DATA*> soldiers;
    std::vector<const ENTITY_DATA*> heroes;
    for (const ENTITY_DATA& unit : list->second) {
        (isHeroType(valueOf(unit.t)) ? heroes : soldiers).push_back(&unit);
    }
    const platform::Vec2 g = QVCommUtil::layer2Grid(point);
    std::vector<platform::Vec2> offsets;
    // The offsets are in grid coordinates around g and depend on the number and type of the
    // soldiers. A soldier without an offset of its own takes the centre.
    RTSMoveUtil::regroup(offsets, static_cast<int>(soldiers.size()), static_cast<int>(container->second[UNIT_TYPE]),
                         true);
    std::string soundType;
    for (size_t k = 0; k < soldiers.size(); ++k) {
        const ENTITY_DATA& unit = *soldiers[k];
        const platform::Vec2 f = k < offsets.size() ? g + offsets[k] : g;
        // The entry point is the formation spot moved by -250 on the first grid axis, then cut to
        // whole layer coordinates, so the integer casts in settleAtEntry() lose nothing.
        platform::Vec2 entry = QVCommUtil::grid2Layer(f + platform::Vec2(-250, 0));
        entry = platform::Vec2(std::trunc(entry.x), std::trunc(entry.y));
        platform::Vec2 pos = QVCommUtil::grid2Layer(f);
        // A deploy played back from a recording enters the map as the recorded one did;
        // only the army spawned whole before the playback starts waits for its reset.
        const bool replayStart = mode == kModeReplay && !IRTSBattleRecorder::shared()->isReplaying();
        // Here the soldier is created right on its entry point. In the other cases it appears on
        // its formation spot, and either walks to the entry point or, before a playback starts,
        // waits for settleAtEntry().
        if (mode == kModeAttack || (mode == kModeReplay && !replayStart)) pos = entry;
        const int type = valueOf(unit.t);
        soundType = text(type);
        const int level = std::max(1, IQVAcademy::shared()->getLevel(type, true));
        UpgradeBiz::setUnitLevel(player, text(type), level, static_cast<uint32_t>(unit.id));

        QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
        record->set("id", unit.id);
        record->set("x", pos.x);
        record->set("y", pos.y);
        record->set("attacker", true);
        record->set("t", type);
        record->set("c", c);
        record->set("s", kStanceDefend);
        RTSUnit* created = RTSUnitFactory::shared()->create(current, record, true, 0, 0);
        record->release();
        if (!created || !created->getModel()) continue;
        created->getModel()->setStartingPoint(pos);
        // settleAtEntry() and hashState() find the soldier by this id; a soldier without a move
        // model still gets its entry.
        entries_[created->getModel()->getId()] = entry;
        IRTSMove* mover = created->getMover();
        IRTSMoveModel* moveModel = mover ? mover->getModel() : nullptr;
        if (moveModel) {
            moveModel->setAngle(-45);
            moveModel->setTargetAngle(-45);
        }
        created->setSelected(true);
        if (!moveModel) continue;
        if (replayStart) {
            // The replay's reset of the tick counters puts the unit on its entry point.
            moveModel->setEndX(entry.x);
            moveModel->setEndZ(entry.y);
        } else {
            moveModel->setMaxSpeed(2 * moveModel->getMaxSpeed());
            moveModel->setTarget(nullptr);
            mover->moveTo(entry, true);
        }
    }
    // Heroes appear on the deploy point itself, outside the formation. They get no order to walk
    // and no entry point, and settleAtEntry() passes them over.
    for (const ENTITY_DATA* hero : heroes) {
        const int type = valueOf(hero->t);
        // The star level is held within 1 to 5: an unset quality becomes 0 and then 1, and 7
        // becomes 5. The record below carries q as it was.
        const int quality = std::min(5, std::max(1, valueOf(hero->q)));
        const uint32_t id = static_cast<uint32_t>(hero->id);
        UpgradeBiz::setUnitLevel(player, text(type), valueOf(hero->l), id);
        UpgradeBiz::setUnitStarLevel(player, text(type), quality, id);
        if (const RTSConfig::RTSCfgUnit* definition = RTSConfiguration::shared()->getUnit(text(type))) {
            for (const std::string& skill : definition->weapons()) UpgradeBiz::setSkillLevel(player, skill, 1, id);
            for (const std::string& skill : definition->abilities()) UpgradeBiz::setSkillLevel(player, skill, 1, id);
        }
        QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
        // Unset fields are left out of the record, so the marker does not pass for a real level or
        // experience.
        if (hero->l != ENTITY_DATA::UNSET) record->set("l", hero->l);
        if (hero->exp != ENTITY_DATA::UNSET) record->set("exp", hero->exp);
        if (hero->sexp != ENTITY_DATA::UNSET) record->set("sexp", hero->sexp);
        if (hero->q != ENTITY_DATA::UNSET) record->set("q", hero->q);
        if (hero->tt != ENTITY_DATA::UNSET) record->set("tt", hero->tt);
        if (hero->tl != ENTITY_DATA::UNSET) record->set("tl", hero->tl);
        record->set("id", hero->id);
        record->set("x", point.x);
        record->set("y", point.y);
        record->set("attacker", true);
        record->set("t", type);
        record->set("c", c);
        record->set("s", kStanceDefend);
        RTSUnitFactory::shared()->create(current, record, true, 0, 0);
        record->release();
    }
    RTSAudio::shared()->notify(soundType, RTSConfig::RTS_AUDIO_EVENT_CREATE);
    // From here the squad counts as deployed in getSpawnContainerCount(), while TOTAL and LIVING
    // keep its size. Erasing the queue also ends the life of what soldiers and heroes point to.
    container->second[UNDEPLOYED] = 0;
    entities_.erase(list);
    // A squad deployed during a recorded battle is played back where it entered.
    IRTSBattleRecorder::shared()->recordUnitDeployment(static_cast<int>(std::trunc(point.x)),
                                                       static_cast<int>(std::trunc(point.y)), c);
}

void RTSAttack::settleAtEntry() {
    // The spots and the places around targets claimed while the squads walked in go
    // with the walk.
    RTSMoveUtil::clear();
    IRTSPlayer* player = attackPlayer();
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        if (unit->getOwnerPlayer() != player || unit->isStructure() || unit->isHeroic() || !unit->getModel()) continue;
        IRTSMove* mover = unit->getMover();
        IRTSMoveModel* move = mover ? mover->getModel() : nullptr;
        if (!move) continue;
        const auto entry = entries_.find(unit->getModel()->getId());
        if (entry == entries_.end()) continue;
        const float x = entry->second.x;
        const float z = entry->second.y;
        // The position is held in several places: the unit's model in 2D and 3D, and the move
        // model as start, end, current and next point. All get the same values, so no distance is
        // left to walk.
        move->setEndX(x);
        move->setEndZ(z);
        unit->getModel()->setPosition(platform::Vec2(x, z));
        unit->getModel()->setPosition3D(platform::Vec3(x, 0, z));
        // The battle starts here: a retreat and an idle unit that loses its target come
        // back to this point, in the battle and in its replay alike.
        unit->getModel()->setStartingPoint(platform::Vec2(x, z));
        move->setStartX(x);
        move->setStartZ(z);
        move->setX(x);
        move->setZ(z);
        move->setY(0);
        move->setNextX(static_cast<int>(x));
        move->setNextZ(static_cast<int>(z));
        move->setTotalDistance(0);
        move->setTargetDistance(0);
        move->setSpeed(0);
        move->setTarget(nullptr);
        // Nothing of the walk in is left to follow: no waypoints, no path on its way.
        move->getWaypoints().clear();
        move->setPathSerial(0);
        move->setAcceptedPathSerial(0);
        move->pathPending = false;
        move->moving = false;
        move->holdFireUntilStopped = false;
        move->shortMove = false;
        move->turning = false;
        move->finalApproach = false;
        move->setAngle(-45);
        move->setTargetAngle(-45);
        // The walk in was the battle's own move, whether it was walked or skipped.
        mover->setAutomatic(true);
        mover->stop();
        RTSPathing::shared()->clearPath(unit);
    }
}

void RTSAttack::logDeath(IRTSUnit* unit) {
    if (!unit || !unit->getModel()) return;
    // Counted for each unit reported, even one whose container is not a squad of this army. LIVING
    // belongs to a known squad and stops at 0.
    ++deathCount_;
    auto it = containers_.find(static_cast<int>(unit->getModel()->getContainer()));
    if (it != containers_.end() && it->second[LIVING] > 0) it->second[LIVING] -= 1;
}

void RTSAttack::tick() {
    QVCallLog::note("RTSAttack::tick");
    // Counted before the checks, so ticks outside a running battle are included.
    ++tickCount_;
    IRTSBattleWorld* world = IRTSBattleWorld::shared();
    if (!world->isAttack() || !world->isAttackStarted() || world->isAttackEnded()) return;
    if (!isOver()) return;
    // The battle is over: the mode's end runs once, and ends the battle with its result,
    // its last save and the end of its recording.
    world->endCurrentMode();
    world->setAttackEnded(true);
}

bool RTSAttack::isOver() const {
    RTSUnitManager* units = RTSUnitManager::shared();
    const bool retreated = retreating_ && units->isRetreatFinished();
    // The queue is empty once each squad is out; five deployed squads also suffice, even with a
    // sixth still queued. Either way the battle goes on while the manager still counts a unit.
    const bool spent = (entities_.empty() || getSpawnContainerCount() == kDeployPoints) &&
                       units->getUnitCount(true, "") == 0;
    const bool destroyed = IRTSBattleWorld::shared()->getPercentDamaged() == 100;
    return retreated || spent || destroyed;
}

void RTSAttack::exportAttackers(std::map<int, ENTITY_DATA>& out, bool keepIds) const {
    std::map<int, ENTITY_DATA> deployed;
    RTSUnitManager::shared()->exportUnits(deployed, attackPlayer());
    for (auto& entry : deployed) {
        ENTITY_DATA unit = entry.second;
        if (!keepIds) unit.id = armyId(unit.id);
        // Deployed units go in first and overwrite; the queued ones below use emplace(), so on an
        // equal id the deployed unit stays. The loops change copies, and the queue keeps its
        // battle ids.
        out[unit.id] = unit;
    }
    for (const auto& list : entities_) {
        for (ENTITY_DATA unit : list.second) {
            if (!keepIds) unit.id = armyId(unit.id);
            out.emplace(unit.id, unit);
        }
    }
}

// An id that was not renewed maps to itself, so an army that kept its own ids is exported under
// them.
int RTSAttack::armyId(int id) const {
    auto it = idMap_.find(id);
    return it == idMap_.end() ? id : it->second;
}

// Two runs can be compared only if they feed equal values in equal order, so the squads go in by
// number and the entry points by translated id.
void RTSAttack::hashState(RTSBattleHash& hash) const {
    hash.begin("army");
    hash.add("retreating", retreating_);
    hash.add("containers", static_cast<int32_t>(containers_.size()));
    for (const auto& entry : containers_) {
        hash.add("container", entry.first);
        // The hero's quality only colours the squad's slot, and no recording holds it.
        for (size_t v = 0; v < entry.second.size(); ++v) {
            if (v != HERO_QUALITY) hash.add("value", entry.second[v]);
        }
    }
    for (const auto& list : entities_) {
        // A deployed squad has left this map, so deploying changes the hash here as well as in the
        // squad's counter.
        hash.add("undeployed", list.first);
        for (const ENTITY_DATA& unit : list.second) {
            hash.add("id", hash.idOf(static_cast<uint32_t>(unit.id)));
            hash.add("type", unit.t);
        }
    }
    // By the number each run knows the soldier by, so that both runs walk them alike.
    std::vector<std::pair<int64_t, platform::Vec2>> entries;
    for (const auto& entry : entries_) entries.emplace_back(hash.idOf(entry.first), entry.second);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::pair<int64_t, platform::Vec2>& a, const std::pair<int64_t, platform::Vec2>& b) {
                         return a.first < b.first;
                     });
    for (const auto& entry : entries) {
        hash.add("entry", entry.first);
        hash.add("x", entry.second.x);
        hash.add("y", entry.second.y);
    }
}

} // namespace Quarvel
