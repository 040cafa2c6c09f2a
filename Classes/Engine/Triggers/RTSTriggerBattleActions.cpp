/*
 * Carries out the battle keywords of the trigger scripts. Each runAction first builds its
 * RTSTriggerActionParams, which evaluates the script values, and acts only when the line is valid.
 * The actions then reach the game through its shared objects: the game layer for the camera and
 * fog, the unit factory and the army for new units, the battle world for attacks and resources.
 * Those that look for units walk a copy of the unit list and skip entries without a unit or model.
 */
#include "Engine/Triggers/RTSTriggerBattleActions.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/QVActionZoomEffect.h"
#include "Engine/Triggers/RTSTriggerActionParams.h"
#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/ENTITY_DATA.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVLoginUser.h"
#include "Foundation/IQVMaskBlackLayer.h"
#include "Foundation/QVBaseObject.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Foundation/RTSDirector.h"
#include "Platform/Scene/ActionMotion.h"

namespace Quarvel {

namespace {

// How long a scripted camera move takes.
constexpr float kFocusSeconds = 1.0f;
// More units than a battle map holds from one line: a count beyond it is a script
// mistake that would stall the game for minutes, so it is cut down and logged.
constexpr int kMaxUnitsPerLine = 1000;

// Only the upper end is cut: 1500 becomes 1000 with a log entry, while 0 or a negative count comes
// back unchanged and the callers' loops then make no unit.
int unitCount(const char* keyword, int count) {
    if (count <= kMaxUnitsPerLine) return count;
    RTSTriggerActionParams::logSkipped(keyword, "count " + std::to_string(count) + " cut to " +
                                                    std::to_string(kMaxUnitsPerLine) + ", the rest");
    return kMaxUnitsPerLine;
}

// A sum of script values kept within the int range instead of wrapping.
int clampedSum(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

// A null result has already been logged under the keyword, so callers just skip their work.
IQVGameLayer* gameLayerFor(const char* keyword) {
    IQVGameLayer* layer = IQVGameLayer::shared();
    if (!layer) RTSTriggerActionParams::logSkipped(keyword, "no game layer");
    return layer;
}

// The battle's units, copied: orders and markers must not depend on the list staying put.
std::vector<IRTSUnit*> battleUnits() {
    return RTSUnitManager::shared()->getUnits();
}

// The first player of a force of the battle map, else the game's player of that side.
IRTSPlayer* firstPlayer(int force) {
    RTSGame* game = RTSGame::shared();
    if (RTSMap* map = game->getCurrentMap()) {
        if (map->getPlayerCount(force) > 0) return map->getPlayer(force, 0);
    }
    return force == 0 ? game->getDefensePlayer() : game->getAttackPlayer();
}

} // namespace

void RTSTriggerActionTo::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("To", member, "ffb");
    if (!params.isValid()) return;
    // The params are evaluated before the layer is looked up, so functions inside them run even
    // when there is no layer to move.
    if (IQVGameLayer* layer = gameLayerFor("To")) {
        layer->focus(platform::Vec2(params.number(0), params.number(1)), params.flag(2), kFocusSeconds);
    }
}

void RTSTriggerActionToUnit::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("ToUnit", member, "tb");
    if (!params.isValid()) return;
    for (IRTSUnit* unit : battleUnits()) {
        IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
        if (!model || model->getType() != params.text(0)) continue;
        if (IQVGameLayer* layer = gameLayerFor("ToUnit")) layer->focus(model->getPosition(), params.flag(1), kFocusSeconds);
        // Ends the walk at the first match, with or without a game layer, so a missing layer is
        // logged once and not for each unit of the type. When no unit matches, the line does
        // nothing and logs nothing.
        return;
    }
}

void RTSTriggerActionScale::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("Scale", member, "fb");
    if (!params.isValid()) return;
    IQVGameLayer* layer = gameLayerFor("Scale");
    if (!layer) return;
    const float scale = params.number(0);
    // The direct way sets the scale at once; the animated way below hands the layer an action that
    // reaches it over time.
    if (!params.flag(1)) {
        layer->setScale(scale);
        return;
    }
    const platform::Vec2 origin = RTSDirector::getInstance()->convertToUI(platform::Vec3(0, 0, 0));
    platform::ActionInterval* zoom =
        platform::EaseOut::create(QVActionZoomEffect::create(0.5f, scale, origin, platform::Vec2(0, 0)), 0.5f);
    zoom->setTag(kZoomTag);
    layer->runAction(zoom);
}

