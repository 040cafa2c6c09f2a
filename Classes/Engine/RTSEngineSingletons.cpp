/*
 * Tears down or resets the battle engine's process-wide state from two tables of plain functions,
 * each run from top to bottom. The first table drops singletons, and the second puts values back
 * that outlive such a purge. The position of an entry matters where one purge still reaches into
 * another object, as with the trigger registry and the trigger engine. Neither public function
 * calls the other, so a caller that wants both effects has to call both.
 */
#include "Engine/RTSEngineSingletons.h"

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Ability/RTSAbilityPassive.h"
#include "Engine/Army/RTSAttack.h"
#include "Engine/Config/RTSCfgPropertyUtil.h"
#include "Engine/Display/RTSDisplayFactory.h"
#include "Engine/Display/RTSGameElementFactory.h"
#include "Engine/Display/RTSProjectileFireDisplay.h"
#include "Engine/Effect/QVEffects.h"
#include "Engine/Effect/QVGiblets.h"
#include "Engine/Effect/RTSDotEffectFactory.h"
#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/Effect/RTSHitEffect.h"
#include "Engine/Effect/RTSInstantEffects.h"
#include "Engine/Effect/RTSLifeEffect.h"
#include "Engine/Effect/RTSOrderTargetEffectFactory.h"
#include "Engine/Effect/RTSTimedEffects.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/IQVWorldMap.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/Move/RTSMoverFactory.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/Move/RTSWorkerMove.h"
#include "Engine/Projectile/RTSProjectileFactory.h"
#include "Engine/QVDebugLogManager.h"
#include "Engine/QVSounds.h"
#include "Engine/RTSAudio.h"
#include "Engine/RTSAudioConfiguration.h"
#include "Engine/RTSMapCoordinate.h"
#include "Engine/RTSStandaloneWorld.h"
#include "Engine/RTSMapToolkit.h"
#include "Engine/RTSTouchManager.h"
#include "Engine/SkillState/RTSSkillStateFactory.h"
#include "Engine/State/RTSStateMachine.h"
#include "Engine/State/RTSStates.h"
#include "Engine/Target/RTSFindTarget.h"
#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersVariables.h"
#include "Engine/UI/RTSCurtain.h"
#include "Engine/UI/RTSDialogCanvas.h"
#include "Engine/UI/RTSHeroesManager.h"
#include "Engine/UI/RTSUIFactory.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSPowerBiz.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/RTSUpgradeFactory.h"
#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "Engine/Upgrade/UpgradeBiz.h"
#include "Engine/Weapon/RTSWeaponFactory.h"
#include "Engine/Weapon/RTSWeaponFireDot.h"

