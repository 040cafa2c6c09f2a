#include "Game/QVTick.h"

#include <cmath>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Effect/QVGiblets.h"
#include "Engine/Effect/RTSDotEffectFactory.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/Effect/RTSOrderTargetEffectFactory.h"
#include "Engine/IQVWorldMap.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/RTSWeaponFireDot.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVMaskBlackLayer.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVShakeManager.h"
#include "Engine/QVSounds.h"
#include "Game/QVAttack.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVHttpClient.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Game/QVRetryUtil.h"
#include "Foundation/IQVAcademy.h"
#include "Game/IQVModeScreens.h"
#include "Game/QVPlatform.h"
#include "Game/QVStats.h"

namespace Quarvel {

namespace {
QVTick* instance = nullptr;

// The world counts as settled once this many seconds have passed since its first render.
constexpr int kSettledAfterSeconds = 3;
}

QVTick* QVTick::shared() {
    if (!instance) instance = new QVTick();
    return instance;
}

void QVTick::purge() {
    platform::releaseAndNull(instance);
}

void QVTick::clear() {
    accumulator_ = 0;
    secondCount_ = 0;
}

void QVTick::advanceTime(float dt) {
    if (!(dt > 0)) return;
    QVGlobals* globals = QVGlobals::shared();
    QVReplayManager* replay = QVReplayManager::shared();

    dt = replay->frameStart(dt);
    const bool recordedFrame = replay->isRecording();
    accumulator_ += dt;

    QVRetryUtil::shared()->advanceTime(dt);
    QVShakeManager::shared()->tick();

    bool startFrame = false;
    if (accumulator_ >= 1.0f) {
        const float seconds = accumulator_;
        onceASecond(seconds, startFrame);
        if (replay->isRecording() && !recordedFrame) {
            // A recording started in this step (an attack answer came through the
            // gateway) and counts its seconds from 0: so does its replay.
            accumulator_ = 0;
        } else {
            takeSecond(accumulator_);
        }
    }

    RTSUIPrompt::shared()->tick();
    RTSTriggerActionDelayCallTrigger::shared()->tick();

    // A recording that started within this frame has no record of it: its battle begins
    // with the next frame, as its replay does.
    const bool unrecordedStart = replay->isRecording() && !recordedFrame;
    if (!globals->paused && !RTSTriggersBiz::shared()->getGameIsPaused() && !unrecordedStart) {
        // The buildings' fast tick sits out the frame in which the battle starts.
        battleFrame(dt, !startFrame);
        if (QVModeManager::shared()->isBuildMode()) {
            if (IQVWorldMap* map = IQVWorldMap::shared()) map->tickFast(dt);
        }
    }

    replay->frameEnd();
}

void QVTick::battleFrame(float dt, bool buildingsTick) {
    RTSUnitManager::shared()->tick(dt);
    RTSDotEffectFactory::shared()->tick();
    RTSOrderTargetEffectFactory::shared()->tick();
    RTSWeaponFireDot::shared()->tick();
    RTSHerosUtility::shared()->tick();
    QVGiblets::shared()->update(dt);
    RTSEffects::shared()->tick();
    if (buildingsTick) QVEntityManager::shared()->tickFast(dt);
    RTSPathing::shared()->tick();
    QVSounds::shared()->tick();
    if (IQVGameLayer* layer = IQVGameLayer::shared()) layer->tick();
}

void QVTick::takeSecond(float& accumulator) {
    // One second is taken off, not the whole: with uneven frames the remainder counts
    // towards the next second, so N seconds of frames give N steps and the countdowns
    // keep pace with the server's clock. A single frame that brings two seconds or more
    // (the engine stalled) keeps only its fraction: one step, never a burst of catch-up
    // steps in the frames that follow.
    accumulator -= 1.0f;
    if (accumulator >= 1.0f) accumulator -= std::floor(accumulator);
}

void QVTick::onceASecond(float seconds, bool& startFrame) {
    QVGlobals* globals = QVGlobals::shared();
    if (!globals->paused) {
        ++secondCount_;
        QVEntityManager::shared()->tick(seconds);
        QVAttack* attack = QVAttack::shared();
        const bool wasStarted = attack->isStarted();
        QVModeManager::shared()->tick();
        attack->tick();
        RTSAttack::shared()->tick();
        startFrame = !wasStarted && attack->isStarted();
        if (QVModeManager::shared()->isBuildMode()) {
            IQVAcademy::shared()->tick(seconds);
            QVPlatform::shared()->tick();
        }
    }

    IQVModeScreens::shared()->tick(seconds);
    QVGateway::shared()->tick();
    QVStats::shared()->tick();
    IQVGameLayer* layer = IQVGameLayer::shared();
    if (layer && layer->getMaskBlackLayer()) {
        layer->getMaskBlackLayer()->update();
    }
    QVHttpClient::tick();

    QVGameWorld* world = QVGameWorld::shared();
    if (world->isRendered()) {
        ++renderedSecondCount_;
        if (renderedSecondCount_ > kSettledAfterSeconds) world->setSettled(true);
    }
}

} // namespace Quarvel
