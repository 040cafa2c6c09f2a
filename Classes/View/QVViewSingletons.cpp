/*
 * Tears down the state the screens keep for the whole process, so that the game can start over
 * without ending the process. Two tables of plain function pointers hold the work, one for the
 * singletons and one for values kept elsewhere, and two short functions run through them from top
 * to bottom. The order of the first table is therefore the order of teardown: an entry runs while
 * the classes listed below it have not been purged yet. That is why a holder has to stand above
 * what it holds.
 */
#include "View/QVViewSingletons.h"

#include "View/Core/QVDialogCallbackFuns.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVFloatingBox.h"
#include "View/Core/QVGenerateTip.h"
#include "View/Core/QVLoading.h"
#include "View/Core/QVLoadingSwitch.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Core/QVUrlImageCache.h"
#include "View/Core/RTSNpcTalk.h"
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
#include "View/UI/QVUIManager.h"
#include "View/UI/QVUserInfoUI.h"
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"
#include "View/UI/battle/QVVisitorUI.h"
#include "View/UI/replay/QVReplayResultUI.h"
#include "View/UI/replay/QVReplayUI.h"
#include "View/UI/v2/QVUIv2Factory.h"
#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"
#include "View/UI/v2/dlg/account/QVServerListDlg.h"
#include "View/UI/v2/dlg/barracks/QVBarracksDlg.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVSpeedArmyDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"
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

namespace Quarvel {

namespace {

// Every singleton of the screens.
// What holds other singletons or engine nodes first.
void (*const kSingletons[])() = {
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
    &QVWebViewDialog::purge,
    &QVAccountInfoDlg::purge,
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
    &QVDozerBusyDlg::purge,
    &QVGetResourceDlgSmall::purge,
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
    &QVRechargeDlg::purge,
    &QVRobotDlg::purge,
    &QVSpeedArmyDlg::purge,
    &QVChangeArmyDlg::purge,
    &QVBarracksDlg::purge,
    &QVUnitInfoDlg::purge,
    &QVUnitTrainInfoDlg::purge,
    &QVHeroInfoDlg::purge,
    &QVHeroSelectDlg::purge,
    &QVQuickAddInfoDlg::purge,
    &QVQuickAddArmyDlg::purge,
    &QVUIManager::purge,
    &QVBriefIntroductionUI::purge,
    &QVUrlImageCache::purge,
    &QVAwardDlg::purge,
    &QVUIFacade::clear,
    &QVServerListDlg::purge,
    &QVGameSettingDlgOWWarning::purge,
    &QVGameSettingDlgOWConfirm::purge,
};

// Process-wide values outside the singletons. A new one is one more line here.
void (*const kProcessValues[])() = {
    [] { QVTouchEventUtils::clean(); },
    [] { QVLoadingScene::setRestart(false); },
    [] { QVUIv2Factory::purge(); },
};

} // namespace

// Entries are called whether or not their singleton was built in this run, so a function added to
// the table must cope with nothing being there. It should also not reach for the shared() of a
// class higher up: that one is already gone, would be built again, and would outlive this pass.
// Pointers taken from shared() before the call must be fetched again afterwards.
void purgeViewSingletons() {
    // Nothing is sorted or skipped, so the place of a line in the table alone decides when it
    // runs. Most lines name a purge function, but some dialogs are listed with clearOpened and the
    // facade with clear; they fit because they have the same shape, no arguments and no result.
    for (void (*purge)() : kSingletons) purge();
}

// Separate from the purge above, and neither calls the other, so a complete reset needs both.
// These values are not objects to be dropped: the restart flag of the loading scene, for example,
// is set back to false here.
void resetViewProcessValues() {
    // The entries are lambdas without captures, which convert to plain function pointers. That
    // lets a call with an argument, such as setRestart(false), stand in the same kind of table.
    for (void (*reset)() : kProcessValues) reset();
}

} // namespace Quarvel
