/*
 * Fires the passive abilities named in unit records when something happens in battle. There are
 * three ways in: a plain unit event, a change of a unit's life, and a change of the power balance.
 * The first compares event numbers and honours cool-downs; the other two compare a ratio with a
 * threshold and choose between two effect lists. All three end in applyToSelf, where the unit is
 * both source and target. Plain events may also wake trigger scripts once the abilities are done.
 */
#include "Engine/Ability/RTSAbilityPassive.h"

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Config/RTSConfiguration.h"
#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Game/IRTSBattleWorld.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVCommUtil.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {
RTSAbilityPassive* instance = nullptr;

std::vector<std::string> listOf(const google::protobuf::RepeatedPtrField<std::string>& ids) {
    return std::vector<std::string>(ids.begin(), ids.end());
}

// The unit applies the effects to itself.
void applyToSelf(IRTSUnit* unit, const google::protobuf::RepeatedPtrField<std::string>& effects) {
    if (effects.empty()) return;
    RTSEffectFactory::shared()->applyEffects(unit, unit, listOf(effects), {}, {}, nullptr);
}

RTSCfgPassiveAbility* passiveOf(const std::string& id) {
    return RTSConfiguration::shared()->getPassiveAbility(id);
}
} // namespace

RTSAbilityPassive* RTSAbilityPassive::shared() {
    if (!instance) instance = new RTSAbilityPassive();
    return instance;
}

void RTSAbilityPassive::purge() {
    delete instance;
    instance = nullptr;
}

void RTSAbilityPassive::notifyEvent(int event, IRTSUnit* unit) {
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    const RTSCfgUnit* definition = model ? model->getConfig() : nullptr;
    if (!definition) return;
    // The battle clock: a replay, or the same battle on a slower device, must fire the same
    // abilities at the same moments.
    const int64_t now = QVCommUtil::millSecondNow();
    for (const std::string& id : definition->abilities()) {
        const RTSCfgPassiveAbility* ability = passiveOf(id);
        // The list may also name active abilities, which have no passive record; they are skipped
        // and the walk goes on.
        if (!ability) continue;
        const bool matches = ability->event() == event;
        // The float is widened before the comparison, so a cd of 0.1 becomes about 0.1000000015
        // and still counts as a cool-down. Shorter ones neither read nor move the time stamp.
        if (static_cast<double>(ability->cd()) >= 0.1) {
            // One cool-down per unit and event, shared by all of the unit's passive
            // abilities, whatever event each of them answers.
            const float since = static_cast<float>(now - model->getUnitEventCD(event));
            // cd is in seconds and the clock in milliseconds: with cd 2 and 1500 ms gone, 2000 >
            // 1500 skips the ability. After exactly 2000 ms it passes.
            if (ability->cd() * 1000 > since) continue;
            model->setUnitEventCD(event, now);
        }
        if (matches) applyToSelf(unit, ability->effects());
    }
    const char* trigger = nullptr;
    if (event == RTS_UNIT_EVENT_DIE) trigger = "onUnitDie";
    if (event == RTS_UNIT_EVENT_ATTACK) trigger = "onUnitAttack";
    if (event == RTS_UNIT_EVENT_FIRE) trigger = "onUnitFire";
    if (trigger) {
        // The unit has to be set before notify, so that the scripts woken by it find the unit this
        // event is about.
        RTSTriggersBiz::shared()->setUnit(unit);
        RTSTriggers::notify(trigger);
    }
}

// Returns the life of the living members in x and the maximum life of all listed members in y, the
// group being the units with the same container. A dead member still counts in y: lives of 50 and
// 100 plus one dead unit, each with a maximum of 100, give 150 and 300, a rate of 0.5. Each
// maximum is cut to a whole number first, so 99.6 adds 99.
platform::Vec2 RTSAbilityPassive::getGroupLife(IRTSUnit* unit) const {
    platform::Vec2 life(0, 0);
    if (!unit || !unit->getModel()) return life;
    const unsigned container = unit->getModel()->getContainer();
    for (IRTSUnit* member : RTSUnitManager::shared()->getUnits()) {
        IRTSUnitModel* model = member->getModel();
        if (!model || model->getContainer() != container) continue;
        if (model->isAlive()) life.x += model->getLife();
        life.y += static_cast<float>(static_cast<int>(model->getMaxLife()));
    }
    return life;
}

void RTSAbilityPassive::notifyUnitLifeEvent(IRTSUnit* unit) {
    if (!unit || !unit->getModel()) return;
    const platform::Vec2 life = getGroupLife(unit);
    const float rate = life.x / life.y;
    const unsigned container = unit->getModel()->getContainer();
    // A copy: the effects may add units to the battle.
    const std::vector<IRTSUnit*> units = RTSUnitManager::shared()->getUnits();
    for (IRTSUnit* member : units) {
        IRTSUnitModel* model = member->getModel();
        if (!model || model->getContainer() != container || !model->getConfig()) continue;
        for (const std::string& id : model->getConfig()->abilities()) {
            RTSCfgPassiveAbility* ability = passiveOf(id);
            if (!ability || ability->eventamounts_size() == 0) continue;
            const int event = ability->event();
            if (event != RTS_UNIT_EVENT_GROUP_LIFE_RATE_LESS && event != RTS_UNIT_EVENT_GROUP_LIFE_RATE_MORE) continue;
            // The threshold at the changed unit's level; the shared record is put back.
            const float kept = ability->eventamounts(0);
            RTSUpgradeSystem::shared()->upgrade(ability, unit);
            const float threshold = ability->eventamounts(0);
            // Without this, the next call would upgrade a number that is already upgraded. If 0.5
            // is raised to 0.6, the test uses 0.6 and the record goes back to 0.5.
            ability->set_eventamounts(0, kept);
            // Both comparisons include equality, so a rate exactly on the threshold satisfies
            // either event.
            const bool holds = event == RTS_UNIT_EVENT_GROUP_LIFE_RATE_LESS ? rate <= threshold : rate >= threshold;
            applyToSelf(member, holds ? ability->effects() : ability->elseeffects());
        }
    }
}

void RTSAbilityPassive::notifyPowerEvent(int /*used*/, int /*produced*/) {
    QVCallLog::note("RTSAbilityPassive::notifyPowerEvent");
    // The ratio comes from the battle world; the two arguments are not read.
    const float rate = static_cast<float>(IRTSBattleWorld::shared()->getPowerRatio());
    const std::vector<IRTSUnit*> units = RTSUnitManager::shared()->getUnits();
    for (IRTSUnit* unit : units) {
        IRTSUnitModel* model = unit->getModel();
        if (!model || !model->getConfig()) continue;
        for (const std::string& id : model->getConfig()->abilities()) {
            const RTSCfgPassiveAbility* ability = passiveOf(id);
            if (!ability || ability->eventamounts_size() == 0) continue;
            const int event = ability->event();
            if (event != RTS_UNIT_EVENT_POWER_RATE_LESS && event != RTS_UNIT_EVENT_POWER_RATE_MORE) continue;
            // Taken from the record as it stands, with no upgrade step, so nothing has to be put
            // back here.
            const float threshold = ability->eventamounts(0);
            const bool holds = event == RTS_UNIT_EVENT_POWER_RATE_LESS ? rate <= threshold : rate >= threshold;
            // One of the two lists is applied on each call, not just when the threshold is
            // crossed; an empty list does nothing.
            applyToSelf(unit, holds ? ability->effects() : ability->elseeffects());
        }
    }
}

} // namespace Quarvel
