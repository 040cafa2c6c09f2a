/*
 * Tears the running game back to its start state inside one process, driven by two constant tables
 * of plain function pointers. One table releases shared objects; the other writes start values
 * into state that is not dropped with them. Nothing is registered at run time, so the order of the
 * lines in a table is the order of execution, and moving a line changes the teardown. Each table
 * has one public function that walks it front to back. Neither function calls the other, so the
 * caller decides which runs and when.
 */
#include "App/QVGameSingletons.h"

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Ability/RTSAbilityPassive.h"
#include "Engine/Army/RTSAttack.h"
#include "Engine/Config/RTSCfgPropertyUtil.h"
#include "Foundation/RTSConfiguration.h"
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
#include "Engine/RTSAudio.h"
#include "Engine/RTSAudioConfiguration.h"
#include "Engine/RTSMapCoordinate.h"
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
#include "View/Core/RTSNpcTalk.h"
#include "Engine/UI/RTSUIFactory.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSPowerBiz.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/RTSUpgradeFactory.h"
#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "Engine/Weapon/RTSWeaponFactory.h"
#include "Engine/Weapon/RTSWeaponFireDot.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVDeviceHelper.h"
#include "Foundation/QVGlobalDefine.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVLocalFile.h"
#include "Foundation/QVShakeManager.h"
#include "Engine/QVSounds.h"
#include "Foundation/QVStorage.h"
#include "Game/QVTouchManager.h"
#include "Foundation/QVWordFilter.h"
#include "Foundation/RTSImagePackerManager.h"
#include "Game/IQVMode.h"
#include "Game/QVABTest.h"
#include "Game/QVAccount.h"
#include "Game/QVApplication.h"
#include "Game/QVAttack.h"
#include "Game/QVBattleWorld.h"
#include "Engine/QVDebugLogManager.h"
#include "Game/QVEntityManager.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVFatalErrorManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVHttpClient.h"
#include "Game/QVIdleMessage.h"
#include "Game/QVInitAction.h"
#include "Game/QVInitManager.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeAttack.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeManager.h"
#include "Game/QVModeReplay.h"
#include "Game/QVModeView.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVPreloadedData.h"
#include "Game/QVReplayManager.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVRetryUtil.h"
#include "Game/QVRewardManager.h"
#include "Foundation/QVTextureController.h"
#include "Game/QVTick.h"
#include "Game/QVTutorial.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Model/QVChatModel.h"
#include "Model/QVFriendManager.h"
#include "Game/QVGameCenterModel.h"
#include "Model/QVGoogleChannel.h"
#include "Model/QVHeroModel.h"
#include "Foundation/QVMapManager.h"
#include "Model/QVMapResStore.h"
#include "Game/QVNuvaroChannel.h"
#include "Game/QVPlatform.h"
#include "Game/QVRechargeProc.h"
#include "Game/QVStats.h"
#include "Model/QVStore.h"
#include "Model/QVTalkingDataModel.h"
#include "Model/QVUnionModel.h"
#include "View/Core/QVDialogCallbackFuns.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVFloatingBox.h"
#include "View/Core/QVGenerateTip.h"
#include "View/Core/QVLoading.h"
#include "View/Core/QVLoadingSwitch.h"
#include "Game/QVPlaneAction.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Core/QVUrlImageCache.h"
#include "View/Dlg/QVAttackResultDlg.h"
#include "View/Dlg/QVAwardDlg.h"
#include "View/Dlg/QVBattleReportDlg.h"
#include "View/Dlg/QVBattleReportInfoDlg.h"
#include "View/Dlg/QVBuildDlg.h"
#include "View/Dlg/QVBuildingInfoDlg.h"
#include "View/Dlg/QVChatDlg.h"
#include "View/Dlg/QVCreditsCostDlg.h"
#include "View/Dlg/QVDozerBusyDlg.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "View/Dlg/QVGetResourceDlgSmall.h"
#include "View/Dlg/QVMiniTalksDlg.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVNetworkErrorDlg.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/Dlg/QVRepairDlg.h"
#include "View/Dlg/QVRobotDlg.h"
#include "View/Dlg/QVShareVideoDlg.h"
#include "View/Dlg/QVSpeedUpDlg.h"
#include "View/Dlg/QVUnitInfoDlg.h"
#include "View/Dlg/QVUnitTrainInfoDlg.h"
#include "View/Dlg/RTSCustomDialog.h"
#include "View/Dlg/hero/QVHeroAltarDlg.h"
#include "View/Dlg/hero/QVHeroDrawDlg.h"
#include "View/Dlg/hero/QVHeroGetDlg.h"
#include "View/UI/QVBriefIntroductionUI.h"
#include "View/UI/QVChatUI.h"
#include "View/UI/QVHeaderUI.h"
#include "View/UI/QVLoadingScene.h"
#include "View/UI/QVMapFloatingBox.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/QVResourceUI.h"
#include "View/UI/QVUserInfoUI.h"
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"
#include "View/UI/battle/QVVisitorUI.h"
#include "View/UI/replay/QVReplayResultUI.h"
#include "View/UI/replay/QVReplayUI.h"
#include "View/UI/v2/QVUIv2Factory.h"
#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVBarracksDlg.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVSpeedArmyDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineMessageUI.h"
#include "View/UI/v2/dlg/hero/QVHeroEvolveDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroSelectDlg.h"
#include "View/UI/v2/dlg/hero/QVSelectHeroDlg.h"
#include "View/UI/v2/dlg/technology/QVTechnologyDlg.h"
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"
#include "View/UI/v2/dlg/union/QVUnionFlagDlg.h"
#include "View/UI/v2/dlg/union/QVUnionFloatingBox.h"
#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"
#include "View/UI/v2/dlg/union/QVUnionJoinDlg.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "Model/QVAccountModel.h"
#include "View/UI/v2/dlg/account/QVServerListDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"

