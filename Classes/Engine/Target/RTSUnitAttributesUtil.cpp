#include "Engine/Target/RTSUnitAttributesUtil.h"

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "config.pb.h"

namespace Quarvel {

bool RTSUnitAttributesUtil::doVerify(uint32_t attributes, uint32_t required) {
    return (attributes & required) == required;
}

uint32_t RTSUnitAttributesUtil::getDynamicAttributes(IRTSPlayer* player, IRTSUnit* unit) {
    if (!unit) return RTSConfig::RTS_UNIT_DYNAMIC_ATTRIBUTES_SAME_GROUP;
    // Each force has one player here, so a unit of another player is an enemy.
    uint32_t attributes = unit->getOwnerPlayer() == player ? RTSConfig::RTS_UNIT_DYNAMIC_ATTRIBUTES_WE
                                                           : RTSConfig::RTS_UNIT_DYNAMIC_ATTRIBUTES_ENEMY;
    attributes |= RTSConfig::RTS_UNIT_DYNAMIC_ATTRIBUTES_SAME_GROUP;
    IRTSUnitModel* model = unit->getModel();
    const RTSConfig::RTSCfgUnit* type = model ? model->getConfig() : nullptr;
    if (!type) return attributes;
    if (!model->isAlive()) return attributes | RTSConfig::RTS_UNIT_DYNAMIC_ATTRIBUTES_DEATH;
    attributes |= RTSConfig::RTS_UNIT_DYNAMIC_ATTRIBUTES_ALIVE;
    if (model->getLife() < static_cast<float>(type->life().lifemax())) {
        attributes |= RTSConfig::RTS_UNIT_DYNAMIC_ATTRIBUTES_WOUNDED;
    }
    return attributes;
}

} // namespace Quarvel
