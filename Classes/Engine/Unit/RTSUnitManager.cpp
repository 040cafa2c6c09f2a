/*
 * Sorts battle objects into lists of units, heroes and projectiles, advances them frame by frame
 * and carries out the player's commands on them. addUnit() picks the list, tick() runs shots
 * before units and moves the dead to a graveyard, and clear() empties everything. A hero with a
 * container stands in both the hero list and the unit list, so code that deletes, exports, hashes
 * or collects ids must not handle it twice. Changes to the unit list are reported to the grid that
 * serves id look-ups. Once retreat() has set the flag in RTSAttack, both order() methods refuse to
 * act.
 */
#include "Engine/Unit/RTSUnitManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/IRTSBattleRecorder.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/Projectile/IRTSProjectile.h"
#include "Engine/Projectile/IRTSProjectileModel.h"
#include "Engine/RTSAudio.h"
#include "Engine/RTSBattleHash.h"
#include "Foundation/RTSDirector.h"
#include "Engine/State/RTSStateMachine.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/ENTITY_DATA.h"

namespace Quarvel {

namespace {

RTSUnitManager* instance = nullptr;

constexpr int kModeBuild = 1;   // GAME_MODE
constexpr int kModeAttack = 3;
constexpr int kStateIdle = 0;   // RTS_ENGINE_UNIT_STATE
constexpr int kStateRetreat = 3;
constexpr int kStateCollect = 7;
constexpr unsigned kStanceAggressive = 1;
constexpr unsigned kStanceDefend = 2;
constexpr RTSConfig::RTS_AUDIO_EVENT kAudioSelect = RTSConfig::RTS_AUDIO_EVENT_COMMAND_CALL;
constexpr RTSConfig::RTS_AUDIO_EVENT kAudioMoveOrder = RTSConfig::RTS_AUDIO_EVENT_COMMAND_MOVE;
constexpr RTSConfig::RTS_AUDIO_EVENT kAudioAttackOrder = RTSConfig::RTS_AUDIO_EVENT_COMMAND_ATTACK;

// Erasing shifts the later items down and keeps their order, which matters because look-ups and
// the hash go by list order. An item that is not in the list is ignored.
template <class T>
void eraseFirst(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

template <class T>
bool contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A unit without a model counts as dead, so code behind this check may use getModel() without
// testing it again.
bool isAlive(const IRTSUnit* unit) {
    return unit->getModel() && unit->getModel()->isAlive();
}

// 0 stands for no container, and a unit without a model reads the same way.
unsigned containerOf(const IRTSUnit* unit) {
    return unit->getModel() ? unit->getModel()->getContainer() : 0;
}

// A unit that has no mover, or a mover without a model, counts as stopped. Otherwise the checks
// that wait for all units to stand still would never finish.
bool isStoppedMover(const IRTSUnit* unit) {
    const IRTSMove* mover = unit->getMover();
    return !mover || !mover->getModel() || mover->getModel()->stopped;
}

// The lowest positive id that is not in use, or 0 when every one is.
int lowestFreeId(const std::vector<int>& used, const std::set<int>& taken) {
    // The set merges both sources in ascending order without duplicates, so one pass finds the
    // gap. With 1, 2 and 5 used and 3 taken, the candidate climbs to 4, meets 5 and is returned.
    std::set<int> all(used.begin(), used.end());
    all.insert(taken.begin(), taken.end());
    int candidate = 1;
    for (int id : all) {
        // Zero and negative ids come first in the set and must not move the candidate.
        if (id < candidate) continue;
        if (id > candidate) return candidate;
        // Tested before the increment, which would overflow the int.
        if (candidate == INT_MAX) return 0;
        ++candidate;
    }
    return candidate;
}

} // namespace

RTSUnitManager* RTSUnitManager::shared() {
    if (!instance) instance = new RTSUnitManager();
    return instance;
}

// The pointer is reset only after the destructor has run clear(), so a call to shared() during the
// deletions still gets this object instead of creating a second one. The next shared() after
// purge() builds a new manager.
void RTSUnitManager::purge() {
    delete instance;
    instance = nullptr;
}

RTSUnitManager::~RTSUnitManager() {
    clear();
}

void RTSUnitManager::clear() {
    // Each list is swapped into a local one before anything is deleted. A destructor that calls
    // back into the manager then finds empty lists and cannot disturb the loops below.
    std::vector<IRTSProjectile*> projectiles;
    projectiles.swap(projectiles_);
    std::vector<IRTSUnit*> units;
    units.swap(units_);
    grid_.listChanged();
    std::vector<RTSHero*> heroes;
    heroes.swap(heroes_);
    std::vector<IRTSUnit*> dead;
    dead.swap(graveyard_);
    selectedUnit_ = nullptr;
    tickCount_ = 0;
    lastTickTime_ = 0;
    arrivals_.clear();
    arrivalsAtStart_ = 0;
    // Every battle numbers its shots from 1, whatever the battles before it fired.
    IRTSProjectile::resetCreationIds();

    for (IRTSProjectile* projectile : projectiles) delete projectile;
    for (IRTSUnit* unit : units) {
        // Heroes are skipped because a deployed one is also in the hero list and would be deleted
        // twice.
        if (!unit->isStructure() && !unit->isHeroic()) delete unit;
    }
    for (IRTSUnit* unit : dead) delete unit;
    for (RTSHero* hero : heroes) delete hero;
}

// --- registration --------------------------------------------------------------------

uint32_t RTSUnitManager::getArrival(const IRTSUnit* unit) const {
    auto found = arrivals_.find(unit);
    return found == arrivals_.end() ? 0 : found->second;
}

void RTSUnitManager::addUnit(IRTSUnit* unit) {
    if (!unit) return;
    // emplace() leaves an existing entry alone, so a unit registered again keeps its first number.
    // Entries are erased only by clear(), so size() + 1 is always an unused number. Projectiles
    // and heroes draw from the same sequence.
    arrivals_.emplace(unit, static_cast<uint32_t>(arrivals_.size() + 1));
    if (IRTSProjectile* projectile = dynamic_cast<IRTSProjectile*>(unit)) {
        projectiles_.push_back(projectile);
        return;
    }
    // Every hero joins the hero list, but only one with a container joins the unit list. A hero
    // registered first without a container can be added again once it has one, and the checks keep
    // it from being listed twice.
    if (RTSHero* hero = dynamic_cast<RTSHero*>(unit)) {
        if (!contains(heroes_, hero)) heroes_.push_back(hero);
        if (containerOf(hero) != 0 && !contains(units_, unit)) {
            units_.push_back(unit);
            // The grid must hear of every change to units_: appended() when a unit joins at the
            // end, listChanged() for removals and clearing.
            grid_.appended(units_);
        }
        return;
    }
    // A unit that died and is registered again is in the list, no longer in the graveyard,
    // so that it is deleted once.
    eraseFirst(graveyard_, unit);
    if (!contains(units_, unit)) {
        units_.push_back(unit);
        grid_.appended(units_);
    }
}

// Only takes the unit out of the list. It is neither deleted nor put in the graveyard, so clear()
// no longer deletes it, except for a hero, which stays in the hero list.
void RTSUnitManager::removeUnit(IRTSUnit* unit) {
    eraseFirst(units_, unit);
    grid_.listChanged();
}

void RTSUnitManager::removeUnitsByContainer(unsigned container) {
    // Container 0 means no group. Without this test every unit outside a group would be removed.
    if (container == 0) return;
    // The units are collected first because erasing from units_ inside a loop over it would
    // invalidate the iterator. Heroes of the container stay.
    std::vector<IRTSUnit*> leaving;
    for (IRTSUnit* unit : units_) {
        if (!dynamic_cast<RTSHero*>(unit) && containerOf(unit) == container) leaving.push_back(unit);
    }
    for (IRTSUnit* unit : leaving) {
        if (RTSUnit* concrete = dynamic_cast<RTSUnit*>(unit)) concrete->detach();
        eraseFirst(units_, unit);
        grid_.listChanged();
    }
}

void RTSUnitManager::removeHeroes(const std::vector<uint32_t>& ids) {
    // Heroes without a model match no id and stay. Those that remain keep their relative order.
    heroes_.erase(std::remove_if(heroes_.begin(), heroes_.end(),
                                 [&](const RTSHero* hero) {
                                     return hero->getModel() && std::find(ids.begin(), ids.end(),
                                                                          hero->getModel()->getId()) != ids.end();
                                 }),
                  heroes_.end());
}

// --- queries -------------------------------------------------------------------------

IRTSUnit* RTSUnitManager::getUnit(uint32_t id) const {
    if (spatialIndex_) {
        // The first of the list with the id.
        grid_.sync(units_);
        // The result is a position in the grid's entries, negative when no unit has the id.
        const int first = grid_.firstWithId(id);
        return first < 0 ? nullptr : grid_.entries()[static_cast<size_t>(first)].unit;
    }
    for (IRTSUnit* unit : units_) {
        if (unit->getModel() && unit->getModel()->getId() == id) return unit;
    }
    return nullptr;
}

// Searches the hero list, so it also finds heroes without a container, which getUnit() does not
// see.
RTSHero* RTSUnitManager::getHero(uint32_t id) const {
    for (RTSHero* hero : heroes_) {
        if (hero->getModel() && hero->getModel()->getId() == id) return hero;
    }
    return nullptr;
}

RTSHero* RTSUnitManager::getHeroByContainer(unsigned container) const {
    if (container == 0) return nullptr;
    for (RTSHero* hero : heroes_) {
        if (containerOf(hero) == container) return hero;
    }
    return nullptr;
}

IRTSUnit* RTSUnitManager::getUnitByContainer(unsigned container) const {
    if (container == 0) return nullptr;
    for (IRTSUnit* unit : units_) {
        if (!dynamic_cast<RTSHero*>(unit) && containerOf(unit) == container) return unit;
    }
    return nullptr;
}

void RTSUnitManager::getUnitsByContainer(unsigned container, bool withHeroes, std::vector<IRTSUnit*>& out) const {
    // Emptied before the container test, so that the caller gets an empty list for container 0 and
    // not the leftovers of an earlier call.
    out.clear();
    if (container == 0) return;
    for (IRTSUnit* unit : units_) {
        if (containerOf(unit) != container) continue;
        if (!withHeroes && dynamic_cast<RTSHero*>(unit)) continue;
        out.push_back(unit);
    }
}

RTSHero* RTSUnitManager::getHeroByPlayer(const std::string& type, IRTSPlayer* player) const {
    for (RTSHero* hero : heroes_) {
        if (hero->getOwnerPlayer() == player && hero->getModel() && hero->getModel()->getType() == type) return hero;
    }
    return nullptr;
}

// Compares the id of the unit's config and counts every match in the list, whatever its owner,
// dead or alive, structures and heroes included. getUnitCount() compares the model's type instead
// and leaves those out.
int RTSUnitManager::getUnitCountById(const std::string& type) const {
    int count = 0;
    for (const IRTSUnit* unit : units_) {
        const IRTSUnitModel* model = unit->getModel();
        if (model && model->getConfig() && model->getConfig()->id() == type) ++count;
    }
    return count;
}

int RTSUnitManager::getUnitCount(bool ownOnly, const std::string& type) const {
    int count = 0;
    for (const IRTSUnit* unit : units_) {
        if (!isAlive(unit) || unit->isStructure() || unit->isHeroic()) continue;
        if (ownOnly && !isOwn(unit)) continue;
        // An empty type counts all types. isAlive() above has already ruled out a missing model.
        if (!type.empty() && unit->getModel()->getType() != type) continue;
        ++count;
    }
    return count;
}

bool RTSUnitManager::hasUnitSelected(unsigned container) const {
    for (const IRTSUnit* unit : units_) {
        if (unit->isStructure() || !unit->isSelected()) continue;
        // Container 0 asks for a selected unit in any group, or in none.
        if (container == 0 || containerOf(unit) == container) return true;
    }
    return false;
}

bool RTSUnitManager::canOrder() const {
    for (const IRTSUnit* unit : units_) {
        if (unit->isSelected() && !unit->isStructure() && !unit->isWorker()) return true;
    }
    return false;
}

// Needs at least one matching unit: with none of them on the map the answer is false, not true.
bool RTSUnitManager::isAllUnitSelected() const {
    bool any = false;
    for (const IRTSUnit* unit : units_) {
        if (!isOwn(unit) || !isAlive(unit) || unit->isStructure() || unit->isHeroic() || unit->isCallUnit()) continue;
        if (!unit->isSelected()) return false;
        any = true;
    }
    return any;
}

// In attack mode RTSAttack decides. In other modes a battle unit counts only if its container also
// holds a unit that is not a hero, so a hero alone does not make a battle.
bool RTSUnitManager::hasUnitsBattle() const {
    if (IRTSBattleWorld::shared()->getCurrentModeName() == kModeAttack) return RTSAttack::shared()->hasDeployUnit();
    for (const IRTSUnit* unit : units_) {
        if (!unit->isBattle() || containerOf(unit) == 0) continue;
        if (getUnitByContainer(containerOf(unit))) return true;
    }
    return false;
}

// Only battle units with a container can hold this up. With none of them in the list the answer is
// true.
bool RTSUnitManager::isAllUnitStop() const {
    for (const IRTSUnit* unit : units_) {
        if (unit->isBattle() && containerOf(unit) != 0 && !isStoppedMover(unit)) return false;
    }
    return true;
}

bool RTSUnitManager::isRetreatFinished() const {
    for (const IRTSUnit* unit : units_) {
        if (!isOwn(unit) || !isAlive(unit) || unit->isStructure() || unit->isCallUnit()) continue;
        if (!isStoppedMover(unit)) return false;
    }
    return true;
}

RTSUnit* RTSUnitManager::getUnitByPosition(const platform::Vec2& screenPoint) const {
    const platform::Vec2 ground = RTSDirector::getInstance()->convertToGL(screenPoint, nullptr);
    const bool buildMode = IRTSBattleWorld::shared()->getCurrentModeName() == kModeBuild;
    RTSUnit* best = nullptr;
    float bestDistance = 0;
    for (IRTSUnit* unit : units_) {
        // In build mode only structures can be picked.
        if (buildMode && !unit->isStructure()) continue;
        RTSUnit* concrete = dynamic_cast<RTSUnit*>(unit);
        if (!concrete || !unit->hitTest(ground)) continue;
        const float distance = unit->caculatePointDistance(ground);
        // The strict comparison keeps the earlier unit of the list when two are equally far away.
        if (!best || distance < bestDistance) {
            best = concrete;
            bestDistance = distance;
        }
    }
    return best;
}

bool RTSUnitManager::isOwn(const IRTSUnit* unit) const {
    return unit->getOwnerPlayer() == RTSGame::shared()->getCurrentPlayer();
}

bool RTSUnitManager::isCommandable(const IRTSUnit* unit) const {
    return isOwn(unit) && isAlive(unit) && !unit->isStructure() && !unit->isHeroic() && !unit->isCallUnit();
}

// With one commandable unit of container 7 selected and another of container 9 not, this returns 3
// and writes 7. The container is written for every outcome and is 0 when nothing is selected.
// Without commandable units the flag for all stays true and the result is 4.
int RTSUnitManager::getSelectionOutcome(unsigned* container) const {
    bool any = false;
    bool all = true;
    unsigned last = 0;
    for (const IRTSUnit* unit : units_) {
        if (!isCommandable(unit)) continue;
        if (unit->isSelected()) {
            any = true;
            last = containerOf(unit);
        } else {
            all = false;
        }
    }
    if (container) *container = last;
    if (all) return 4;
    return any ? 3 : 5;
}

// --- the frame -----------------------------------------------------------------------

void RTSUnitManager::tick(float dt) {
    QVCallLog::note("RTSUnitManager::tick");
    ++tickCount_;
    lastTickTime_ = dt;
    // Objects that join the lists during the frame wait for the next one.
    const size_t projectileCount = projectiles_.size();
    // The loop goes by index and checks the current size again because a projectile's tick may
    // change the list. An iterator would not survive that.
    for (size_t i = 0; i < projectileCount && i < projectiles_.size(); ++i) {
        IRTSProjectile* projectile = projectiles_[i];
        if (projectile && projectile->getProjectileModel() && projectile->getProjectileModel()->isInUse()) {
            projectile->tick(dt);
        }
    }
    const size_t unitCount = units_.size();
    std::vector<IRTSUnit*> dead;
    for (size_t i = 0; i < unitCount && i < units_.size(); ++i) {
        IRTSUnit* unit = units_[i];
        // Structures and heroes in the list get no tick from here and are never moved to the
        // graveyard.
        if (unit->isStructure() || unit->isHeroic()) continue;
        if (isAlive(unit)) {
            unit->tick(dt);
        } else {
            // Dead units are only noted here, since erasing them now would shift the indexes and
            // skip the next unit. A unit killed after its turn in this loop is noticed in the next
            // frame: if the second unit kills the first, the first stays listed until then.
            dead.push_back(unit);
        }
    }
    for (IRTSUnit* unit : dead) {
        eraseFirst(units_, unit);
        grid_.listChanged();
        // A unit must be in the graveyard only once, because clear() deletes each entry.
        if (!contains(graveyard_, unit)) graveyard_.push_back(unit);
    }
}

void RTSUnitManager::resetTick() {
    // A recorded battle and its replay count their frames from the same first one.
    tickCount_ = 0;
    // After 12 arrivals the next newcomer is numbered 13, so a number above this value marks an
    // object that joined after the start.
    arrivalsAtStart_ = static_cast<uint32_t>(arrivals_.size());
    for (IRTSUnit* unit : units_) unit->resetTick();
}

// --- commands ------------------------------------------------------------------------

void RTSUnitManager::startDrones() {
    for (IRTSUnit* unit : units_) {
        if (unit->isWorker()) RTSStateMachine::shared()->changeState(unit, kStateCollect, false);
    }
}

void RTSUnitManager::setSelect(bool flag, unsigned container) {
    bool changed = false;
    std::string typeId;
    for (IRTSUnit* unit : units_) {
        if (!isCommandable(unit)) continue;
        if (container != 0 && containerOf(unit) != container) {
            // Units outside the chosen container are deselected whatever the flag says, so
            // choosing one group replaces the earlier selection. This does not count as a change
            // for the sound.
            unit->setSelected(false);
            continue;
        }
        if (unit->isSelected() != flag) changed = true;
        unit->setSelected(flag);
        if (flag) typeId = unit->getModel()->getType();
    }
    if (changed) RTSAudio::shared()->notify(typeId, kAudioSelect);
    // Recorded even when nothing changed, unlike the sound.
    IRTSBattleRecorder::shared()->recordUnitSelection();
}

void RTSUnitManager::order(const platform::Vec2& point) {
    if (RTSAttack::shared()->isRetreating()) return;
    RTSMoveUtil::clearAttackPositionCache(0);
    // Whole numbers as the recording keeps them: through int, so that -0.4 becomes 0, not
    // -0 (whose headings differ from 0's by a half turn).
    const platform::Vec2 whole(static_cast<float>(static_cast<int>(point.x)), static_cast<float>(static_cast<int>(point.y)));
    std::string typeId;
    const std::vector<IRTSUnit*> units = units_;   // an order may add called units
    for (IRTSUnit* unit : units) {
        if (!isOwn(unit) || !unit->isSelected() || unit->isStructure()) continue;
        // The last ordered unit that has a model decides the type passed to the audio. Selected
        // heroes take part in this order, while the order on a target leaves them out.
        typeId = unit->getModel() ? unit->getModel()->getType() : typeId;
        unit->order(whole, false);
    }
    RTSAudio::shared()->notify(typeId, kAudioMoveOrder);
    IRTSBattleRecorder::shared()->recordOrderPoint(static_cast<int>(whole.x), static_cast<int>(whole.y));
}

void RTSUnitManager::order(IRTSUnit* target) {
    if (RTSAttack::shared()->isRetreating()) return;
    RTSMoveUtil::clearAttackPositionCache(0);
    // Longer-ranged units claim their places around the target first.
    std::map<int, std::vector<IRTSUnit*>, std::greater<int>> byRange;
    for (IRTSUnit* unit : units_) {
        if (!isOwn(unit) || !unit->isSelected() || unit->isStructure() || unit->isHeroic()) continue;
        const IRTSWeapon* weapon = unit->getWeapon();
        // The range is cut to a whole number, so units with ranges 3.5, 8.2 and 3.9 form the
        // groups 8 and 3. The 8 goes first, then the other two in list order. Units without a
        // weapon or its model get 0.
        const int range = weapon && weapon->getModel() ? static_cast<int>(weapon->getModel()->getMaxRange()) : 0;
        byRange[range].push_back(unit);
    }
    std::string typeId;
    // The groups are complete before the first order goes out, so an order that adds units to
    // units_ cannot upset a loop over it.
    for (auto& group : byRange) {
        for (IRTSUnit* unit : group.second) {
            typeId = unit->getModel() ? unit->getModel()->getType() : typeId;
            unit->order(target, false);
        }
    }
    RTSAudio::shared()->notify(typeId, kAudioAttackOrder);
    IRTSBattleRecorder::shared()->recordOrderEntity(target);
}

void RTSUnitManager::changeStance(unsigned stance, bool all) {
    for (IRTSUnit* unit : units_) {
        if (!isCommandable(unit) || (!all && !unit->isSelected())) continue;
        unit->getModel()->setStance(stance);
        // For a selection only the stance value is stored. The state, movement and target changes
        // below belong to the call for all units.
        if (!all) continue;
        RTSStateMachine::shared()->changeState(unit, kStateIdle, false);
        IRTSMove* mover = unit->getMover();
        if (stance == kStanceDefend && mover) {
            mover->stop();
        } else if (stance == kStanceAggressive) {
            // The old movement target is dropped before the weapon searches, so a unit that finds
            // nothing does not keep chasing it. A found target is then followed by the mover.
            if (mover && mover->getModel()) mover->getModel()->setTarget(nullptr);
            IRTSWeapon* weapon = unit->getWeapon();
            if (!weapon) continue;
            weapon->findTarget(true);
            IRTSUnit* target = weapon->getModel() ? weapon->getModel()->getTarget() : nullptr;
            if (target && mover) {
                mover->start();
                mover->moveTo(target, true);
            }
        }
    }
}

void RTSUnitManager::retreat() {
    if (IQVGameLayer* layer = IQVGameLayer::shared()) layer->showDropableArea();
    RTSAttack* attack = RTSAttack::shared();
    // Only the drop area is shown again on a repeated call. The rest must run once, because each
    // pass doubles the maximum speed: a second one would make it four times the original.
    if (attack->isRetreating()) return;
    for (IRTSUnit* unit : units_) {
        if (!isOwn(unit) || !isAlive(unit) || unit->isStructure() || unit->isHeroic()) continue;
        IRTSMove* mover = unit->getMover();
        IRTSMoveModel* moveModel = mover ? mover->getModel() : nullptr;
        if (moveModel) moveModel->setMaxSpeed(2 * moveModel->getMaxSpeed());
        // Weapon and mover both let go of their targets before the unit is sent to its starting
        // point.
        if (unit->getWeapon()) unit->getWeapon()->targetGone(false);
        if (moveModel) moveModel->setTarget(nullptr);
        if (mover) mover->moveTo(unit->getModel()->getStartingPoint(), true);
        RTSStateMachine::shared()->changeState(unit, kStateRetreat, true);
    }
    // Set after the loop. From here on both order() methods return at once, so no new order can
    // call the units back.
    attack->setRetreating(true);
    IRTSBattleRecorder::shared()->recordRetreat();
}

// --- ids -----------------------------------------------------------------------------

std::vector<int> RTSUnitManager::usedIds() const {
    std::vector<int> ids;
    for (const IRTSUnit* unit : units_) {
        if (unit->getModel()) ids.push_back(static_cast<int>(unit->getModel()->getId()));
    }
    for (const RTSHero* hero : heroes_) {
        // A deployed hero was already met among the units, so its id is not added a second time.
        if (hero->getModel() && !contains(units_, static_cast<const IRTSUnit*>(hero))) {
            ids.push_back(static_cast<int>(hero->getModel()->getId()));
        }
    }
    std::stable_sort(ids.begin(), ids.end());
    return ids;
}

// Used ids 1, 2 and 5 give 3. Used ids 4 and 5 give 6, because the space below the smallest id is
// not searched.
int RTSUnitManager::getNextId() const {
    const std::vector<int> ids = usedIds();
    for (size_t i = 0; i + 1 < ids.size(); ++i) {
        const int a = ids[i];
        const int b = ids[i + 1];
        // Testing the signs first leaves negative ids out and also keeps b - a from overflowing.
        // Equal ids give a difference of 0 and open no gap.
        if (a > 0 && b > 0 && b - a > 1) return a + 1;
    }
    // With no ids, or none above 0, numbering begins at 1.
    if (ids.empty() || ids.back() <= 0) return 1;
    // Nothing lies above the largest id: the lowest free one is the next best.
    if (ids.back() == INT_MAX) return lowestFreeId(ids, {});
    return ids.back() + 1;
}

// Used ids 4 and 6 with n = 3 give 5, then 7 and 8. Used ids -3 and 4 give 1, 2 and 3, since a gap
// that starts below 1 is entered at 1. The result is shorter than n only when the positive ids run
// out.
std::vector<int> RTSUnitManager::getNextIds(int n) const {
    std::vector<int> result;
    if (n <= 0) return result;
    const std::vector<int> ids = usedIds();
    for (size_t i = 0; i + 1 < ids.size() && static_cast<int>(result.size()) < n; ++i) {
        // 64 bits, so that adding 1 to an id cannot overflow.
        const int64_t a = ids[i];
        const int64_t b = ids[i + 1];
        // Gaps are filled from below, ids below 1 left out (they are not for new units), and
        // never beyond the ids asked for: a gap can span almost every int.
        for (int64_t id = std::max<int64_t>(a + 1, 1); id < b && static_cast<int>(result.size()) < n; ++id) {
            result.push_back(static_cast<int>(id));
        }
    }
    // Holds the ids given out by this call, which are not among the used ones yet. lowestFreeId()
    // would otherwise return the same id again.
    std::set<int> taken(result.begin(), result.end());
    // Starts at 1 when there is no positive id. The sum is 64 bits wide, so the largest int plus 1
    // ends the upward count instead of wrapping around.
    int64_t next = std::max(ids.empty() ? 0 : ids.back(), 0) + int64_t{1};
    while (static_cast<int>(result.size()) < n) {
        int id = 0;
        if (next <= INT_MAX) {
            id = static_cast<int>(next++);
        } else {
            id = lowestFreeId(ids, taken);
            if (id == 0) break;   // every positive id is in use
        }
        taken.insert(id);
        result.push_back(id);
    }
    return result;
}

// --- export --------------------------------------------------------------------------

void RTSUnitManager::exportUnit(IRTSUnit* unit, ENTITY_DATA& record) const {
    // Without a unit or a model the record stays as the caller passed it.
    if (!unit || !unit->getModel()) return;
    const IRTSUnitModel* model = unit->getModel();
    record.id = static_cast<int>(model->getId());
    // The type is text and the record wants a number. Text that does not begin with one gives 0.
    record.t = std::atoi(model->getType().c_str());
    record.c = static_cast<int>(model->getContainer());
    // Only heroes fill these fields. For other units they keep the values the record came with.
    if (const RTSHero* hero = dynamic_cast<const RTSHero*>(unit)) {
        if (const RTSHeroModel* heroModel = hero->getHeroModel()) {
            record.l = static_cast<int>(heroModel->getLevel());
            record.exp = static_cast<int>(heroModel->getExp());
            record.sexp = heroModel->getSkillExp();
            record.q = static_cast<int>(heroModel->getStarLv());
            record.quality = heroModel->getQuality();
        }
    }
}

void RTSUnitManager::exportUnits(std::map<int, ENTITY_DATA>& out, IRTSPlayer* player) const {
    if (!player) player = RTSGame::shared()->getCurrentPlayer();
    RTSMap* map = RTSGame::shared()->getCurrentMap();
    // True when the exported player is the one the map holds at (1, 0). Without a map it is false.
    const bool attacker = map && player == map->getPlayer(1, 0);
    for (IRTSUnit* unit : units_) {
        // Deployed heroes are in the list too; they are written with the heroes below.
        if (unit->isNoSave() || unit->isCallUnit() || unit->isStructure() || unit->isHeroic() ||
            unit->getOwnerPlayer() != player || !isAlive(unit)) {
            continue;
        }
        ENTITY_DATA record;
        exportUnit(unit, record);
        record.attacker = attacker;
        // emplace() keeps the first record for an id. The map is not cleared here, so entries the
        // caller already had stay as well.
        out.emplace(record.id, record);
    }
    for (RTSHero* hero : heroes_) {
        // Unlike the units above, heroes are exported without a test for being alive or deployed.
        if (hero->isNoSave() || hero->getOwnerPlayer() != player || !hero->getModel()) continue;
        const int id = static_cast<int>(hero->getModel()->getId());
        if (out.count(id)) continue;
        ENTITY_DATA record;
        exportUnit(hero, record);
        out.emplace(id, record);
    }
}

// The order of these calls is part of the result: two runs compare equal only if they feed the
// same values in the same sequence. Dead units enter only through their number.
void RTSUnitManager::hashState(RTSBattleHash& hash) const {
    hash.begin("unitManager");
    hash.add("frame", tickCount_);
    hash.add("frameTime", lastTickTime_);
    hash.addUnit("selected", selectedUnit_);
    hash.add("units", static_cast<int32_t>(units_.size()));
    hash.add("projectiles", static_cast<int32_t>(projectiles_.size()));
    hash.add("heroes", static_cast<int32_t>(heroes_.size()));
    hash.add("dead", static_cast<int32_t>(graveyard_.size()));
    for (const IRTSUnit* unit : units_) unit->hashState(hash);
    // A shot is known by its place in the pool, which every run fills alike. A free one
    // decides only that it is free for the next shot of its kind: its launch sets the rest.
    for (size_t i = 0; i < projectiles_.size(); ++i) {
        RTSBattleHash::Scope scope(hash, "shot", static_cast<int64_t>(i));
        const IRTSProjectileModel* shot = projectiles_[i]->getProjectileModel();
        if (shot && !shot->isInUse()) {
            hash.begin("free");
            hash.add("kind", shot->getType());
            continue;
        }
        projectiles_[i]->hashPieces(hash);
    }
    for (const RTSHero* hero : heroes_) {
        // Deployed heroes were hashed with the unit list above, so only the others are added here.
        if (!contains(units_, static_cast<const IRTSUnit*>(hero))) hero->hashState(hash);
    }
    RTSPathing::shared()->hashState(hash);
}

} // namespace Quarvel
