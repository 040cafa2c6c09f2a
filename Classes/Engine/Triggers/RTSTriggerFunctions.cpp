/*
 * Computes the values that script functions yield, as text. A getValue first checks the count of
 * its params with hasArgs() and, when it is wrong, answers a neutral value of its kind, such as
 * "0" or "False". It then evaluates the params through RTSTriggersUtil, which may run further
 * functions nested in them, and turns the result back into text. The data comes from the live
 * game: units from RTSUnitManager, players from RTSGame, and the unit, skill, group, button or
 * dialog a trigger is about from RTSTriggersBiz. That board state must therefore be set before the
 * trigger's functions are evaluated.
 */
#include "Engine/Triggers/RTSTriggerFunctions.h"

#include "Engine/Game/RTSGame.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVBaseObject.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVStorage.h"

namespace Quarvel {

namespace {
using Param = RTSConfig::RTSCfgTriggerParam;

// The count must match exactly; a surplus param is refused like a missing one.
bool hasArgs(const Param* param, int count) {
    return param && param->params_size() == count;
}
// Does no check of its own, so hasArgs() has to have passed for this param first.
const Param* arg(const Param* param, int index) {
    return &param->params(index);
}

// The unit type's definition of a unit, or null.
const RTSConfig::RTSCfgUnit* typeOf(IRTSUnit* unit) {
    // A null unit, a unit without a model and a model without a definition all end as null, so
    // callers need a single test.
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    return model ? model->getConfig() : nullptr;
}
// Absent attributes mean none: unmasked, a stored 0 would read as a set of bits.
uint32_t staticAttributes(const RTSConfig::RTSCfgUnit* type) {
    return type && type->has_attributes() ? type->attributes() : 0;
}
// The mask comes from the script as a signed int; the cast keeps its bits, so a mask using the top
// bit still works.
bool holds(uint32_t attributes, int32_t mask) {
    return RTSUnitAttributesUtil::doVerify(attributes, static_cast<uint32_t>(mask));
}

// The arithmetic keywords share their shape: two floats in, one float out, "0" otherwise.
template <class Op>
std::string arithmetic(const Param* param, Op op) {
    if (!hasArgs(param, 2)) return "0";
    // Both params are evaluated before the operation, a first, so nested functions run in the
    // order the script writes them.
    const float a = RTSTriggersUtil::getFloat(arg(param, 0));
    const float b = RTSTriggersUtil::getFloat(arg(param, 1));
    return RTSTriggersUtil::fromFloat(op(a, b));
}

// The keywords that compare one int with a field of the board.
std::string sameAsBoard(const Param* param, int boardValue) {
    // The caller has already fetched the board value by now; only the script's side depends on the
    // count.
    if (!hasArgs(param, 1)) return "False";
    return RTSTriggersUtil::fromBool(RTSTriggersUtil::getInteger(arg(param, 0)) == boardValue);
}

// Game modes whose target base may be a fort.
constexpr int kViewMode = 2;
constexpr int kAttackMode = 3;
// Resource kinds of "GetUserResource".
constexpr int kCreditsKind = 10;
}

std::string RTSTriggerFunctionBoolCompare::getValue(const Param* param) {
    if (!hasArgs(param, 3)) return "False";
    const bool a = RTSTriggersUtil::isTrue(arg(param, 0));
    const int32_t op = RTSTriggersUtil::getInteger(arg(param, 1));
    const bool b = RTSTriggersUtil::isTrue(arg(param, 2));
    // With params True, 1, False the answer is "True"; with 0 in the middle it is "False". Both
    // sides were evaluated above, so a nested function on the right runs even when the left one
    // settles the result.
    switch (op) {
    case 0: return RTSTriggersUtil::fromBool(a && b);
    case 1: return RTSTriggersUtil::fromBool(a || b);
    default: return "False";
    }
}

std::string RTSTriggerFunctionNumberCompare::getValue(const Param* param) {
    if (!hasArgs(param, 3)) return "False";
    const float a = RTSTriggersUtil::getFloat(arg(param, 0));
    const int32_t op = RTSTriggersUtil::getInteger(arg(param, 1));
    const float b = RTSTriggersUtil::getFloat(arg(param, 2));
    // The numbers are part of the script format and must not be reordered; note that 4 is "at
    // most" and 5 "at least". For 3, 4, 3 the answer is "True", for 3, 3, 3 it is "False".
    switch (op) {
    // An exact comparison without tolerance. For computed fractions a script is better served by 4
    // or 5.
    case 0: return RTSTriggersUtil::fromBool(a == b);
    case 1: return RTSTriggersUtil::fromBool(a != b);
    case 2: return RTSTriggersUtil::fromBool(a > b);
    case 3: return RTSTriggersUtil::fromBool(a < b);
    case 4: return RTSTriggersUtil::fromBool(a <= b);
    case 5: return RTSTriggersUtil::fromBool(a >= b);
    default: return "False";
    }
}

std::string RTSTriggerFunctionNumberAddition::getValue(const Param* param) {
    return arithmetic(param, [](float a, float b) { return a + b; });
}

std::string RTSTriggerFunctionNumberSubtraction::getValue(const Param* param) {
    return arithmetic(param, [](float a, float b) { return a - b; });
}

std::string RTSTriggerFunctionNumberMultiplication::getValue(const Param* param) {
    return arithmetic(param, [](float a, float b) { return a * b; });
}

std::string RTSTriggerFunctionNumberDivision::getValue(const Param* param) {
    return arithmetic(param, [](float a, float b) { return a / b; });
}

std::string RTSTriggerFunctionNumberMax::getValue(const Param* param) {
    return arithmetic(param, [](float a, float b) { return b > a ? b : a; });
}

std::string RTSTriggerFunctionNumberMin::getValue(const Param* param) {
    return arithmetic(param, [](float a, float b) { return a > b ? b : a; });
}

std::string RTSTriggerFunctionNumberFloor::getValue(const Param* param) {
    if (!hasArgs(param, 1)) return "0";
    return RTSTriggersUtil::fromInteger(RTSTriggersUtil::getInteger(arg(param, 0)));
}

std::string RTSTriggerFunctionNumberRandom::getValue(const Param* param) {
    // The general generator: a script's random numbers must not shift the battle's draws.
    return arithmetic(param, [](float a, float b) {
        // Maps the draw onto the span from a to b: with a 10, b 20 and a draw of 0.25 the result
        // is 12.5. The bounds may also come in falling order; 20 and 10 then give 17.5.
        const float x = static_cast<float>(QVGlobals::shared()->random->nextDouble());
        return a + x * (b - a);
    });
}

std::string RTSTriggerFunctionGetUserResource::getValue(const Param* param) {
    if (!hasArgs(param, 1)) return "0";
    const int32_t kind = RTSTriggersUtil::getInteger(arg(param, 0));
    // A scratch object that the battle world fills with its present values. It belongs to this
    // method, which must release it on its way out.
    QVData* base = new QVData(QVData::DATA_TYPE_OBJECT);
    IRTSBattleWorld::shared()->update(base);
    int32_t amount = 0;
    switch (kind) {
    case 1: amount = base->getInteger("r1"); break;
    case 2: amount = base->getInteger("r2"); break;
    case 3: amount = base->getInteger("r3"); break;
    case kCreditsKind: amount = base->getInteger("credits"); break;
    // An unknown kind keeps the amount at 0 and still reaches the release below.
    default: break;
    }
    // The amount has been copied out by now; base must not be read after this.
    base->release();
    return RTSTriggersUtil::fromInteger(amount);
}

std::string RTSTriggerFunctionGetUnitCount::getValue(const Param* param) {
    if (!hasArgs(param, 3)) return "0";
    const int32_t minimumLevel = RTSTriggersUtil::getInteger(arg(param, 0));
    const int32_t side = RTSTriggersUtil::getInteger(arg(param, 1));
    // Evaluated once and read both ways, so a function in it runs (and draws) only once.
    const std::string type = RTSTriggersUtil::getValue(arg(param, 2));
    // A type that reads as the number 0 means units of every type.
    const bool anyType = RTSTriggersUtil::toInteger(type) == 0;
    // Side 1 is the attacker and 2 the defender. Any other number leaves owner null, which
    // switches the owner test off and counts both sides.
    IRTSPlayer* owner = side == 1 ? RTSGame::shared()->getAttackPlayer()
                        : side == 2 ? RTSGame::shared()->getDefensePlayer() : nullptr;
    int32_t count = 0;
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
        // The minimum itself counts: with 3, units of level 3 and 4 pass and one of level 2 does
        // not.
        if (!model || static_cast<int32_t>(model->getLevel()) < minimumLevel) continue;
        if (owner && unit->getOwnerPlayer() != owner) continue;
        if (!anyType) {
            const RTSConfig::RTSCfgUnit* definition = model->getConfig();
            // Ids are compared as text, so the script has to write the id just as the definition
            // does; "07" does not match "7".
            if (!definition || definition->id() != type) continue;
        }
        ++count;
    }
    return RTSTriggersUtil::fromInteger(count);
}

