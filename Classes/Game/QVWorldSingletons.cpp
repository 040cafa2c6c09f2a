#include "Game/QVWorldSingletons.h"

#include "Game/IQVMode.h"
#include "Game/QVABTest.h"
#include "Game/QVAccount.h"
#include "Game/QVApplication.h"
#include "Game/QVAttack.h"
#include "Game/QVBattleWorld.h"
#include "Game/QVEntityManager.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVFatalErrorManager.h"
#include "Game/QVGameCenterModel.h"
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
#include "Game/QVNuvaroChannel.h"
#include "Game/QVPlaneAction.h"
#include "Game/QVPlatform.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVPreloadedData.h"
#include "Game/QVRechargeProc.h"
#include "Game/QVReplayManager.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVRetryUtil.h"
#include "Game/QVRewardManager.h"
#include "Game/QVStats.h"
#include "Game/QVTick.h"
#include "Game/QVTouchManager.h"
#include "Game/QVTutorial.h"

namespace Quarvel {

namespace {

// Every singleton of the game world and its session.
// Last the statistics sender and its background client, whose purge stops and joins the
// worker thread: a purge above may still report an event, and no worker outlives the purge.
void (*const kSingletons[])() = {
    &QVGateway::purge,
    &QVInitManager::purge,
    &QVInputManager::purge,
    &QVABTest::purge,
    &QVAccount::purge,
    &QVAttack::purge,
    &QVEntityManager::purge,
    &QVErrorHandler::purge,
    &QVFatalErrorManager::purge,
    &QVGameCenterModel::purge,
    &QVGameWorld::purge,
    &QVIdleMessage::purge,
    &QVLoginUser::purge,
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
    &QVRechargeProc::purge,
    &QVReplayManager::purge,
    &QVResourceValidation::purge,
    &QVRetryUtil::purge,
    &QVRewardManager::purge,
    &QVTick::purge,
    &QVTouchManager::purge,
    &QVTutorial::purge,
    &QVStats::purge,
    &QVHttpClient::purge,
};

// Process-wide values outside the singletons. A new one is one more line here.
void (*const kProcessValues[])() = {
    [] { QVUpdateInit::resetAccumulator(); },
    [] { QVApplication::s_renderDebugLog = false; },
    [] { QVBattleWorld::shared()->clear(); },
};

} // namespace

void purgeWorldSingletons() {
    for (void (*purge)() : kSingletons) purge();
}

void resetWorldProcessValues() {
    for (void (*reset)() : kProcessValues) reset();
}

} // namespace Quarvel
