/*
 * Holds the unit model's bodies that are too long for the header: looking up an event cooldown,
 * unpacking the attribute word into flags, and feeding the state to the battle hash. hashState
 * resolves the id through the hash and hands the result to hashFields, which can also be called
 * with a number found another way.
 */
#include "Engine/Unit/IRTSUnitModel.h"

#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"

namespace Quarvel {

using namespace RTSConfig;

int64_t IRTSUnitModel::getUnitEventCD(int event) const {
    // Uses find rather than operator[], which would insert an entry, so asking about an unknown
    // event reads 0 and leaves the hashed map unchanged.
    auto it = unitEventCD.find(event);
    return it == unitEventCD.end() ? 0 : it->second;
}

// Overwrites all ten flags, noSave among them, so a setNoSave call has to come after this one to
// last.
void IRTSUnitModel::setAttributes(uint32_t attributes) {
    air = (attributes & RTS_UNIT_STATIC_ATTRIBUTES_AIR) != 0;
    structure = (attributes & RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE) != 0;
    ground = (attributes & RTS_UNIT_STATIC_ATTRIBUTES_GROUND) != 0;
    worker = (attributes & RTS_UNIT_STATIC_ATTRIBUTES_WORKER) != 0;
    noSave = (attributes & RTS_UNIT_STATIC_ATTRIBUTES_NOSAVE) != 0;
    combat = (attributes & RTS_UNIT_STATIC_ATTRIBUTES_COMBAT) != 0;
    heroic = (attributes & RTS_UNIT_STATIC_ATTRIBUTES_HEROIC) != 0;
    invincible = (attributes & RTS_UNIT_STATIC_ATTRIBUTES_INVINCIBLE) != 0;
    trap = (attributes & RTS_UNIT_STATIC_ATTRIBUTES_TRAP) != 0;
    resource = (attributes & RTS_UNIT_STATIC_ATTRIBUTES_RESOURCE) != 0;
    // Told once, after the last flag, so the grid does not meet a half-updated set.
    RTSUnitGrid::touch(this);
}

void IRTSUnitModel::hashState(RTSBattleHash& hash) const { hashFields(hash, hash.idOf(id)); }

void IRTSUnitModel::hashFields(RTSBattleHash& hash, int64_t knownId) const {
    hash.begin("model");
    hash.add("id", knownId);
    hash.add("type", type);
    hash.add("level", level);
    hash.add("x", position.x);
    hash.add("y", position.y);
    hash.add("x3", position3D.x);
    hash.add("y3", position3D.y);
    hash.add("z3", position3D.z);
    hash.add("life", life);
    hash.add("maxLife", maxLife);
    hash.add("shield", lifeShield);
    hash.add("energy", energy);
    hash.add("maxEnergy", maxEnergy);
    hash.add("alive", alive);
    hash.add("selected", selected);
    hash.add("stance", stance);
    hash.add("container", container);
    hash.add("startX", startingPoint.x);
    hash.add("startY", startingPoint.y);
    hash.addUnit("lastAttacker", lastAttacker);
    hash.add("viewRange", viewRange);
    hash.add("pursuitRange", pursuitRange);
    hash.add("attackRadius", attackRadius);
    hash.add("attackableSize", attackableSize);
    // The stored value goes in, not the filtered one from getCallUnitLimitType: a stored 7 hashes
    // as 7 though the getter reads 0.
    hash.add("callUnitLimitType", callUnitLimitType);
    hash.add("callUnitLimitAmount", callUnitLimitAmount);
    hash.add("callUnitRemoving", callUnitRemoving);
    hash.add("quantity", quantity);
    hash.add("reliveTime", reliveTime);
    // std::map walks in key order, so equal cooldowns are fed alike whatever order they were set
    // in.
    for (const auto& cd : unitEventCD) {
        hash.add("eventCDKey", cd.first);
        hash.add("eventCD", cd.second);
    }
}

} // namespace Quarvel