std::string RTSTriggerFunctionGetUnitCountByAttributes::getValue(const Param* param) {
    if (!hasArgs(param, 2)) return "0";
    // The dynamic mask comes first in the script and the static one second, though the loop tests
    // them the other way round.
    const int32_t dynamicMask = RTSTriggersUtil::getInteger(arg(param, 0));
    const int32_t staticMask = RTSTriggersUtil::getInteger(arg(param, 1));
    IRTSPlayer* player = RTSGame::shared()->getCurrentPlayer();
    int32_t count = 0;
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        if (!unit) continue;
        // A unit without a definition is not dropped here; its static attributes count as 0 and
        // are tested against the mask like any others.
        if (!holds(staticAttributes(typeOf(unit)), staticMask)) continue;
        // Dynamic attributes are worked out for a unit as seen by the current player, so the same
        // units can give another count when that player changes.
        if (!holds(RTSUnitAttributesUtil::getDynamicAttributes(player, unit), dynamicMask)) continue;
        ++count;
    }
    return RTSTriggersUtil::fromInteger(count);
}

std::string RTSTriggerFunctionGetUnitMaxLevel::getValue(const Param* param) {
    if (!hasArgs(param, 1)) return "0";
    const std::string type = RTSTriggersUtil::getValue(arg(param, 0));
    // Lets the first match set the level whatever it is, and later ones only raise it. Levels 2, 5
    // and 3 give 5; without a match the answer stays 0. The owner is not asked, so units of both
    // sides take part.
    bool found = false;
    int32_t highest = 0;
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        const RTSConfig::RTSCfgUnit* definition = typeOf(unit);
        if (!definition || definition->id() != type) continue;
        // getModel() needs no null test here: typeOf() found a definition, and it can only do so
        // through a model.
        const int32_t level = static_cast<int32_t>(unit->getModel()->getLevel());
        if (!found || level > highest) highest = level;
        found = true;
    }
    return RTSTriggersUtil::fromInteger(highest);
}

