#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class IQVMode;

// The game modes: 1 build (the own base), 2 view (another base), 3 attack (a battle),
// 4 replay (a recorded battle); 0 stands for none.
enum GAME_MODE {
    GAME_MODE_NONE = 0,
    GAME_MODE_BUILD = 1,
    GAME_MODE_VIEW = 2,
    GAME_MODE_ATTACK = 3,
    GAME_MODE_REPLAY = 4,
};

// Holds the current game mode, switches between modes (loading the target base when
// needed) and runs the autosave: once a second it decides whether the pending base
// changes go to the server now, backs off after failures and shows the network-error
// popup when saving keeps failing. A switch asked for while a save awaits its answer is
// held back until a save has been acknowledged, so that no answer lands on the wrong base.
class QVModeManager : public platform::Ref {
public:
    static QVModeManager* shared();
    static void purge();

    // Switches to the mode, loading the base (userId, baseId) when needed; (0, 0) is the
    // player's own base.
    void switchTo(int mode, int userId, int baseId);
    void exitCurrentMode() { switchTo(GAME_MODE_BUILD, 0, 0); }
    // Closes the dialogs and switches to the mode on the attack session's target.
    void onAttackPlayer(int mode);
    // Once a second from the frame loop: the deferred mode switch and the autosave.
    void tick();
    // Back to no pending save (the world is cleared).
    void clear();

    IQVMode* getCurrentMode() const;
    // The mode singleton of the value: view, attack or replay; build for any other value.
    static IQVMode* getMode(int mode);
    void setCurrentMode(int mode);
    // The current mode's GAME_MODE, as its name() answers it.
    int getCurrentModeName() const { return currentMode_; }
    void setCurrentModeName(int mode) { setCurrentMode(mode); }
    bool isAttack() const { return currentMode_ == GAME_MODE_ATTACK || currentMode_ == GAME_MODE_REPLAY; }
    bool isView() const { return currentMode_ == GAME_MODE_VIEW; }
    bool isBuildMode() const { return currentMode_ == GAME_MODE_BUILD; }   // the own base

    int getPreviousMode() const { return previousMode_; }
    void setPreviousMode(int mode) { previousMode_ = mode; }
    int getSavingMode() const { return savingMode_; }
    void setSavingMode(int mode) { savingMode_ = mode; }
    int getLoadingMode() const { return loadingMode_; }
    void setLoadingMode(int mode) { loadingMode_ = mode; }
    // A base save has been sent and not yet answered.
    bool isSaveInFlight() const { return saveInFlight_; }
    void setSaveInFlight(bool inFlight) { saveInFlight_ = inFlight; }
    // No save awaits its answer; while clear, mode switches are held back.
    bool isIdle() const { return idle_; }
    void setIdle(bool idle) { idle_ = idle; }
    // A base load is under way; a save asked for meanwhile is dropped.
    bool isLoading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }
    int getLastAckTime() const { return lastAckTime_; }
    void setLastAckTime(int seconds) { lastAckTime_ = seconds; }
    int getLastSendTime() const { return lastSendTime_; }
    void setLastSendTime(int seconds) { lastSendTime_ = seconds; }
    int getChangeCounter() const { return changeCounter_; }
    void setChangeCounter(int count) { changeCounter_ = count; }
    int getSentChangeCounter() const { return sentChangeCounter_; }
    void setSentChangeCounter(int count) { sentChangeCounter_ = count; }
    int getBaseSaveId() const { return baseSaveId_; }
    void setBaseSaveId(int id) { baseSaveId_ = id; }
    int getFailures() const { return failures_; }
    void setFailures(int failures) { failures_ = failures; }
    int getDeferredMode() const { return deferredMode_; }
    int getDeferredUserId() const { return deferredUserId_; }
    int getDeferredBaseId() const { return deferredBaseId_; }
    // Seconds since a viewed base loaded (the attack session reads it).
    int getSecondsCounter() const { return secondsCounter_; }
    void setSecondsCounter(int seconds) { secondsCounter_ = seconds; }

    // The device's epoch seconds plus the game world's server-time offset.
    static int serverTime();

private:
    QVModeManager() = default;
    void resetDeferred();

    int currentMode_ = GAME_MODE_BUILD;
    int previousMode_ = GAME_MODE_NONE;
    int savingMode_ = GAME_MODE_NONE;
    int loadingMode_ = GAME_MODE_NONE;
    bool saveInFlight_ = false;
    bool idle_ = true;
    bool loading_ = false;
    int lastAckTime_ = 0;
    int lastSendTime_ = 0;
    int changeCounter_ = 0;
    int sentChangeCounter_ = 0;
    int baseSaveId_ = 0;
    int failures_ = 0;
    int deferredUserId_ = -1;
    int deferredBaseId_ = -1;
    int deferredMode_ = GAME_MODE_NONE;
    int secondsCounter_ = 0;
};

} // namespace Quarvel