void RTSTriggerActionCreateUnit::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("CreateUnit", member, "iiiii");
    if (!params.isValid()) return;
    const int side = params.integer(0);
    const int count = unitCount("CreateUnit", params.integer(1));
    const int type = params.integer(2);
    const int x = params.integer(3);
    const int y = params.integer(4);
    IRTSPlayer* defender = firstPlayer(0);
    IRTSPlayer* attacker = firstPlayer(1);
    QVRandom* random = QVGlobals::shared()->battleRandom;
    for (int i = 0; i < count; ++i) {
        // The side and the type are drawn only when the script leaves them open, so a line that
        // fixes both takes just the two scatter draws for each unit. The order of the draws
        // matters: adding, dropping or moving one shifts every later result of the battle
        // generator, and a replay would no longer match.
        const int unitSide = side < 1 ? random->nextInt(1, 3) : side;
        const int unitType = type < 1 ? RTSTriggersUtil::getRandUnitId() : type;
        // Added as int64, so a script coordinate near the int limit cannot overflow when the
        // scatter is applied.
        const float unitX = static_cast<float>(static_cast<int64_t>(x) + random->nextInt(-10, 10));
        const float unitY = static_cast<float>(static_cast<int64_t>(y) + random->nextInt(-10, 10));
        QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
        record->set("id", 0);
        record->set("t", unitType);
        record->set("x", unitX);
        record->set("y", unitY);
        // Only side 1 is the attacker; any other side goes to the defender, and the same test
        // picks the player passed to create below.
        record->set("attacker", unitSide == 1);
        record->set("c", 0);
        record->set("s", 1);
        // A failed creation is logged and the loop goes on, so the remaining units are still drawn
        // and made.
        if (!RTSUnitFactory::shared()->create(unitSide == 1 ? attacker : defender, record, true, 0, 0)) {
            RTSTriggerActionParams::logSkipped("CreateUnit", "no unit of type " + std::to_string(unitType));
        }
        // Pairs with the new above and is reached after a failed creation too; the record is not
        // used past this point.
        record->release();
    }
}

void RTSTriggerActionCreateUnitGroup::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("CreateUnitGroup", member, "itit");
    if (params.isValid()) {
        createUnitGroup(params.integer(0), params.text(1), unitCount("CreateUnitGroup", params.integer(2)),
                        params.text(3));
    }
}

// The leader is added before the members, and a count of 0 or less adds the leader alone. Both
// types arrive as text and are converted to the integer type id the army entries hold.
void RTSTriggerActionCreateUnitGroup::createUnitGroup(int container, const std::string& leaderType, int count,
                                                      const std::string& memberType) {
    RTSAttack* army = RTSAttack::shared();
    ENTITY_DATA leader;
    leader.t = RTSTriggersUtil::toInteger(leaderType);
    leader.l = 1;
    army->addAttacker(container, leader);
    for (int i = 0; i < count; ++i) {
        ENTITY_DATA unit;
        unit.t = RTSTriggersUtil::toInteger(memberType);
        unit.l = 10;
        army->addAttacker(container, unit);
    }
}

void RTSTriggerActionRemoveUnit::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    // The object is built only for what its constructor does: the functions inside the params
    // still run, and a malformed line is still logged.
    RTSTriggerActionParams("RemoveUnit", member, "iit");
}

void RTSTriggerActionClearAttackerUnits::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("ClearAttackerUnits", member, "");
    if (params.isValid()) RTSAttack::shared()->clearAttacker();
}

void RTSTriggerActionAttackPvE::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("AttackPve", member, "t");
    if (params.isValid()) load(params.text(0));
}

void RTSTriggerActionAttackPvE::load(const std::string& fortId) {
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("id", fortId);
    record->set("bt", QVBaseObject::BATTLE_TYPE_PVE);
    record->set("l", 0);
    record->set("n", "");
    QVBaseObject* target = new QVBaseObject(record);
    record->release();
    IRTSBattleWorld* world = IRTSBattleWorld::shared();
    // Must come before the attack calls below, because neither of them is given the target.
    world->setAttackTarget(target);
    target->release();
    // The tutorial path skips attackViewBase and also sets up the black mask, if the layer has
    // one.
    if (IQVLoginUser::shared()->isInTutorial()) {
        world->onAttackPlayer(3);
        IQVGameLayer* layer = IQVGameLayer::shared();
        if (layer && layer->getMaskBlackLayer()) layer->getMaskBlackLayer()->setup();
    } else {
        world->attackViewBase(false);
    }
}

