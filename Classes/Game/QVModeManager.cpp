/*
 * Mode changes and autosaves are tied together here by one piece of state: whether a save still
 * awaits its answer. switchTo makes the change at once or, with a save open, parks the request for
 * tick to carry out when the manager is idle again. The rest of tick weighs the change counters,
 * the failure count and the times of the last send and acknowledgement, then hands the save to a
 * mode singleton. The idle flag is cleared from outside through its setter, so deferral works only
 * if the saving code keeps it up to date.
 */
#include "Game/QVModeManager.h"

#include "Engine/RTSAudio.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVStorage.h"
#include "Game/IQVMode.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeAttack.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeReplay.h"
#include "Game/QVModeView.h"
#include "Game/QVReplayManager.h"
#include "Game/IQVModeScreens.h"
#include "Foundation/QVMapManager.h"
#include "Platform/Core/Clock.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
QVModeManager* s_modes = nullptr;

// "savedelay" when the server sets no positive value.
constexpr int kDefaultSaveDelay = 2;
// A change is sent at the latest this long after the last acknowledged save.
constexpr int kSaveAfterAck = 5;
// In attack mode a failed save is retried this often, and the popup never comes.
constexpr int kAttackRetrySeconds = 5;
// At one retry every five seconds, 10000 failures take 50000 seconds, close to 14 hours.
constexpr int kAttackFailureLimit = 10000;
// More failures in a row than this bring the network-error popup.
constexpr int kFailureLimit = 3;
}

QVModeManager* QVModeManager::shared() {
    if (!s_modes) s_modes = new QVModeManager();
    return s_modes;
}

void QVModeManager::purge() {
    platform::releaseAndNull(s_modes);
}

int QVModeManager::serverTime() {
    return static_cast<int>(platform::Clock::epochSeconds()) + QVGameWorld::shared()->getServerTimeOffset();
}

IQVMode* QVModeManager::getMode(int mode) {
    switch (mode) {
    case GAME_MODE_VIEW: return QVModeView::shared();
    case GAME_MODE_ATTACK: return QVModeAttack::shared();
    case GAME_MODE_REPLAY: return QVModeReplay::shared();
    default: return QVModeBuild::shared();
    }
}

IQVMode* QVModeManager::getCurrentMode() const {
    return getMode(currentMode_);
}

// Going through getMode turns unknown values into build: 0 or 7 picks the build singleton, whose
// name() is 1, and 1 is stored.
void QVModeManager::setCurrentMode(int mode) {
    // The current mode is always one of the four singletons.
    const int value = getMode(mode)->name();
    if (currentMode_ != value) currentMode_ = value;
}

void QVModeManager::resetDeferred() {
    deferredUserId_ = -1;
    deferredBaseId_ = -1;
    deferredMode_ = GAME_MODE_NONE;
}

void QVModeManager::switchTo(int mode, int userId, int baseId) {
    if (!idle_) {
        // A save awaits its answer: the switch waits for the tick after its success.
        IQVUIFacade::shared()->closeAllDialogs(false);
        IQVUIFacade::shared()->showLoadingSwitch();
        // There is room for one request: a later one made during the same wait replaces it.
        deferredMode_ = mode;
        deferredUserId_ = userId;
        deferredBaseId_ = baseId;
        return;
    }
    // Replay is exempt because another recording, or the same one again, may be asked for while
    // one is showing.
    if (currentMode_ == mode && mode != GAME_MODE_REPLAY) return;
    previousMode_ = currentMode_;
    const bool viewToAttack = currentMode_ == GAME_MODE_VIEW && mode == GAME_MODE_ATTACK;
    const bool replayToReplay = currentMode_ == GAME_MODE_REPLAY && mode == GAME_MODE_REPLAY;
    const bool freshLoad = !viewToAttack && !replayToReplay;
    // Set before loadBase, because the replay's answer handler takes its mode from here.
    loadingMode_ = mode;
    QVReplayManager::shared()->setReplaying(false);
    if (freshLoad || mode == GAME_MODE_REPLAY) {
        QVMapManager::shared()->setMapType(static_cast<QV_MAP_TYPE>(2));
        getMode(mode)->loadBase(userId, baseId);
    } else {
        // The viewed base stays and its buildings with it.
        loadingMode_ = GAME_MODE_NONE;
        setCurrentMode(GAME_MODE_ATTACK);
        IQVModeScreens::shared()->setup();
    }
    // Nothing is loaded on this path, so QVModeAttack::onBaseLoaded does not run and the session
    // has to be started here.
    if (viewToAttack) QVAttack::shared()->start();
    QVStorage::shared()->flush();
    if (mode == GAME_MODE_BUILD) QVAttack::shared()->setTarget(nullptr);
}