namespace Quarvel {

namespace {

// Every singleton of the game. The registry goes first, then the world map and the game
// layer its first use brings up, in the order it always released them. Then what holds
// other singletons or engine nodes, then the rest in name order. Last the
// statistics sender and its background client, whose purge stops and joins the worker
// thread: a purge above may still report an event, and no worker outlives the purge.
// A new singleton is one more line here.
void (*const kGameSingletons[])() = {
    &QVGlobals::purge,
    &IQVWorldMap::purge,
    &IQVGameLayer::purge,
    &RTSTouchManager::purge,
    &QVMapFloatingBox::purge,
    &QVDialogManager::purge,
    &QVMsgDlg::purge,
    &QVNetworkErrorDlg::purge,
    &RTSCustomDialog::purge,
    &QVBuildDlg::purge,
    &QVHeroAltarDlg::purge,
    &QVHeroDrawDlg::purge,
    &QVHeroGetDlg::purge,
    &QVSelectHeroDlg::purge,
    &QVHeroEvolveDlg::purge,
    &RTSNpcTalk::purge,
    &QVUILayers::purge,
    &QVLoadingSwitch::purge,
    &QVLoading::purge,
    &QVGenerateTip::purge,
    &QVFloatingBox::purge,
    &QVMenuInfoUI::purge,
    &QVHeaderUI::purge,
    &QVResourceUI::purge,
    &QVUserInfoUI::purge,
    &QVGameSettingDlg::purge,
    &QVBuildingInfoDlg::purge,
    &QVReplayUI::purge,
    &QVReplayResultUI::purge,
    &QVAttackResultDlg::purge,
    &QVVisitorUI::purge,
    &QVBattleFieldUnitsPanel::purge,
    &RTSDialogCanvas::purge,
    &RTSCurtain::purge,
    &QVGateway::purge,
    &QVInitManager::purge,
    &QVWebViewDialog::purge,
    &QVInputManager::purge,
    &QVTextureController::purge,
    &QVABTest::purge,
    &QVAcademy::purge,
    &QVAccount::purge,
    &QVAccountInfoDlg::purge,
    &QVAttack::purge,
    &QVChatModel::purge,
    &QVChatUI::purge,
    &QVChatDlg::purge,
    &QVBattleReportDlg::purge,
    &QVBattleReportInfoDlg::purge,
    &QVShareVideoDlg::purge,
    &QVCreditsCostDlg::clearOpened,
    &QVSpeedUpDlg::clearOpened,
    &QVGetResourceDlg::clearOpened,
    &QVRepairDlg::clearOpened,
    &QVMiniTalksDlg::purge,
    &QVDialogCallbackFuns::purge,
    &QVConfigs::purge,
    &QVDebugLogManager::purge,
    &QVDelayCall::purge,
    &QVDevice::purge,
    &QVDeviceHelper::purge,
    &QVDozerBusyDlg::purge,
    &QVGetResourceDlgSmall::purge,
    &QVEntityManager::purge,
    &QVErrorHandler::purge,
    &QVFatalErrorManager::purge,
    &QVFriendManager::purge,
    &QVGameCenterModel::purge,
    &QVGameWorld::purge,
    &QVGiblets::purge,
    &QVGlobalDefine::purge,
    &QVGoldMineDlg::purge,
    &QVGoldMineManager::purge,
    &QVGoldMineMessageUI::purge,
    &QVGoldMineSendBoxUI::purge,
    &QVTechnologyDlg::purge,
    &QVUnionInfoDlg::purge,
    &QVUnionFloatingBox::purge,
    &QVUnionJoinDlg::purge,
    &QVUnionFlagDlg::purge,
    &QVUnionBattleDlg::purge,
    &QVUnionBattleBox::purge,
    &QVGoogleChannel::purge,
    &QVIdleMessage::purge,
    &QVLanguage::purge,
    &QVLocalFile::purge,
    &QVLoginUser::purge,
    &QVMapManager::purge,
    &QVModeManager::purge,
    &QVModeBuild::purge,
    &QVModeView::purge,
    &QVModeAttack::purge,
    &QVModeReplay::purge,
    &IQVMode::purgeShared,
    &QVNuvaroChannel::purge,
    &QVPlaneAction::purge,
    &QVPlatform::purge,
    &QVPreSaveRequest::purge,
    &QVPreloadedData::purge,
    &QVRechargeDlg::purge,
    &QVRechargeProc::purge,
    &QVReplayManager::purge,
    &QVResourceValidation::purge,
    &QVRetryUtil::purge,
    &QVRewardManager::purge,
    &QVRobotDlg::purge,
    &QVShakeManager::purge,
    &QVSounds::purge,
    &QVSpeedArmyDlg::purge,
    &QVChangeArmyDlg::purge,
    &QVBarracksDlg::purge,
    &QVUnitInfoDlg::purge,
    &QVUnitTrainInfoDlg::purge,
    &QVHeroInfoDlg::purge,
    &QVHeroSelectDlg::purge,
    &QVQuickAddInfoDlg::purge,
    &QVQuickAddArmyDlg::purge,
    &QVStorage::purge,
    &QVStore::purge,
    &QVTalkingDataModel::purge,
    &QVTick::purge,
    &QVTouchManager::purge,
    &QVTutorial::purge,
    &QVUIManager::purge,
    &QVBriefIntroductionUI::purge,
    &QVUnionModel::purge,
    &QVUrlImageCache::purge,
    &QVWordFilter::purge,
    &RTSAttack::purge,
    &RTSAudio::purge,
    &RTSAudioConfiguration::purge,
    &RTSCfgPropertyUtil::purge,
    &RTSConfiguration::purge,
    &RTSDotEffectFactory::purge,
    &RTSEffects::purge,
    &QVEffects::purge,
    &RTSHitEffect::purge,
    &RTSHerosUtility::purge,
    &RTSPowerBiz::purge,
    &QVAwardDlg::purge,
    &RTSImagePackerManager::purge,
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
    &QVHeroModel::purge,
    &RTSTriggers::purge,
    &QVUIFacade::clear,
    &QVStats::purge,
    &QVHttpClient::purge,
    &QVAccountModel::purge,
    &QVServerListDlg::purge,
    &QVGameSettingDlgOWWarning::purge,
    &QVGameSettingDlgOWConfirm::purge,
};

// Process-wide values outside the singletons, back to their start values. A new one is
// one more line here.
void (*const kProcessValues[])() = {
    [] { QVGlobals::m_nTouchTime = 0; },
    [] { QVTouchEventUtils::clean(); },
    [] { QVLoadingScene::setRestart(false); },
    [] { QVUpdateInit::resetAccumulator(); },
    [] { QVApplication::s_renderDebugLog = false; },
    [] { RTSGame::shared()->clear(); },
    [] { QVBattleWorld::shared()->clear(); },
    [] { RTSMapCoordinate::shared()->clear(); },
    [] { RTSUnit::purgeMoveGuideline(); },
    [] { QVUIv2Factory::purge(); },
    [] { QVMapResStore::setSharedCounter(0); },
};

} // namespace

// An entry is called whether or not its singleton was built, and callers may run the whole pass
// twice, so an entry has to accept having nothing to release. The state entries rely on this in a
// single pass: RTSStateMachine::purge has dropped the states before RTSStateIdle::purge and its
// neighbours run. A purge that still uses another singleton has to stand before it, as
// RTSTriggersConfiguration stands before RTSTriggers. If a purge asks for one that is already
// gone, shared() builds a new object which this pass does not come back to; the second pass picks
// it up.
void purgeGameSingletons() {
    // The loop takes its length from the array, so a new line needs no count elsewhere. An entry
    // must be a static function with no parameters and no result, whatever its name: clearOpened,
    // clear and purgeShared stand beside purge for that reason. A pointer is called without a null
    // test, so a null entry would crash the pass. The calls run one after another on the calling
    // thread, and an exception leaving one of them would skip the entries behind it.
    for (void (*purge)() : kGameSingletons) purge();
}

// Works on what the purge table does not list. RTSGame, QVBattleWorld and RTSMapCoordinate are
// reached through shared() and cleared in place, while the other entries write a static value or
// call a static function. Because these three are absent from the purge table, a field added to
// one of them returns to its start value only if its clear() covers it; purgeGameSingletons does
// not replace the object.
void resetGameProcessValues() {
    // Entries run in table order, from the touch time to the shared counter of QVMapResStore,
    // which is set to 0. The lambdas convert to plain function pointers only because they capture
    // nothing; an entry with a capture would not compile here, so a reset has to reach its target
    // through a static member or shared().
    for (void (*reset)() : kProcessValues) reset();
}

} // namespace Quarvel
