#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Foundation/QVBitPacker.h"
#include "Foundation/ENTITY_DATA.h"
#include "Platform/Core/Math.h"

namespace Quarvel {
class IRTSUnit;
class QVData;
class RTSBattleHash;

// The three tables that turn configuration type ids into the small indices of a recording.
enum MAPPING_TYPE { MAPPING_BUILDING = 0, MAPPING_UNIT = 1, MAPPING_ACADEMY = 2 };

// One entity of a recording's units section: 0 a building of the defending base, 1 a
// hero, 2 another unit of the attacking army; the values are those of its export record.
struct REPLAY_ENTITY {
    int kind = 0;
    ENTITY_DATA data;
};

// What a recording keeps of one side besides its units.
struct REPLAY_SIDE {
    std::vector<int> academy;        // flat triples: type, level, running research
    int64_t resources[4] = {0, 0, 0, 0};
    int64_t honor = 0;
    int64_t baseId = 0;
    int64_t userId = 0;
    int level = 0;
    int baseCenterLevel = 0;
    int flag = 0;
    std::string name;
    std::string unionName;
    bool ai = false;
};

// The state a recording starts from: versions "a.b.c", the start time, the battle's seed,
// the units of both sides and the two sides' other values (0 defender, 1 attacker).
struct REPLAY_HEADER {
    std::string appVersion;
    std::string configVersion;
    int64_t startTime = 0;
    uint32_t seed = 0;
    std::vector<REPLAY_ENTITY> entities;
    REPLAY_SIDE sides[2];
};

} // namespace Quarvel

namespace Quarvel {

// Records an attack frame by frame and plays a recording back. While either runs it
// also keeps the battle clock, so that everything timed in a battle sees the same
// times in the battle and in its replay.
class QVReplayManager {
public:
    static QVReplayManager* shared();   // created on first use
    static void purge();
    void clear();                       // no recording, no playback, clocks at 0

    // Rebuilds the type-to-index tables from the installed configuration.
    void initialize();
    unsigned getInitializeCount() const { return initializeCount_; }
    // The index of a type in a table, 0 when it has none; the type of an index, 0 when
    // no type has it.
    int getIndexByType(int type, MAPPING_TYPE table) const;
    int getTypeByIndex(int index, MAPPING_TYPE table) const;

    // Starts recording a battle from the given state: clears the stream, writes the
    // header and seeds the battle's random generator. Answers false, and records nothing,
    // when the state does not fit the format (more than 1023 entities, 31 research
    // entries, a container above 15, a value wider than its field).
    bool startRecord(const REPLAY_HEADER& header);
    // Starts recording the battle on screen (an attack on a player's base has started):
    // gathers its state and starts from it. False, recording nothing, unless the attack
    // session's battle has started and the "replay" switch is on.
    bool startRecord();
    // The state the battle on screen would be recorded from: the defending base's
    // buildings, the attacking army deployed or not, both sides' research and values.
    static void gatherHeader(REPLAY_HEADER& header);
    // The battle ended: the frame count and whole seconds go into the header and the
    // current frame is the last one recorded.
    void endRecord();
    void recordSetAI();
    void recordUnitDeployment(int x, int y, int container);

    // Loads a recording (the standard base64 text of the whole stream; empty replays the
    // loaded one) and fills the defender's and the attacker's records from its header.
    // Answers false, loading nothing, when the stream is too short for what it declares.
    bool parseData(const std::string& text, QVData* defender, QVData* attacker);
    // Reads the next recorded frame: its milliseconds, and its action into the pending
    // fields (0 none). Answers false when no frame is left.
    bool readFrame(int* milliseconds);
    // The containers the loaded recording's battle deployed during its frames (action 2),
    // in order: they were not on the field when the battle began.
    const std::vector<int>& getLateDeploys() const { return lateDeploys_; }

    // The pieces carried by base saves ("replay" {d, s, f, r}). The first call after an
    // acknowledged save freezes each value, so a resent save repeats them; nothing is
    // appended before the first recorded frame.
    void getReplayLogs(std::string& out);
    int getDataSize();           // "s": end position in bits, the size header counted
    int getFrameCount();         // "f"
    int getSavedDuration();      // "r": whole seconds
    // The save was acknowledged: the next piece starts where this one ended.
    void clearSaveStatus();
    int getNextPieceStart() const { return nextPieceStart_; }

    const QVBitPacker& getStream() const { return stream_; }
    // The whole recorded stream as bytes, its size header holding its end, the last byte
    // padded with 0 bits: what the pieces of its saves join into.
    void writeStream(std::string& bytes);
    int getRecordedFrames() const { return frameCount_; }
    float getDuration() const { return duration_; }
    int getTotalFrames() const { return totalFrames_; }
    int getPlayedFrames() const { return playedFrames_; }
    bool isEnded() const { return ended_; }
    int getPendingValue() const { return pendingValue_; }
    int getPendingTargetIndex() const { return pendingTargetIndex_; }
    // The entities of the recording's units section (recorded or loaded).
    int getEntityCount() const { return entityCount_; }
    // The index a recording gives an entity id, 0 when it has none.
    int getEntityIndex(int id) const;

    // The battle's state hash (the engine's, RTSBattleState) with every unit taken by the
    // number both runs know it by: an entity of the recording by its index (which the
    // replay gives it as its id), a unit that came during the battle by the order of its
    // coming, offset by kBornUnits. recording: the attack being recorded; else its replay.
    static constexpr int64_t kBornUnits = 1 << 20;
    void battleHash(bool recording, RTSBattleHash& hash) const;
    uint64_t battleHash(bool recording) const;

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
    // Also restarts the battle engine's frame counters and the playback's seconds.
    void setReplaying(bool replaying);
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
    // Told at the end of every battle frame of a recording or a playback, with the frame's
    // number from 0: how a run follows a battle and its replay frame for frame. Null:
    // nobody is told.
    typedef void (*FrameObserver)(bool recording, int frame);
    static void setFrameObserver(FrameObserver observer);
    // One real frame of a playback: plays the recorded frames due in it, one at speed 1,
    // else up to the speed, never past the last; once all are played it ends the mode.
    void advanceTime();
    void setHold(bool hold) { hold_ = hold; }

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

    bool fits(const REPLAY_HEADER& header, std::string& why) const;
    void writeSide(const REPLAY_SIDE& side);
    void readSide(QVData* record);
    void writeAction();
    bool readAction();
    // Forgets the action the last frame read held.
    void clearPendingRead();
    // Whether the total frames from the cursor all read, ending by end, with the squads
    // their deploy actions name; the cursor stays.
    bool framesRead(int total, int32_t end, std::vector<int>& deploys);

    unsigned initializeCount_ = 0;
    std::map<int, int> entityIndex_;
    int entityCount_ = 0;
    std::map<int, int> typeToIndex_[3];
    std::map<int, int> indexToType_[3];
    QVBitPacker stream_;
    bool ended_ = false;
    int frameCount_ = 0;
    float duration_ = 0.0f;
    int64_t recordedMs_ = 0;        // the recorded frames' whole milliseconds
    int totalFrames_ = 0;
    int playedFrames_ = 0;
    int pendingValue_ = 0;          // container, or the hero's unit type index
    int pendingTargetIndex_ = 0;    // a read target's index
    std::vector<int> lateDeploys_;
    int savedDataSize_ = -1;        // -1: not frozen
    int savedFrameCount_ = -1;
    int savedDuration_ = -1;
    int nextPieceStart_ = 0;
    bool hold_ = false;
    float accumulator_ = 0.0f;

    void tickFast();
    void playAction();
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