void QVModeManager::onAttackPlayer(int mode) {
    RTSAudio::shared()->play("snd_click");
    IQVUIFacade::shared()->closeAllDialogs(false);
    QVBaseObject* target = QVAttack::shared()->getTarget();
    switchTo(mode, target ? target->getUserId() : 0, target ? target->getBaseId() : 0);
}

void QVModeManager::tick() {
    QVCallLog::note("QVModeManager::tick");
    if (idle_ && deferredMode_ != GAME_MODE_NONE) {
        // A battle's switch waits until the server has closed the battle.
        if (currentMode_ == GAME_MODE_ATTACK && !QVAttack::shared()->isOver()) return;
        const int mode = deferredMode_;
        const int userId = deferredUserId_;
        const int baseId = deferredBaseId_;
        // Cleared before the switch, or the next tick would make it again; the locals carry the
        // values across.
        resetDeferred();
        switchTo(mode, userId, baseId);
        return;
    }
    ++secondsCounter_;
    // A recorded saving mode takes precedence, so pending changes can go out through a mode other
    // than the current one.
    IQVMode* saving = savingMode_ != GAME_MODE_NONE ? getMode(savingMode_) : getCurrentMode();
    if (currentMode_ == GAME_MODE_VIEW || changeCounter_ == sentChangeCounter_) return;

    int delay = QVConfigs::shared()->getInteger("savedelay");
    if (delay <= 0) delay = kDefaultSaveDelay;
    const int now = serverTime();
    const int sinceSend = now - lastSendTime_;
    if (failures_ == 0) {
        if (sinceSend >= delay) {
            saving->saveBase(true);
            return;
        }
        // Zero means no acknowledgement yet. The window starts now, since measuring from zero
        // would make it look long expired.
        if (lastAckTime_ == 0) lastAckTime_ = now;
        if (now - lastAckTime_ >= kSaveAfterAck) saving->saveBase(true);
        return;
    }
    const bool attack = currentMode_ == GAME_MODE_ATTACK;
    // Outside battles the wait doubles: 2, 4 and 8 seconds after one, two and three failures. The
    // cap at 30 keeps the shift within an int.
    const int wait = attack ? kAttackRetrySeconds : (1 << (failures_ < 30 ? failures_ : 30));
    const int limit = attack ? kAttackFailureLimit : kFailureLimit;
    // Tested before the wait, so the fourth failure brings the popup on the next tick that gets
    // here. The count restarts at zero, which returns saving to its normal pace.
    if (failures_ > limit) {
        failures_ = 0;
        IQVUIFacade::shared()->showNetworkError(QVErrorHandler::shared(),
                                     static_cast<IQVUIFacade::Handler>(&QVErrorHandler::reloadCallback));
        return;
    }
    if (sinceSend >= wait) saving->saveBase(true);
}

// With lastSendTime_ at zero, the first change afterwards is due on the next tick. A parked switch
// is dropped too, while the current mode, the loading state and the save id stay as they are.
void QVModeManager::clear() {
    getCurrentMode()->clear();
    idle_ = true;
    lastAckTime_ = 0;
    lastSendTime_ = 0;
    changeCounter_ = 0;
    sentChangeCounter_ = 0;
    saveInFlight_ = false;
    savingMode_ = GAME_MODE_NONE;
    failures_ = 0;
    resetDeferred();
}

} // namespace Quarvel