std::string RTSTriggerFunctionGetUnitGroupCount::getValue(const Param*) {
    return "0";
}

std::string RTSTriggerFunctionGetFreeHeroCount::getValue(const Param*) {
    return "0";
}

std::string RTSTriggerFunctionPowerProductivity::getValue(const Param*) {
    // Takes no params and ignores any that are given. The ratio is read afresh from the battle
    // world on each call.
    return RTSTriggersUtil::fromFloat(static_cast<float>(IRTSBattleWorld::shared()->getPowerRatio()));
}

std::string RTSTriggerFunctionGetCookie::getValue(const Param* param) {
    // A wrong count gives empty text, not "0", since a cookie is handed back as the text it was
    // stored as.
    if (!hasArgs(param, 1)) return std::string();
    return QVStorage::shared()->getValue("COOKIE_" + RTSTriggersUtil::getValue(arg(param, 0)));
}

std::string RTSTriggerFunctionCheckTypeByCurrentUnit::getValue(const Param* param) {
    if (!hasArgs(param, 1)) return "False";
    const std::string type = RTSTriggersUtil::getValue(arg(param, 0));
    // The unit is the one the board holds at this moment. Without one, typeOf() gives null and the
    // answer is "False".
    const RTSConfig::RTSCfgUnit* definition = typeOf(RTSTriggersBiz::shared()->getUnit());
    return RTSTriggersUtil::fromBool(definition && definition->id() == type);
}

