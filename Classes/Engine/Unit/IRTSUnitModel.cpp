#include "Engine/Unit/IRTSUnitModel.h"

#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"

namespace Quarvel {

using namespace RTSConfig;

int64_t IRTSUnitModel::getUnitEventCD(int event) const {
    auto it = unitEventCD.find(event);
    return it == unitEventCD.end() ? 0 : it->second;
}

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
    RTSUnitGrid::touch(this);
}

void IRTSUnitModel::hashState(RTSBattleHash& hash) const {
    hash.begin("unitModel");
    hash.add("id", id);
    hash.add("type", type);
    hash.add("x", position.x);
    hash.add("y", position.y);
    hash.add("life", life);
    hash.add("maxLife", maxLife);
    hash.add("shield", lifeShield);
    hash.add("energy", energy);
    hash.add("level", level);
    hash.add("stance", stance);
    hash.add("container", container);
    hash.add("alive", alive);
    hash.add("lastAttacker", lastAttacker && lastAttacker->getModel() ? lastAttacker->getModel()->getId() : 0u);
}

} // namespace Quarvel