void RTSTriggerActionSetResource::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("SetResource", member, "iii");
    if (!params.isValid()) return;
    const int kind = params.integer(0);
    int type = 0;
    // Script kinds count from 1 and resource types from 0, so kind 3 changes type 2. Kind 10
    // becomes type 6, which lies outside the 0 to 4 that the two accessors handle. Any other kind
    // leaves the line without effect or log entry.
    if (kind >= 1 && kind <= 5) {
        type = kind - 1;
    } else if (kind == 10) {
        type = 6;   // credits: read as 0, never set by a script
    } else {
        return;
    }
    const int amount = params.integer(2);
    const int current = getResourceCount(type);
    int next = current;
    // With a stock of 500 and an amount of 200, operation 1 gives 200, operation 2 gives 700 and
    // operation 3 gives 300. An unknown operation writes the current count back unchanged.
    switch (params.integer(1)) {
        case 1: next = amount; break;
        // Widened before adding, so 2147483000 plus 1000 reaches clampedSum whole and is cut to
        // 2147483647 instead of wrapping.
        case 2: next = clampedSum(static_cast<int64_t>(current) + amount); break;
        case 3: next = clampedSum(static_cast<int64_t>(current) - amount); break;
        default: break;
    }
    setResourceCount(type, next);
}

int RTSTriggerActionSetResource::getResourceCount(int type) {
    return type >= 0 && type <= 4 ? IRTSBattleWorld::shared()->getResource(type) : 0;
}

void RTSTriggerActionSetResource::setResourceCount(int type, int count) {
    if (type >= 0 && type <= 4) IRTSBattleWorld::shared()->setResource(type, count);
}

void RTSTriggerActionSetEnergy::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("SetEnergy", member, "if");
    if (!params.isValid()) return;
    // A negative number wraps to the top of the unsigned range here; it does not mean every
    // container as it does in OrderCommand.
    const unsigned container = static_cast<unsigned>(params.integer(0));
    const float share = params.number(1) / 100;
    for (IRTSUnit* unit : battleUnits()) {
        IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
        if (!model || model->getContainer() != container) continue;
        const int max = static_cast<int>(model->getMaxEnergy());
        // The maximum is cut to a whole number first, so a unit with a maximum below 1 keeps its
        // energy as it is.
        if (max < 1) continue;
        // Clamped before the cast: a huge percent must not overflow the int.
        double value = static_cast<double>(static_cast<float>(max) * share);
        // Written as a negation so that NaN, for which every comparison is false, also ends up as
        // 0 before the cast.
        if (!(value > 0)) value = 0;
        if (value > max) value = max;
        // Energy is set in whole points, rounded down: 25 percent of a maximum of 150 is 37.5 and
        // sets 37.
        model->setEnergy(static_cast<float>(static_cast<int>(value)));
    }
}

void RTSTriggerActionOrderCommand::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("OrderCommand", member, "iff");
    if (!params.isValid()) return;
    const int container = params.integer(0);
    const platform::Vec2 point(params.number(1), params.number(2));
    for (IRTSUnit* unit : battleUnits()) {
        IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
        if (!model || !model->isAlive() || unit->isStructure()) continue;
        // The sign is tested first, so the cast only ever sees a container of 0 or more.
        if (container >= 0 && model->getContainer() != static_cast<unsigned>(container)) continue;
        unit->order(point, true);
    }
}

void RTSTriggerActionOpenFog::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("OpenFog", member, "fff");
    if (!params.isValid()) return;
    IQVGameLayer* layer = IQVGameLayer::shared();
    // Without a layer or a mask the line does nothing, and unlike the camera actions it leaves no
    // log entry.
    if (layer && layer->getMaskBlackLayer()) {
        layer->getMaskBlackLayer()->openFog(platform::Vec2(params.number(0), params.number(1)), params.number(2));
    }
}

} // namespace Quarvel
