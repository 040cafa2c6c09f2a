/*
 * Fires volleys at fixed points over several frames, apart from the unit's own weapon. fire adds
 * an item to the shared list, and each tick advances the items, launches a projectile whenever one
 * has waited long enough, and releases it after its last shot. The start of a shot is worked out
 * anew each time, so a volley outlives the death of its unit. Items do not own their unit or
 * weapon, so both must stay valid while a volley runs.
 */
#include "Engine/Weapon/RTSWeaponFireDot.h"

#include <cmath>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Projectile/RTSProjectileFactory.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
RTSWeaponFireDot* instance = nullptr;

// Where the volley of a dead unit goes on from: the nearest living unit of its group.
platform::Vec2 startOf(IRTSUnit* unit) {
    // The model must not be null; tick checks this before calling.
    IRTSUnitModel* model = unit->getModel();
    if (model->isAlive()) return model->getPosition();
    platform::Vec2 start = model->getPosition();
    int best = -1;
    for (IRTSUnit* other : RTSUnitManager::shared()->getUnits()) {
        IRTSUnitModel* m = other->getModel();
        if (!m || !m->isAlive() || m->getContainer() != model->getContainer()) continue;
        // Distances are compared as whole numbers and a tie keeps the earlier unit, so 7.2 and 7.9
        // count as equal. If no living unit shares the container, the dead unit's own position is
        // used.
        const int distance = static_cast<int>(unit->caculatePointDistance(m->getPosition()));
        if (best < 0 || distance < best) {
            best = distance;
            start = m->getPosition();
        }
    }
    return start;
}
} // namespace

RTSWeaponFireDotItem* RTSWeaponFireDotItem::create(IRTSUnit* unit, RTSConfig::RTSCfgWeapon* weapon,
                                                   const platform::Vec2& point) {
    return platform::createAutoreleased<RTSWeaponFireDotItem>(unit, weapon, point);
}

bool RTSWeaponFireDotItem::init(IRTSUnit* unit, RTSConfig::RTSCfgWeapon* weapon, const platform::Vec2& point) {
    unit_ = unit;
    weapon_ = weapon;
    position_ = point;
    return true;
}

RTSWeaponFireDot* RTSWeaponFireDot::shared() {
    if (!instance) instance = new RTSWeaponFireDot();
    return instance;
}

void RTSWeaponFireDot::purge() {
    // The destructor releases the volleys still in the list.
    delete instance;
    instance = nullptr;
}

RTSWeaponFireDot::~RTSWeaponFireDot() {
    clean();
}

void RTSWeaponFireDot::clear() {
    clean();
    resetTickCount();
}

void RTSWeaponFireDot::fire(IRTSUnit* unit, const std::string& weaponId, const platform::Vec2& point) {
    if (!unit) return;
    RTSConfig::RTSCfgWeapon* weapon = RTSConfiguration::shared()->getWeapon(weaponId);
    if (!weapon) return;
    // Time and count start at 0, so the first shot waits a full interval instead of leaving at
    // once.
    RTSWeaponFireDotItem* item = RTSWeaponFireDotItem::create(unit, weapon, point);
    retainBack(item);
}

void RTSWeaponFireDot::tick() {
    QVCallLog::note("RTSWeaponFireDot::tick");
    countTick();
    // Runs backwards so that releasing the current item does not shift those still to come. The
    // index is tested again because the list may have become shorter meanwhile.
    for (size_t i = items_.size(); i-- > 0;) {
        if (i >= items_.size()) continue;
        RTSWeaponFireDotItem* item = items_[i];
        IRTSUnit* unit = item->getUnit();
        RTSConfig::RTSCfgWeapon* weapon = item->getWeapon();
        bool finished = !unit || !unit->getModel() || !weapon;
        if (!finished) {
            const int32_t t = item->getTime() + 1;
            // With a rate of 4 and a count of 3, shots leave on the item's ticks 4, 8 and 12, and
            // the third one finishes it. A rate of 0 or 1 fires on each tick.
            if (weapon->projectilerate() <= static_cast<uint32_t>(t)) {
                std::vector<std::string> effects(weapon->effects().rbegin(), weapon->effects().rend());
                const platform::Vec2 start = startOf(unit);
                const platform::Vec2& end = item->getPosition();
                // No target unit is passed: the shot goes to the stored point, with the effects in
                // reverse order of their definition.
                RTSProjectileFactory::shared()->createProjectile(weapon, unit, nullptr, nullptr, effects,
                                                                 platform::Vec3(start.x, 0, start.y),
                                                                 platform::Vec3(end.x, 0, end.y));
                // Compared after the shot, so a count of 0 still fires once, just like a count of
                // 1.
                if (static_cast<uint32_t>(item->getCount() + 1) < weapon->projectilecount()) {
                    item->setCount(item->getCount() + 1);
                } else {
                    finished = true;
                }
                item->setTime(0);
            } else {
                item->setTime(t);
            }
        }
        if (finished) releaseItem(item);
    }
}

void RTSWeaponFireDot::clean() {
    releaseAll();
}

void RTSWeaponFireDot::hashState(RTSBattleHash& hash) const {
    hash.begin("weaponFireDots");
    // The number of items goes in first, followed by each item's state in list order, so a
    // different order of the same volleys feeds the hash differently.
    hash.add("items", static_cast<int32_t>(getItems().size()));
    for (const RTSWeaponFireDotItem* item : getItems()) {
        hash.addUnit("unit", item->getUnit());
        hash.add("weapon", item->getWeapon() ? item->getWeapon()->id() : std::string());
        hash.add("x", item->getPosition().x);
        hash.add("y", item->getPosition().y);
        hash.add("fired", item->getFired());
        hash.add("time", item->getTime());
        hash.add("count", item->getCount());
    }
}

} // namespace Quarvel