namespace Quarvel {

namespace {

// Every singleton of the battle engine.
void (*const kSingletons[])() = {
    &IQVWorldMap::purge,
    &RTSTouchManager::purge,
    &RTSDialogCanvas::purge,
    &RTSCurtain::purge,
    &QVDebugLogManager::purge,
    &QVGiblets::purge,
    &QVSounds::purge,
    &RTSAttack::purge,
    &RTSAudio::purge,
    &RTSAudioConfiguration::purge,
    &RTSCfgPropertyUtil::purge,
    &RTSDotEffectFactory::purge,
    &RTSEffects::purge,
    &QVEffects::purge,
    &RTSHitEffect::purge,
    &RTSHerosUtility::purge,
    &RTSPowerBiz::purge,
    &RTSOrderTargetEffectFactory::purge,
    &RTSPathing::purge,
    &RTSMoveUtil::clear,
    &RTSWorkerMove::clear,
    &RTSTriggerActionDelayCallTrigger::purge,
    &RTSTriggerActionPromptUI::purge,
    &RTSTriggerFunctionGetTutorialsCompleted::purge,
    &RTSTriggersBiz::purge,
    // The registry before the engine: its purge disarms the engine, whose active triggers
    // point into the script it drops.
    &RTSTriggersConfiguration::purge,
    &RTSTriggersVariables::purge,
    &RTSUIPrompt::purge,
    &RTSUIFactory::purge,
    &RTSHeroesManager::purge,
    &RTSUnitManager::purge,
    &RTSUpgradeFactory::purge,
    &RTSUpgradeSystem::purge,
    &RTSWeaponFireDot::purge,
    &RTSAbilityFactory::purge,
    &RTSDisplayFactory::purge,
    &RTSGameElementFactory::purge,
    &RTSProjectileFireDisplay::purge,
    &RTSMapToolkit::purge,
    &RTSMoverFactory::purge,
    &RTSStateMachine::purge,
    // The machine's purge drops its states too; named here so that none is forgotten.
    &RTSStateIdle::purge,
    &RTSStateAggressiveIdle::purge,
    &RTSStateDefendIdle::purge,
    &RTSStateNone::purge,
    &RTSStateMove::purge,
    &RTSStateRetreat::purge,
    &RTSStateFlee::purge,
    &RTSStateAttack::purge,
    &RTSStateWander::purge,
    &RTSStateCollect::purge,
    &RTSStateTransportCar::purge,
    &RTSUnitFactory::purge,
    &RTSWeaponFactory::purge,
    &RTSFindTarget::purge,
    &RTSProjectileFactory::purge,
    &RTSEffectFactory::purge,
    &RTSLifeEffect::purge,
    &RTSAddStateEffect::purge,
    &RTSAddDotEffect::purge,
    &RTSOrderTargetEffect::purge,
    &RTSAbilityPassive::purge,
    &RTSEffectCallUnits::purge,
    &RTSSkillStateFactory::purge,
    &RTSEnergyEffect::purge,
    &RTSRemoveStateEffect::purge,
    &RTSSuicideEffect::purge,
    &RTSFireWeaponEffect::purge,
    &RTSShockEffect::purge,
    &RTSSectorEffect::purge,
    &RTSAddAnimiationEffect::purge,
    &RTSQuakeEffect::purge,
    &RTSMiningEffect::purge,
    &RTSOpenFogEffect::purge,
    &RTSEffectAddLifeShield::purge,
    &RTSEffectClearLifeShield::purge,
    &RTSTriggers::purge,
};

// Process-wide values outside the singletons. A new one is one more line here.
void (*const kProcessValues[])() = {
    [] { RTSStandaloneWorld::shared()->clear(); },
    [] { RTSGame::shared()->clear(); },
    [] { RTSMapCoordinate::shared()->clear(); },
    [] { RTSUnit::purgeMoveGuideline(); },
    // The unit, star and skill levels of the battle's players.
    [] { UpgradeBiz::clear(); },
};

} // namespace

// Runs the purges in the order of the table. For singletons such as RTSTouchManager and
// RTSMapToolkit this gives up the shared reference, and the next shared() builds a new object with
// its default fields. A plain pointer taken from shared() earlier must therefore not be used after
// this call; fetch it again. A receiver or touch node set on the old touch manager has to be set
// again as well.
void purgeEngineSingletons() {
    // Nothing is caught here, so an exception from one purge would leave the later entries undone.
    // An entry can also find its work already finished: the state classes come after the state
    // machine, whose purge has dropped them. A purge listed here therefore has to cope with having
    // nothing left to drop. A new entry must be a static function without arguments, placed before
    // whatever its own purge still needs.
    for (void (*purge)() : kSingletons) purge();
}

// Covers state that purging does not bring back. RTSMapCoordinate shows why this is separate: its
// purge() is empty, so a tile size set for one battle would stay for the next until clear()
// returns it to 40 x 40. RTSStandaloneWorld likewise lives in a function static and is never
// destroyed between battles, so its mode and power ratio are set to 0 instead.
void resetEngineProcessValues() {
    // The entries are lambdas without captures, which is what lets them convert to plain function
    // pointers. Those that go through shared() may create the object just to reset it; for
    // RTSMapCoordinate that is harmless, as a new one already starts at 40 x 40.
    for (void (*reset)() : kProcessValues) reset();
}

} // namespace Quarvel
