/*
 * Tests attribute bit words, both of unit types by id and of units on the field. The tests by id
 * look the type up in the shared configuration and compare its static word with a required and an
 * excluded mask. The test of a unit checks the static word of its model's config first, then
 * builds the dynamic word for the viewing player, and passes only when both hold. No result is
 * kept, so each call reads the state of that moment.
 */
#include "Engine/Target/RTSUnitAttributesUtil.h"

#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/IRTSPlayer.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {

// An unknown id fails before the masks are looked at, so a test that only excludes bits is false
// for it too. A mask of 0 drops its half of the test, since attributes & 0 is 0 for any word.
bool typeHas(const std::string& id, uint32_t all, uint32_t none) {
    const RTSCfgUnit* type = RTSConfiguration::shared()->getUnit(id);
    if (!type) return false;
    const uint32_t attributes = type->attributes();
    return (attributes & all) == all && (attributes & none) == 0;
}

} // namespace

bool RTSUnitAttributesUtil::doVerify(uint32_t attributes, uint32_t required) {
    return (attributes & required) == required;
}

bool RTSUnitAttributesUtil::doVerify(uint32_t attributes, uint32_t required, uint32_t excluded) {
    if (required != 0 && (attributes & required) != required) return false;
    return excluded == 0 || (attributes & excluded) == 0;
}

bool RTSUnitAttributesUtil::doVerify(IRTSPlayer* player, IRTSUnit* unit, uint32_t staticRequired,
                                     uint32_t staticExcluded, uint32_t dynamicRequired) {
    // Tested left to right, so each pointer is known to be set before the next call goes through
    // it.
    if (!unit || !unit->getModel() || !unit->getModel()->getConfig()) return false;
    if (!doVerify(unit->getModel()->getConfig()->attributes(), staticRequired, staticExcluded)) return false;
    return doVerify(getDynamicAttributes(player, unit), dynamicRequired);
}

uint32_t RTSUnitAttributesUtil::getDynamicAttributes(IRTSPlayer* player, IRTSUnit* unit) {
    if (!unit) return RTS_UNIT_DYNAMIC_ATTRIBUTES_SAME_GROUP;
    uint32_t attributes = 0;
    IRTSPlayer* owner = unit->getOwnerPlayer();
    // Pointers are compared, so a unit without an owner counts as own when the player is null as
    // well. With just one of the two null it ends in the enemy branch.
    if (owner == player) {
        attributes |= RTS_UNIT_DYNAMIC_ATTRIBUTES_WE;
    } else if (owner && player && owner->getOwnerForce() == player->getOwnerForce()) {
        attributes |= RTS_UNIT_DYNAMIC_ATTRIBUTES_FRIENDLY;
    } else {
        attributes |= RTS_UNIT_DYNAMIC_ATTRIBUTES_ENEMY;
    }
    // Group membership is decided where a reference unit is known.
    attributes |= RTS_UNIT_DYNAMIC_ATTRIBUTES_SAME_GROUP;
    const IRTSUnitModel* model = unit->getModel();
    if (!model || !model->getConfig()) return attributes;
    if (!model->isAlive()) {
        attributes |= RTS_UNIT_DYNAMIC_ATTRIBUTES_DEATH;
    } else {
        attributes |= RTS_UNIT_DYNAMIC_ATTRIBUTES_ALIVE;
        const RTSCfgUnit* type = model->getConfig();
        // An unset maximum is no maximum: nothing is wounded against it.
        const float configuredMax = type->has_life() && type->life().has_lifemax()
                                        ? static_cast<float>(type->life().lifemax())
                                        : 0.0f;
        // Strictly below: with a maximum of 100, a life of 100 leaves the bit off and 99 sets it.
        if (model->getLife() < configuredMax) attributes |= RTS_UNIT_DYNAMIC_ATTRIBUTES_WOUNDED;
    }
    return attributes;
}

bool RTSUnitAttributesUtil::isHeroic(const std::string& id) {
    return typeHas(id, RTS_UNIT_STATIC_ATTRIBUTES_HEROIC, 0);
}

bool RTSUnitAttributesUtil::isStructure(const std::string& id) {
    return typeHas(id, RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE, 0);
}

bool RTSUnitAttributesUtil::isMilitaryUnit(const std::string& id) {
    // A type with both the combat and the structure bit is not a military unit.
    return typeHas(id, RTS_UNIT_STATIC_ATTRIBUTES_COMBAT, RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE);
}

bool RTSUnitAttributesUtil::isPathable(const std::string& id) {
    // Nothing is required, so a known type passes unless it has at least one of these three bits.
    return typeHas(id, 0,
                   RTS_UNIT_STATIC_ATTRIBUTES_AIR | RTS_UNIT_STATIC_ATTRIBUTES_TRAP | RTS_UNIT_STATIC_ATTRIBUTES_CLOAK);
}

bool RTSUnitAttributesUtil::isDamagable(const std::string& id) {
    return typeHas(id, 0, RTS_UNIT_STATIC_ATTRIBUTES_INVINCIBLE | RTS_UNIT_STATIC_ATTRIBUTES_TRAP);
}

bool RTSUnitAttributesUtil::isMechanical(const std::string& id) {
    return typeHas(id, RTS_UNIT_STATIC_ATTRIBUTES_MECHANICAL, 0);
}

} // namespace Quarvel