std::string RTSTriggerFunctionCheckStaticAttribByCurrentUnit::getValue(const Param* param) {
    if (!hasArgs(param, 1)) return "False";
    const int32_t mask = RTSTriggersUtil::getInteger(arg(param, 0));
    const RTSConfig::RTSCfgUnit* definition = typeOf(RTSTriggersBiz::shared()->getUnit());
    // The definition is tested before the mask, so a missing unit is "False" whatever the mask; a
    // unit whose type has no attributes is still tested, with 0.
    return RTSTriggersUtil::fromBool(definition && holds(staticAttributes(definition), mask));
}

std::string RTSTriggerFunctionCheckDynamicAttributeByCurrentUnit::getValue(const Param* param) {
    if (!hasArgs(param, 1)) return "False";
    const int32_t mask = RTSTriggersUtil::getInteger(arg(param, 0));
    IRTSUnit* unit = RTSTriggersBiz::shared()->getUnit();
    // Stops before the attributes are worked out, so getDynamicAttributes() is never handed a null
    // unit here.
    if (!typeOf(unit)) return "False";
    const uint32_t seen = RTSUnitAttributesUtil::getDynamicAttributes(RTSGame::shared()->getCurrentPlayer(), unit);
    return RTSTriggersUtil::fromBool(holds(seen, mask));
}

std::string RTSTriggerFunctionCheckSkillByCurrentSkill::getValue(const Param* param) {
    // This and the three methods below differ only in the board field they hand to sameAsBoard().
    return sameAsBoard(param, RTSTriggersBiz::shared()->getSelectedSkill());
}

std::string RTSTriggerFunctionCheckGroupByCurrentGroup::getValue(const Param* param) {
    return sameAsBoard(param, RTSTriggersBiz::shared()->getSelectedGroup());
}

std::string RTSTriggerFunctionCheckCurrentButtonType::getValue(const Param* param) {
    return sameAsBoard(param, RTSTriggersBiz::shared()->getButtonType());
}

std::string RTSTriggerFunctionCheckCurrentDialogType::getValue(const Param* param) {
    return sameAsBoard(param, RTSTriggersBiz::shared()->getDialogType());
}

std::string RTSTriggerFunctionPveLevel::getValue(const Param*) {
    return RTSTriggersUtil::fromInteger(GetPvELevel());
}

// Kept apart from getValue so that code can have the level as a number without a script param. 0
// stands for "no such target" and cannot be told from a target whose own level is 0.
int32_t RTSTriggerFunctionPveLevel::GetPvELevel() {
    const int mode = IRTSBattleWorld::shared()->getCurrentModeName();
    // The mode is tested first, so the attack target is not even asked for outside these two
    // modes.
    if (mode != kViewMode && mode != kAttackMode) return 0;
    const QVBaseObject* target = IRTSBattleWorld::shared()->getAttackTarget();
    // A target of another battle type, such as a player's base, also counts as 0; its level is not
    // reported.
    if (!target || target->getBattleType() != QVBaseObject::BATTLE_TYPE_PVE) return 0;
    return target->getLevel();
}

} // namespace Quarvel
