#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Math.h"

namespace Quarvel {
class IRTSUnit;
}

namespace Quarvel {

// Records an attack frame by frame and plays a recording back. While either runs it
// also keeps the battle clock, so that everything timed in a battle sees the same
// times in the battle and in its replay.
class QVReplayManager {
public:
    static QVReplayManager* shared();   // created on first use
    static void purge();
    void clear();                       // no recording, no playback, clocks at 0

    // Rebuilds the type-to-index tables from the installed configuration (the tables
    // come with the recording format; until then this counts the rebuilds).
    void initialize() { ++initializeCount_; }
    unsigned getInitializeCount() const { return initializeCount_; }

    // The replay to fetch and play next (a battle report's, a replay shared in the chat).
    int getReplayId() const { return replayId_; }
    void setReplayId(int id) { replayId_ = id; }

    // The defender of the replay to fetch, and the replay whose recording is loaded (0: none).
    int getDefenderUserId() const { return defenderUserId_; }
    void setDefenderUserId(int userId) { defenderUserId_ = userId; }
    int getLoadedReplayId() const { return loadedReplayId_; }
    void setLoadedReplayId(int id) { loadedReplayId_ = id; }
    // The recording handed to the playback (decoded); empty when none.
    const std::string& getRecordingText() const { return recordingText_; }
    void setRecordingText(const std::string& recording) { recordingText_ = recording; }
    // Recorded frames played per real frame, 1 to 4 (the replay HUD's speed button).
    int getSpeed() const { return speed_; }
    void setSpeed(int speed) { speed_ = speed < 1 ? 1 : (speed > 4 ? 4 : speed); }
    // The duration of the loaded recording, in seconds.
    float getReplayDuration() const { return replayDuration_; }
    void setReplayDuration(float seconds) { replayDuration_ = seconds; }

    // True while a recording is played back.
    bool isReplaying() const { return replaying_; }
    void setReplaying(bool replaying) { replaying_ = replaying; }
    // True while a battle is recorded.
    bool isRecording() const { return recording_; }
    void setRecording(bool recording) { recording_ = recording; }

    // The battle clock of a playback, in milliseconds: the recorded start time advanced
    // by the recorded milliseconds of every frame replayed so far.
    int64_t getReplayClock() const { return replayClock_; }
    void setReplayClock(int64_t milliseconds) { replayClock_ = milliseconds; }
    // The battle clock of a recording, in milliseconds: the time the recording started,
    // advanced at every frame start by that frame's whole milliseconds.
    int64_t getRecordClock() const { return recordClock_; }
    void setRecordClock(int64_t milliseconds) { recordClock_ = milliseconds; }

    // The recording's frame start, first thing in every frame of the frame loop: answers
    // the frame time the rest of the frame uses.
    float frameStart(float dt);
    // The recording's frame end, last thing in every frame.
    void frameEnd();
    // One real frame of a playback: plays the recorded frames due in it.
    void advanceTime();

    // The player's input of this frame, recorded while a recording runs; a later input
    // in the same frame replaces an earlier one. Actions: 3 select, 6 order to a point
    // (only with a unit selected), 7 order against a unit (likewise), 9 retreat.
    void recordUnitSelection();
    void recordOrderPoint(int x, int y);
    void recordOrderEntity(IRTSUnit* target);
    void recordRetreat();
    // A hero skill fired in this frame (action 8): the hero's unit type as a number, the
    // aimed point and the target, or null.
    void recordFireSkill(int skillType, const platform::Vec2& point, IRTSUnit* target);
    int getPendingSkillType() const { return pendingSkillType_; }
    // The pending action of this frame (0 none), its point and its target.
    int getPendingAction() const { return pendingAction_; }
    int getPendingX() const { return pendingX_; }
    int getPendingY() const { return pendingY_; }
    IRTSUnit* getPendingTarget() const { return pendingTarget_; }

    // Frame starts, frame ends and playback frames since the last clear.
    unsigned getFrameStartCount() const { return frameStartCount_; }
    unsigned getFrameEndCount() const { return frameEndCount_; }
    unsigned getAdvanceCount() const { return advanceCount_; }

private:
    QVReplayManager() = default;
    QVReplayManager(const QVReplayManager&) = delete;
    QVReplayManager& operator=(const QVReplayManager&) = delete;

    unsigned initializeCount_ = 0;
    bool replaying_ = false;
    int speed_ = 1;
    float replayDuration_ = 0;
    int replayId_ = 0;
    int defenderUserId_ = 0;
    int loadedReplayId_ = 0;
    std::string recordingText_;
    bool recording_ = false;
    int64_t recordClock_ = 0;
    int64_t replayClock_ = 0;
    unsigned frameStartCount_ = 0;
    unsigned frameEndCount_ = 0;
    unsigned advanceCount_ = 0;
    int pendingAction_ = 0;
    int pendingX_ = 0;
    int pendingY_ = 0;
    IRTSUnit* pendingTarget_ = nullptr;   // not owned
    int pendingSkillType_ = 0;
};

} // namespace Quarvel
