/*
 * Records a battle as a bit stream and plays such a stream back through the game's own steps.
 * startRecord writes a header with the seed, the entities and both sides; each frameStart then
 * adds one frame's milliseconds and its input, and endRecord fills in the totals. parseData turns
 * the header into two records, after which advanceTime calls tickFast, which reads a frame and
 * applies it. Writer and reader must take the same fields in the same order and widths. The
 * pending fields serve both directions: the record calls fill them in a battle, readAction in a
 * replay.
 */
#include "Game/QVReplayManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <memory>

#include "Engine/Army/RTSAttack.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/RTSBattleState.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVShakeManager.h"
#include "Game/IQVModeScreens.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVRandom.h"
#include "Game/IQVMode.h"
#include "Foundation/QVCommUtil.h"
#include "Game/QVABTest.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVTick.h"
#include "Foundation/IQVAcademy.h"
#include "Game/QVBuilding.h"
#include "Game/IQVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVReplayManager* instance = nullptr;
}

QVReplayManager* QVReplayManager::shared() {
    if (!instance) instance = new QVReplayManager();
    return instance;
}

void QVReplayManager::purge() {
    delete instance;
    instance = nullptr;
}

// The type tables are not touched: initialize builds them from the configs, and they hold for more
// than one battle.
void QVReplayManager::clear() {
    replaying_ = false;
    speed_ = 1;
    replayDuration_ = 0;
    replayId_ = 0;
    defenderUserId_ = 0;
    loadedReplayId_ = 0;
    recordingText_.clear();
    recording_ = false;
    recordClock_ = 0;
    replayClock_ = 0;
    frameStartCount_ = 0;
    frameEndCount_ = 0;
    advanceCount_ = 0;
    pendingAction_ = 0;
    pendingX_ = 0;
    pendingY_ = 0;
    pendingTarget_ = nullptr;
    pendingSkillType_ = 0;
    pendingValue_ = 0;
    pendingTargetIndex_ = 0;
    hold_ = false;
    accumulator_ = 0.0f;
    entityIndex_.clear();
    entityCount_ = 0;
    stream_.clear();
    ended_ = false;
    frameCount_ = 0;
    duration_ = 0.0f;
    recordedMs_ = 0;
    totalFrames_ = 0;
    playedFrames_ = 0;
    // -1 marks a value not yet fixed for a save; 0 could not, being a real count.
    savedDataSize_ = savedFrameCount_ = savedDuration_ = -1;
    nextPieceStart_ = 0;
}

namespace {
// These numbers are written into the stream in 4 bits, so they are part of the format: renumbering
// one makes existing recordings play a different input. New codes must stay within 15 and be added
// to writeAction, readAction and playAction alike.
constexpr int kActionAI = 1;
constexpr int kActionDeploy = 2;
constexpr int kActionSelect = 3;
constexpr int kActionSelectAll = 4;
constexpr int kActionSelectNone = 5;
constexpr int kActionOrderPoint = 6;
constexpr int kActionOrderEntity = 7;
constexpr int kActionFireSkill = 8;
constexpr int kActionRetreat = 9;
constexpr int kLongestFrame = 16383;       // 14 bits
constexpr int kMaxPoint = 2047;            // 12 bits signed
constexpr int kMostFrames = 65535;         // the header's 16-bit frame count
// The skill frame is the widest: width flag, 14-bit time, input flag, action code, hero index,
// target and the two coordinates, 61 bits in all.
constexpr int kWidestFrameBits = 1 + 14 + 1 + 4 + 7 + 10 + 12 + 12;
// The fixed start of the payload in bits: 48 for two versions, 16 for the frame count, 16 for the
// seconds, 48 for the start time and 32 for the seed.
constexpr int kPayloadUnits = 160;
}

// A frame has room for one input: each record call replaces the pending action, and the next
// frameStart writes the last one. frameEnd clears it, so the calls belong between a frameEnd and
// the following frameStart. Here only the fact of a selection is noted, and writeAction asks for
// its outcome when the frame is written.
void QVReplayManager::recordUnitSelection() {
    if (!recording_) return;
    pendingAction_ = kActionSelect;
}

void QVReplayManager::recordOrderPoint(int x, int y) {
    // An order with no unit selected is left out, so it does not push away an input that is
    // already pending.
    if (!recording_ || !RTSUnitManager::shared()->hasUnitSelected(0)) return;
    pendingAction_ = kActionOrderPoint;
    pendingX_ = x;
    pendingY_ = y;
}

void QVReplayManager::recordFireSkill(int skillType, const platform::Vec2& point, IRTSUnit* target) {
    if (!recording_) return;
    pendingAction_ = kActionFireSkill;
    pendingSkillType_ = skillType;
    pendingX_ = static_cast<int>(point.x);
    pendingY_ = static_cast<int>(point.y);
    pendingTarget_ = target;
}

void QVReplayManager::recordOrderEntity(IRTSUnit* target) {
    if (!recording_ || !RTSUnitManager::shared()->hasUnitSelected(0)) return;
    pendingAction_ = kActionOrderEntity;
    pendingTarget_ = target;
}

void QVReplayManager::recordSetAI() {
    if (!recording_) return;
    pendingAction_ = kActionAI;
    // Reads the switch itself, so it must be called after autoBattle has been changed.
    pendingValue_ = QVABTest::shared()->autoBattle ? 1 : 0;
}

void QVReplayManager::recordUnitDeployment(int x, int y, int container) {
    if (!recording_) return;
    pendingAction_ = kActionDeploy;
    pendingX_ = x;
    pendingY_ = y;
    pendingValue_ = container;
}

void QVReplayManager::recordRetreat() {
    if (!recording_) return;
    pendingAction_ = kActionRetreat;
}

// Returns the time the battle has to advance by, which callers must use in place of their own.
// While recording, 0.0167 s becomes 16 whole milliseconds, is written as 16 and comes back as
// 0.016 s, the same time the replay will use. Without a recording dt passes through unchanged.
float QVReplayManager::frameStart(float dt) {
    QVCallLog::note("QVReplayManager::frameStart");
    ++frameStartCount_;
    if (!recording_) return dt;
    if (ended_) {
        // The battle ended between two frames: its last frame is written already.
        recording_ = false;
        return dt;
    }
    // A frame longer than the widest field is recorded at that width's top and the
    // battle advances by the recorded time, so both runs still see the same times. The
    // time is clamped before it becomes whole milliseconds: a frame time that is no
    // number or negative counts as 0, an endless or huge one as the longest frame.
    const float product = dt * 1000.0f;
    int ms = 0;
    if (product >= static_cast<float>(kLongestFrame)) {
        ms = kLongestFrame;
    } else if (product > 0) {
        ms = static_cast<int>(product);
    }
    // The room is tested for the widest frame before its first bit goes out, since the frame's
    // size is not yet known and a frame begun is not taken back.
    if (stream_.current() + kWidestFrameBits > QVBitPacker::CAPACITY_BITS || frameCount_ >= kMostFrames) {
        // A full stream ends after its last whole frame, with the header counting those
        // frames, so that it still plays; the battle goes on unrecorded.
        platform::log("QVReplayManager: the recording is full after %d frames", frameCount_);
        // Has to come before recording_ is cleared, because endRecord does nothing without it and
        // the header would keep its zero totals.
        endRecord();
        recording_ = false;
        return dt;
    }
    // A leading bit tells the reader the width: 16 ms takes 1 + 8 bits, 300 ms takes 1 + 14.
    if (ms <= 255) {
        stream_.addBit(false);
        stream_.addInteger(ms, 8, true);
    } else {
        stream_.addBit(true);
        stream_.addInteger(ms, 14, true);
    }
    recordClock_ += ms;
    recordedMs_ += ms;
    duration_ += static_cast<float>(ms) / 1000.0f;
    ++frameCount_;
    writeAction();
    return static_cast<float>(ms) / 1000.0f;
}

namespace {
QVReplayManager::FrameObserver frameObserver = nullptr;
}

void QVReplayManager::setFrameObserver(FrameObserver observer) { frameObserver = observer; }

void QVReplayManager::frameEnd() {
    QVCallLog::note("QVReplayManager::frameEnd");
    ++frameEndCount_;
    // frameStart has counted this frame already, so its index is one less. tickFast reports
    // playedFrames_ before raising it, which gives the same frame the same index in both runs.
    if (frameObserver && recording_ && frameCount_ > 0) frameObserver(true, frameCount_ - 1);
    // endRecord leaves recording_ set, so that a battle ending inside a frame still has that frame
    // reported above.
    if (recording_ && ended_) recording_ = false;
    pendingAction_ = 0;
    pendingTarget_ = nullptr;
    pendingValue_ = 0;
    pendingSkillType_ = 0;
}

namespace {
// Every field is written clamped into its width, so a reader stays in step.
int32_t clampSigned(int value) { return std::max(-kMaxPoint, std::min(value, kMaxPoint)); }

bool contains(const std::vector<IRTSUnit*>& units, const IRTSUnit* unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}
} // namespace

// Writes the input part of a frame: a single 0 bit when there is none, else a 1 bit, the 4-bit
// code and the fields of that code. Every drop of an input must therefore happen before the first
// bit is written.
void QVReplayManager::writeAction() {
    RTSUnitManager* units = RTSUnitManager::shared();
    int action = pendingAction_;
    if (action == kActionSelect) {
        unsigned container = 0;
        // The outcome takes the place of the action code, so the unit manager's results have to
        // use the numbers of the constants above: select, select all or select none.
        action = units->getSelectionOutcome(&container);
        pendingValue_ = static_cast<int>(container);
    }
    // The pointer is only compared, never followed, until it is known to be alive.
    if ((action == kActionOrderEntity || action == kActionFireSkill) && pendingTarget_ &&
        !contains(units->getUnits(), pendingTarget_)) {
        pendingTarget_ = nullptr;
    }
    // An order without its target has nothing left to say and counts as no input. A skill goes on
    // with target 0, since it also carries a point.
    if (action == kActionOrderEntity && !pendingTarget_) action = 0;
    const int skillIndex = action == kActionFireSkill ? getIndexByType(pendingSkillType_, MAPPING_UNIT) : 0;
    if (skillIndex > 127) {
        // The hero's type index has 7 bits: a wider one would play back another hero's
        // skill, so the input is left out of the recording.
        platform::log("QVReplayManager: hero %d's skill is not recorded: its type index %d is wider than 7 bits",
                      pendingSkillType_, skillIndex);
        action = 0;
    }
    if (action == 0) {
        stream_.addBit(false);
        return;
    }
    stream_.addBit(true);
    stream_.addInteger(action, 4, true);
    // A missing target, one without a model and one that is not in the header all give 0.
    const auto targetIndex = [this]() {
        if (!pendingTarget_ || !pendingTarget_->getModel()) return 0;
        return getEntityIndex(static_cast<int>(pendingTarget_->getModel()->getId()));
    };
    switch (action) {
    case kActionAI:
        stream_.addBit(pendingValue_ != 0);
        break;
    case kActionDeploy:
        stream_.addInteger(clampSigned(pendingX_), 12, false);
        stream_.addInteger(clampSigned(pendingY_), 12, false);
        stream_.addInteger(pendingValue_, 4, true);
        break;
    case kActionSelect:
        stream_.addInteger(pendingValue_, 4, true);
        break;
    case kActionOrderPoint:
        stream_.addInteger(clampSigned(pendingX_), 12, false);
        stream_.addInteger(clampSigned(pendingY_), 12, false);
        break;
    case kActionOrderEntity:
        stream_.addInteger(targetIndex(), 10, true);
        break;
    case kActionFireSkill:
        stream_.addInteger(skillIndex, 7, true);
        stream_.addInteger(targetIndex(), 10, true);
        stream_.addInteger(clampSigned(pendingX_), 12, false);
        stream_.addInteger(clampSigned(pendingY_), 12, false);
        break;
    // Select all, select none and retreat consist of their code alone.
    default:
        break;
    }
}

void QVReplayManager::clearPendingRead() {
    pendingAction_ = 0;
    pendingValue_ = 0;
    pendingTargetIndex_ = 0;
    pendingX_ = 0;
    pendingY_ = 0;
    pendingSkillType_ = 0;
}

// Reads back what writeAction wrote. A false result means that the following bits can't be trusted
// to be in step. The path for a frame without input returns before the stream's failure is looked
// at, so callers test failed() as well.
bool QVReplayManager::readAction() {
    clearPendingRead();
    if (!stream_.getBit()) return true;
    const int action = stream_.getInteger(4, true);
    switch (action) {
    case kActionAI:
        pendingValue_ = stream_.getBit() ? 1 : 0;
        break;
    case kActionDeploy:
        pendingX_ = stream_.getInteger(12, false);
        pendingY_ = stream_.getInteger(12, false);
        pendingValue_ = stream_.getInteger(4, true);
        break;
    case kActionSelect:
        pendingValue_ = stream_.getInteger(4, true);
        break;
    case kActionSelectAll:
    case kActionSelectNone:
    case kActionRetreat:
        break;
    case kActionOrderPoint:
        pendingX_ = stream_.getInteger(12, false);
        pendingY_ = stream_.getInteger(12, false);
        break;
    case kActionOrderEntity:
        pendingTargetIndex_ = stream_.getInteger(10, true);
        break;
    case kActionFireSkill:
        pendingValue_ = stream_.getInteger(7, true);
        // The index gives the right hero only when the tables were built from the same configs as
        // at the recording.
        pendingSkillType_ = getTypeByIndex(pendingValue_, MAPPING_UNIT);
        pendingTargetIndex_ = stream_.getInteger(10, true);
        pendingX_ = stream_.getInteger(12, false);
        pendingY_ = stream_.getInteger(12, false);
        break;
    default:
        // Codes 0 and 10 to 15 are never written: the stream is not a recording.
        return false;
    }
    // Set after the fields, so an unknown code leaves no action behind for playAction.
    pendingAction_ = action;
    return !stream_.failed();
}

// Takes one frame's time and input from the stream and moves the replay clock. It does not count
// the frame; tickFast does so after playing it. The out pointer may be null.
bool QVReplayManager::readFrame(int* milliseconds) {
    if (playedFrames_ >= totalFrames_) return false;
    const bool wide = stream_.getBit();
    const int ms = stream_.getInteger(wide ? 14 : 8, true);
    if (!readAction() || stream_.failed()) return false;
    if (milliseconds) *milliseconds = ms;
    replayClock_ += ms;
    return true;
}

// Hashes the battle state with unit numbers that mean the same in both runs. In the battle an
// entity has its own id, say 5012, and in the replay its recording index, say 3, so the raw ids
// would make equal battles differ. Both become 3 here, and a unit born later gets kBornUnits plus
// its arrival number.
void QVReplayManager::battleHash(bool recording, RTSBattleHash& hash) const {
    RTSUnitManager* manager = RTSUnitManager::shared();
    const uint32_t atStart = manager->getArrivalsAtStart();
    // The recording's number of an id, 0 when it has none.
    const auto recorded = [this, recording](uint32_t id) -> int64_t {
        if (recording) return getEntityIndex(static_cast<int>(id));
        // In a replay the id is the recording index already, provided that it lies within the
        // entities the header announced.
        return id >= 1 && static_cast<int64_t>(id) <= entityCount_ ? static_cast<int64_t>(id) : 0;
    };
    const auto known = [manager, atStart, recorded](const IRTSUnit* unit) -> int64_t {
        const uint32_t arrival = manager->getArrival(unit);
        const uint32_t id = unit->getModel()->getId();
        // A unit made during the battle may take an id a recorded one left behind.
        const int64_t index = arrival <= atStart ? recorded(id) : 0;
        return index > 0 ? index : kBornUnits + arrival;
    };
    // The units of the frame by id, the living before the dead.
    auto byId = std::make_shared<std::map<uint32_t, int64_t>>();
    const auto note = [&](const IRTSUnit* unit) {
        if (unit && unit->getModel()) byId->emplace(unit->getModel()->getId(), known(unit));
    };
    // emplace keeps the first entry, so when a living and a dead unit share an id, the living one
    // gives the number.
    for (const IRTSUnit* unit : manager->getUnits()) note(unit);
    for (const RTSHero* hero : manager->getHeroes()) note(hero);
    for (const IRTSUnit* unit : manager->getDeadUnits()) note(unit);
    hash.setUnitOf([known](const IRTSUnit* unit) { return known(unit); });
    // The function shares ownership of byId because the hash belongs to the caller and may use it
    // after this method has returned.
    hash.setIdOf([byId, recorded](uint32_t id) -> int64_t {
        auto found = byId->find(id);
        if (found != byId->end()) return found->second;
        // An id found nowhere turns negative, apart from the positive numbers of recorded and born
        // units: id 7 gives -9.
        const int64_t index = recorded(id);
        // Neither on the field nor recorded: an id of the battle's own making.
        return index > 0 ? index : -static_cast<int64_t>(id) - 2;
    });
    RTSBattleState::hash(hash);
}

uint64_t QVReplayManager::battleHash(bool recording) const {
    RTSBattleHash hash;
    battleHash(recording, hash);
    return hash.value();
}

void QVReplayManager::setReplaying(bool replaying) {
    replaying_ = replaying;
    // A playback counts its frames and seconds from its own first frame.
    RTSUnitManager::shared()->resetTick();
    accumulator_ = 0.0f;
}

// Plays as many recorded frames per call as the speed says, so speed 4 runs four and 0 or 1 runs
// one. The conditions are tested before every frame, because a played frame can end the replay or
// cut the total. The call after the last frame is the one that ends the mode.
void QVReplayManager::advanceTime() {
    ++advanceCount_;
    if (hold_) return;
    if (playedFrames_ >= totalFrames_) {
        if (IQVMode* mode = QVModeManager::shared()->getCurrentMode()) mode->end();
        return;
    }
    const int frames = speed_ <= 1 ? 1 : speed_;
    for (int i = 0; i < frames && playedFrames_ < totalFrames_ && replaying_; ++i) tickFast();
}

// Plays one recorded frame with its recorded time, whatever real time has passed: first the input,
// then the time, the once-a-second step and the battle step. The result of a battle depends on
// this order, so moving a step makes the replay drift from the recording.
void QVReplayManager::tickFast() {
    int ms = 0;
    if (!readFrame(&ms)) {
        // A frame that cannot be read ends the playback rather than run on garbage.
        totalFrames_ = playedFrames_;
        return;
    }
    // The input was given before its frame began, at the previous frame's time.
    replayClock_ -= ms;
    playAction();
    replayClock_ += ms;
    // Returns the same time unless a recording runs during the replay, in which case this frame is
    // written to it.
    const float dt = frameStart(static_cast<float>(ms) / 1000.0f);
    accumulator_ += dt;
    QVShakeManager::shared()->tick();
    // Sums the same float steps as the recorded loop instead of using the clock. Frames of 16 ms
    // get here on the 63rd, at about 1.008 s, and that frame must be the same one in both runs.
    if (accumulator_ >= 1.0f) {
        // The seconds of the recorded frame loop, counted as it counts them.
        QVEntityManager::shared()->tick(accumulator_);
        QVModeManager::shared()->tick();
        QVAttack::shared()->tick();
        RTSAttack::shared()->tick();
        IQVModeScreens::shared()->tick(accumulator_);
        QVTick::takeSecond(accumulator_);
        // A battle that its rules end ends in the once-a-second step of its last recorded
        // frame, and its end takes the base's buildings out of that frame's battle step: so
        // does the replay's, by the same rules. (A battle the player ended, between two
        // frames, has its last frame whole.)
        const bool timeUp = RTSTriggersBiz::shared()->getBattleTimerEnabled() && QVAttack::shared()->getRemaining() <= 0;
        // playedFrames_ rises at the end of this method, so the added 1 picks out the last frame:
        // index 99 of 100.
        if (playedFrames_ + 1 >= totalFrames_ && (RTSAttack::shared()->isOver() || timeUp)) {
            QVGameWorld::shared()->hideBuildings();
        }
    }
    // A pause holds back the battle step alone; the frame still counts and its input has been
    // applied.
    if (!QVGlobals::shared()->paused && !RTSTriggersBiz::shared()->getGameIsPaused()) {
        QVTick::battleFrame(dt, true);
    }
    frameEnd();
    if (frameObserver) frameObserver(false, playedFrames_);
    ++playedFrames_;
}

void QVReplayManager::playAction() {
    RTSUnitManager* units = RTSUnitManager::shared();
    const platform::Vec2 point(static_cast<float>(pendingX_), static_cast<float>(pendingY_));
    switch (pendingAction_) {
    case kActionAI:
        QVABTest::shared()->autoBattle = pendingValue_ != 0;
        // The switch alone does not reach units already on the field, so their stance is changed
        // as well.
        units->changeStance(pendingValue_ ? 1 : 2, true);
        break;
    case kActionDeploy:
        RTSAttack::shared()->spawn(pendingValue_, point);
        break;
    case kActionSelect:
        units->setSelect(true, static_cast<unsigned>(pendingValue_));
        break;
    case kActionSelectAll:
        units->setSelect(true, 0);
        break;
    case kActionSelectNone:
        units->setSelect(false, 0);
        break;
    case kActionOrderPoint:
        units->order(point);
        break;
    case kActionOrderEntity:
        // parseData gave each entity its recording index as id, so the index from the stream finds
        // the unit directly. A target that is gone by now makes the order a no-op.
        if (IRTSUnit* target = units->getUnit(static_cast<uint32_t>(pendingTargetIndex_))) units->order(target);
        break;
    case kActionFireSkill: {
        // Index 0 stands for no target, and the skill is then aimed by its point.
        IRTSUnit* target = pendingTargetIndex_ ? units->getUnit(static_cast<uint32_t>(pendingTargetIndex_)) : nullptr;
        const std::string type = std::to_string(pendingSkillType_);
        // The stream names a hero by type, not by entity, so the first hero of that type takes the
        // skill.
        for (RTSHero* hero : units->getHeroes()) {
            if (hero->getModel() && hero->getModel()->getType() == type) {
                // The live path, checks, energy and cool-down included: a use that only
                // fired the volley left the hero's energy and cool-down apart.
                RTSHerosUtility::shared()->fireSkill(hero, point, target);
                break;
            }
        }
        break;
    }
    case kActionRetreat:
        units->retreat();
        break;
    default:
        break;
    }
}

} // namespace Quarvel

namespace Quarvel {

namespace {
// The three dot-separated numbers of a version text, 0 where one is missing.
void versionParts(const std::string& text, int out[3]) {
    out[0] = out[1] = out[2] = 0;
    size_t from = 0;
    // For "2.10" the second pass finds no dot, takes the rest as 10 and moves past the end, which
    // stops the loop with the third number still 0.
    for (int i = 0; i < 3 && from <= text.size(); ++i) {
        size_t dot = text.find('.', from);
        if (dot == std::string::npos) dot = text.size();
        out[i] = std::atoi(text.substr(from, dot - from).c_str());
        from = dot + 1;
    }
}

// The shift is done in 64 bits, as widths go up to 48. A width of 5 accepts 0 to 31.
bool fitsUnsigned(int64_t value, int width) { return value >= 0 && value < (int64_t(1) << width); }
bool fitsPoint(int value) { return value >= -kMaxPoint && value <= kMaxPoint; }
// A field the exporter left unset is written as 0, so the marker value itself never goes into the
// stream.
int orZero(int value) { return value == ENTITY_DATA::UNSET ? 0 : value; }

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Standard base64 (RFC 4648, "=" padding); false for any other character or length.
bool decodeBase64(const std::string& text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    uint32_t buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        int value;
        if (c == '=') {
            // Padding may stand in the last two places only, which also ensures that the final
            // resize has enough bytes to take away.
            if (i + 2 < text.size()) return false;
            ++padding;
            value = 0;
        } else {
            if (padding) return false;
            // strchr would find the table's terminating zero for a zero character, so that one is
            // refused first.
            const char* at = c ? std::strchr(kBase64, c) : nullptr;
            if (!at) return false;
            value = static_cast<int>(at - kBase64);
        }
        // Bits shifted out at the top belong to bytes already written, so the unsigned wrap loses
        // nothing.
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Each "=" was decoded as zero bits and completed a byte too many: "QQ==" yields three bytes,
    // of which one stays.
    out.resize(out.size() - padding);
    return true;
}

// Appends to the text without clearing it. One byte left at the end becomes two characters and
// "==", two bytes become three and "=": the single byte 65 gives "QQ==".
void encodeBase64(const std::string& bytes, std::string& out) {
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    const auto at = [&bytes](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[k])); };
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kBase64[(v >> shift) & 63]);
    }
    const size_t left = bytes.size() - i;
    if (left == 0) return;
    const uint32_t v = (at(i) << 16) | (left == 2 ? at(i + 1) << 8 : 0);
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(left == 2 ? kBase64[(v >> 6) & 63] : '=');
    out.push_back('=');
}
} // namespace

// Appends the part of the recording that no acknowledged save has carried, as base64. getDataSize
// fixes the end on its first call, so a save that is repeated sends the same range even if the
// battle has gone on. clearSaveStatus then moves the start up to that end. Before the first frame
// nothing is added.
void QVReplayManager::getReplayLogs(std::string& out) {
    if (frameCount_ == 0) return;
    const int end = getDataSize();
    std::string bytes;
    // Writes the end position into the size header, so the first piece carries it.
    stream_.write(bytes, nextPieceStart_, end - nextPieceStart_);
    if (bytes.empty()) return;
    // The bits past the end in the last byte are whatever the stream holds: send zeros.
    const int tail = (end - nextPieceStart_) % 8;
    // Bits fill a byte from the top: with 3 in the last byte the mask is 0xE0 and the lower five
    // become 0.
    if (tail) bytes.back() = static_cast<char>(static_cast<uint8_t>(bytes.back()) & (0xFF << (8 - tail)));
    std::string text;
    encodeBase64(bytes, text);
    out += text;
}

// Hands out the whole stream from its first bit, independent of the pieces: neither the fixed end
// nor the next start changes.
void QVReplayManager::writeStream(std::string& bytes) {
    bytes.clear();
    const int end = stream_.current();
    stream_.write(bytes, 0, end);
    const int tail = end % 8;
    if (tail && !bytes.empty()) bytes.back() = static_cast<char>(static_cast<uint8_t>(bytes.back()) & (0xFF << (8 - tail)));
}

// The size, frame count and duration are each fixed on their own first call after clearSaveStatus,
// so a save should ask for them together if they are to describe the same moment.
int QVReplayManager::getDataSize() {
    if (savedDataSize_ < 0) savedDataSize_ = stream_.current();
    return savedDataSize_;
}

int QVReplayManager::getFrameCount() {
    if (savedFrameCount_ < 0) savedFrameCount_ = frameCount_;
    return savedFrameCount_;
}

int QVReplayManager::getSavedDuration() {
    // Whole seconds of the whole milliseconds: a sum of float frame times falls short.
    if (savedDuration_ < 0) savedDuration_ = static_cast<int>(recordedMs_ / 1000);
    return savedDuration_;
}

// The next piece begins where the acknowledged one ended. After a piece ending at bit 5000, the
// following one starts at 5000; if no size was asked for, the start stays put.
void QVReplayManager::clearSaveStatus() {
    if (savedDataSize_ >= 0) nextPieceStart_ = savedDataSize_;
    savedDataSize_ = savedFrameCount_ = savedDuration_ = -1;
}

// Builds the small indices that stand for config types in the stream. They depend purely on the
// order in which the types are added, so recording and playback need the same configs and the same
// loops: an item added in the middle shifts the indices after it. The tables must be built before
// a header is written or read.
void QVReplayManager::initialize() {
    ++initializeCount_;
    for (int t = 0; t < 3; ++t) {
        typeToIndex_[t].clear();
        indexToType_[t].clear();
    }
    QVConfigs* configs = QVConfigs::shared();
    const auto add = [this](MAPPING_TYPE table, int type) {
        // The current size is the next free index, so the indices run from 0 without gaps.
        const int index = static_cast<int>(typeToIndex_[table].size());
        typeToIndex_[table][type] = index;
        indexToType_[table][index] = type;
    };
    for (int id = 1; id <= 1999; ++id) {
        const QVItem* item = configs->getItem(id);
        if (item && item->category == "building") add(MAPPING_BUILDING, id);
    }
    for (int id : {50, 51}) {
        if (configs->getItem(id)) add(MAPPING_ACADEMY, id);
    }
    for (int id = 302; id <= 401; ++id) {
        const QVItem* item = configs->getItem(id);
        if (!item || item->category != "unit" || item->blocked) continue;
        // A unit has a separate index in each table: the academy one comes after 50 and 51 and has
        // 5 bits in the stream, the unit one has 7.
        add(MAPPING_ACADEMY, id);
        add(MAPPING_UNIT, id);
    }
    // These share the unit table and follow the units, so their indices move whenever the number
    // of unblocked units changes.
    for (int id = 6000; id <= 6090; ++id) {
        if (configs->getItem(id)) add(MAPPING_UNIT, id);
    }
}

// An unknown type gives 0, which is also the index of the table's first type. Callers that must
// tell the two apart map the index back and compare.
int QVReplayManager::getIndexByType(int type, MAPPING_TYPE table) const {
    const auto found = typeToIndex_[table].find(type);
    return found == typeToIndex_[table].end() ? 0 : found->second;
}

int QVReplayManager::getTypeByIndex(int index, MAPPING_TYPE table) const {
    const auto found = indexToType_[table].find(index);
    return found == indexToType_[table].end() ? 0 : found->second;
}

// 0 means that the id is not in the header, which is why startRecord numbers the entities from 1.
int QVReplayManager::getEntityIndex(int id) const {
    const auto found = entityIndex_.find(id);
    return found == entityIndex_.end() ? 0 : found->second;
}

// Looks at the header before anything is written, because a value wider than its field would be
// read back as another one. Any new field or width in startRecord, writeSide or their readers
// needs its test here. The reason is filled in on refusal alone.
bool QVReplayManager::fits(const REPLAY_HEADER& header, std::string& why) const {
    if (header.entities.size() > 1023) {
        why = "more than 1023 entities";
        return false;
    }
    if (!fitsUnsigned(header.startTime, 48)) {
        why = "start time";
        return false;
    }
    for (const REPLAY_ENTITY& entity : header.entities) {
        const ENTITY_DATA& e = entity.data;
        if (entity.kind < 0 || entity.kind > 2) {
            why = "entity kind";
            return false;
        }
        // Kind 0 is a building, 1 a hero and 2 another unit; a hero alone has the "q", "l" and
        // "sexp" values.
        if (entity.kind == 0) {
            const int level = e.l == ENTITY_DATA::UNSET ? 1 : e.l;
            const int index = getIndexByType(orZero(e.t), MAPPING_BUILDING);
            const int shape = getTypeByIndex(index, MAPPING_BUILDING);   // the type read back
            if (!fitsPoint(orZero(e.x)) || !fitsPoint(orZero(e.y)) || !fitsUnsigned(level, 5) ||
                !fitsUnsigned(index, 7) || ((shape == 1 || shape == 2) && !fitsUnsigned(orZero(e.st), 32))) {
                why = "a building value wider than its field";
                return false;
            }
            continue;
        }
        if (!fitsUnsigned(e.c, 4)) {
            why = "a container above 15";
            return false;
        }
        if (!fitsUnsigned(getIndexByType(orZero(e.t), MAPPING_UNIT), 7) ||
            (entity.kind == 1 && (!fitsUnsigned(orZero(e.q), 3) || !fitsUnsigned(orZero(e.l), 8) ||
                                  !fitsUnsigned(orZero(e.sexp), 32)))) {
            why = "a unit value wider than its field";
            return false;
        }
    }
    for (const REPLAY_SIDE& side : header.sides) {
        if (side.academy.size() / 3 > 31) {
            why = "more than 31 research entries";
            return false;
        }
        // The research list is flat, three numbers to an entry: type, level and a flag. An
        // incomplete entry at the end is passed over, as it is by writeSide.
        for (size_t i = 0; i + 2 < side.academy.size(); i += 3) {
            if (!fitsUnsigned(getIndexByType(side.academy[i], MAPPING_ACADEMY), 5) ||
                !fitsUnsigned(side.academy[i + 1], 5)) {
                why = "a research value wider than its field";
                return false;
            }
        }
        bool ok = fitsUnsigned(side.honor, 32) && fitsUnsigned(side.baseId, 32) && fitsUnsigned(side.userId, 32) &&
                  fitsUnsigned(side.level, 7) && fitsUnsigned(side.baseCenterLevel, 5) && fitsUnsigned(side.flag, 8);
        for (int64_t amount : side.resources) ok = ok && fitsUnsigned(amount, 32);
        if (!ok) {
            why = "a side value wider than its field";
            return false;
        }
    }
    return true;
}

// Its fields and widths are mirrored by readSide, so the two must change together. The flag of a
// research entry shrinks to one bit, set for any value above 0.
void QVReplayManager::writeSide(const REPLAY_SIDE& side) {
    const size_t entries = side.academy.size() / 3;
    stream_.addInteger(static_cast<int32_t>(entries), 5, true);
    for (size_t i = 0; i < entries; ++i) {
        stream_.addInteger(getIndexByType(side.academy[3 * i], MAPPING_ACADEMY), 5, true);
        stream_.addInteger(side.academy[3 * i + 1], 5, true);
        stream_.addBit(side.academy[3 * i + 2] > 0);
    }
    for (int64_t amount : side.resources) stream_.addLong(amount, 32);
    stream_.addLong(side.honor, 32);
    stream_.addLong(side.baseId, 32);
    stream_.addLong(side.userId, 32);
    stream_.addInteger(side.level, 7, true);
    stream_.addInteger(side.baseCenterLevel, 5, true);
    stream_.addInteger(side.flag, 8, true);
    stream_.addString(side.name);
    stream_.addString(side.unionName);
    stream_.addBit(side.ai);
}

// Writes the header and starts the recording. The test comes before the reset, so a refused header
// leaves the previous stream as it was.
bool QVReplayManager::startRecord(const REPLAY_HEADER& header) {
    std::string why;
    if (!fits(header, why)) {
        platform::log("QVReplayManager: the battle is not recorded: %s", why.c_str());
        recording_ = false;
        return false;
    }
    stream_.clear();
    entityIndex_.clear();
    frameCount_ = 0;
    duration_ = 0.0f;
    recordedMs_ = 0;
    ended_ = false;
    savedDataSize_ = savedFrameCount_ = savedDuration_ = -1;
    nextPieceStart_ = 0;
    pendingAction_ = 0;
    pendingTarget_ = nullptr;
    pendingValue_ = 0;
    int parts[3];
    versionParts(header.appVersion, parts);
    // Each part keeps its low 8 bits, so 300 would be stored as 44.
    for (int part : parts) stream_.addInteger(part & 0xFF, 8, true);
    versionParts(header.configVersion, parts);
    for (int part : parts) stream_.addInteger(part & 0xFF, 8, true);
    // Two placeholders, at payload bits 48 and 64 behind the six version bytes; endRecord writes
    // the frame count and the seconds there.
    stream_.addInteger(0, 16, true);
    stream_.addInteger(0, 16, true);
    stream_.addLong(header.startTime, 48);
    stream_.addLong(header.seed, 32);
    recordClock_ = header.startTime;
    QVGlobals* globals = QVGlobals::shared();
    // The generator starts from the seed that the header carries, so that the replay draws the
    // same numbers.
    if (globals->battleRandom) globals->battleRandom->init(static_cast<int32_t>(header.seed));

    std::vector<const REPLAY_ENTITY*> ordered;
    for (const REPLAY_ENTITY& entity : header.entities) ordered.push_back(&entity);
    // Sorting by id makes the numbering independent of the order in which the entities were
    // gathered. Ids 40, 12 and 31 become 3, 1 and 2, and the replay uses those numbers as its ids.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const REPLAY_ENTITY* a, const REPLAY_ENTITY* b) { return a->data.id < b->data.id; });
    stream_.addInteger(static_cast<int32_t>(ordered.size()), 10, true);
    entityCount_ = static_cast<int>(ordered.size());
    int index = 0;
    std::set<int> unindexed;
    for (const REPLAY_ENTITY* entity : ordered) {
        const ENTITY_DATA& e = entity->data;
        entityIndex_[e.id] = ++index;
        stream_.addInteger(entity->kind, 2, true);
        stream_.addInteger(index, 10, true);
        if (entity->kind == 0) {
            const int type = orZero(e.t);
            const int typeIndex = getIndexByType(type, MAPPING_BUILDING);
            // The optional fields follow the type the reader will see, so that a type
            // missing from the table still reads back in step (as the type of its index).
            const int shape = getTypeByIndex(typeIndex, MAPPING_BUILDING);
            if (shape != type && unindexed.insert(type).second) {
                platform::log("QVReplayManager: building type %d has no index: recorded as type %d", type, shape);
            }
            stream_.addInteger(orZero(e.x), 12, false);
            stream_.addInteger(orZero(e.y), 12, false);
            stream_.addInteger(typeIndex, 7, true);
            stream_.addInteger(e.l == ENTITY_DATA::UNSET ? 1 : e.l, 5, true);
            stream_.addBit(orZero(e.cB) > 0);
            stream_.addBit(orZero(e.cU) > 0);
            if (shape == 1 || shape == 2) {
                stream_.addBit(orZero(e.pr) > 0);
                stream_.addLong(static_cast<uint32_t>(orZero(e.st)), 32);
            }
            // One more bit for this type; parseData has to test for the same type, or each field
            // after it is read one bit off.
            if (shape == 56) stream_.addBit(orZero(e.rCP) > 0);
            continue;
        }
        stream_.addInteger(getIndexByType(orZero(e.t), MAPPING_UNIT), 7, true);
        stream_.addInteger(e.c, 4, true);
        if (entity->kind == 1) {
            stream_.addInteger(orZero(e.q), 3, true);
            stream_.addInteger(orZero(e.l), 8, true);
            stream_.addLong(static_cast<uint32_t>(orZero(e.sexp)), 32);
        }
    }
    writeSide(header.sides[0]);
    writeSide(header.sides[1]);
    // A failure is looked for once, after the last header field, and then the half-written stream
    // and the entity numbers go.
    if (stream_.failed()) {
        platform::log("QVReplayManager: the battle is not recorded: the header does not fit the stream");
        stream_.clear();
        entityIndex_.clear();
        recording_ = false;
        return false;
    }
    recording_ = true;
    return true;
}

// Collects the state at the battle's start from the game's singletons. sides[0] is the defender
// and sides[1] the attacker, in the order that parseData reads them.
void QVReplayManager::gatherHeader(REPLAY_HEADER& header) {
    header = REPLAY_HEADER();
    header.appVersion = QVGlobals::getAppVersion();
    header.configVersion = QVConfigs::shared()->getConfigVersion();
    QVReplayManager* self = shared();
    // A recording made while a replay plays keeps the replayed battle's time.
    header.startTime = QVModeManager::shared()->getCurrentModeName() == GAME_MODE_REPLAY
                           ? self->getReplayClock()
                           : QVCommUtil::millSecondNow();
    QVAttack* attack = QVAttack::shared();
    header.seed = static_cast<uint32_t>(attack->getRandomSeed());

    std::map<int, ENTITY_DATA> buildings;
    QVEntityManager::shared()->exportBuildings(buildings);
    for (const auto& entry : buildings) header.entities.push_back({0, entry.second});
    std::map<int, ENTITY_DATA> army;
    RTSAttack::shared()->exportAttackers(army, true);
    for (const auto& entry : army) {
        const ENTITY_DATA& unit = entry.second;
        // An attacker without a type is kept out of the hero test and counts as an ordinary unit.
        const bool hero = unit.t != ENTITY_DATA::UNSET && RTSUnitAttributesUtil::isHeroic(std::to_string(unit.t));
        header.entities.push_back({hero ? 1 : 2, unit});
    }

    IQVAcademy::shared()->exportData(header.sides[0].academy, false);
    IQVAcademy::shared()->exportData(header.sides[1].academy, true);
    const QVBaseObject* target = attack->getTarget();
    QVGameWorld* world = QVGameWorld::shared();
    QVLoginUser* user = QVLoginUser::shared();
    const QVVoUnion* own = IQVUnionModel::shared()->getMyUnion();
    const QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    const bool ai = QVABTest::shared()->autoBattle;
    for (REPLAY_SIDE& side : header.sides) {
        // Both sides carry the target's resources, or zeros when the attack has no target.
        for (int r = 0; r < 4; ++r) side.resources[r] = target ? target->getResource(r) : 0;
        side.ai = ai;
    }
    REPLAY_SIDE& defender = header.sides[0];
    defender.honor = world->getHonor();
    defender.baseId = world->getBaseId();
    defender.userId = world->getUserId();
    defender.level = world->getLevel();
    defender.baseCenterLevel = centre ? static_cast<int>(centre->getLevel()) : 0;
    defender.flag = own ? own->flag : 0;
    defender.name = world->getPlayerName();
    defender.unionName = own ? own->name : std::string();
    REPLAY_SIDE& attacker = header.sides[1];
    attacker.honor = attack->getAttackerHonor();
    attacker.baseId = user->getBaseId();
    attacker.userId = user->getUserId();
    attacker.level = attack->getLevel();
    attacker.baseCenterLevel = attack->getBaseCenterLevel();
    attacker.flag = attack->getFlag();
    attacker.name = attack->getName();
    attacker.unionName = attack->getUnionName();
}

// Starts recording a running attack, and returns false when there is none or the replay switch is
// off. The counters are reset before the header is gathered, so it must be called ahead of the
// battle's first frame.
bool QVReplayManager::startRecord() {
    if (!QVAttack::shared()->isStarted() || !QVABTest::shared()->replay) return false;
    // Both runs count their frames and seconds from the battle's first frame.
    RTSUnitManager::shared()->resetTick();
    accumulator_ = 0.0f;
    QVTick::shared()->clear();
    REPLAY_HEADER header;
    gatherHeader(header);
    return startRecord(header);
}

// Fills in the header's placeholders, each capped at 65535, with whole seconds: 90500 ms gives 90.
// It only marks the end; frameEnd or the next frameStart switches the recording off, so the
// current frame can finish. A second call before that writes the totals again.
void QVReplayManager::endRecord() {
    if (!recording_) return;
    stream_.setInteger(48, std::min(frameCount_, 65535), 16, true);
    stream_.setInteger(64, static_cast<int>(std::min<int64_t>(recordedMs_ / 1000, 65535)), 16, true);
    ended_ = true;
}

// Reads one side in the order of writeSide. With a null record the fields are still consumed,
// since the data behind them could not be found otherwise.
void QVReplayManager::readSide(QVData* record) {
    QVData* academy = new QVData(QVData::DATA_TYPE_OBJECT);
    const int entries = stream_.getInteger(5, true);
    for (int i = 0; i < entries; ++i) {
        const int type = getTypeByIndex(stream_.getInteger(5, true), MAPPING_ACADEMY);
        QVData* entry = new QVData(QVData::DATA_TYPE_OBJECT);
        entry->set("l", stream_.getInteger(5, true));
        // Left out when the bit is 0, so a reader has to take a missing "t" as not set.
        if (stream_.getBit()) entry->set("t", 1);
        academy->set(std::to_string(type).c_str(), entry);
        entry->release();
    }
    if (record) record->set("academy", academy);
    academy->release();
    QVData* resources = new QVData(QVData::DATA_TYPE_OBJECT);
    for (const char* key : {"r1", "r2", "r3", "r4"}) {
        const long long amount = stream_.getLong(32, true);
        // A 32-bit unsigned amount can exceed an int, and such a value is stored as a long long
        // instead.
        if (amount <= 2147483647LL) {
            resources->set(key, static_cast<int>(amount));
        } else {
            resources->set(key, amount);
        }
    }
    if (record) record->set("resources", resources);
    resources->release();
    const long long honor = stream_.getLong(32, true);
    const long long baseId = stream_.getLong(32, true);
    const long long userId = stream_.getLong(32, true);
    const int level = stream_.getInteger(7, true);
    const int baseCenter = stream_.getInteger(5, true);
    const int flag = stream_.getInteger(8, true);
    const std::string name = stream_.getString();
    const std::string unionName = stream_.getString();
    const bool ai = stream_.getBit();
    if (!record) return;
    // Ids and amounts are read as ints where they fit: the base and attack records read
    // them so.
    const auto number = [record](const char* key, long long value) {
        if (value <= 2147483647LL) {
            record->set(key, static_cast<int>(value));
        } else {
            record->set(key, value);
        }
    };
    number("honor", honor);
    number("baseid", baseId);
    number("userid", userId);
    record->set("level", level);
    record->set("basecenter_level", baseCenter);
    record->set("flag", flag);
    record->set("name", name);
    record->set("unionname", unionName);
    record->set("ai", ai);
}

bool QVReplayManager::framesRead(int total, int32_t end, std::vector<int>& deploys) {
    // Every announced frame is read once, inside the stream's end, before the stream is
    // taken: a stream cut short is refused whole rather than stop in the middle of its
    // battle. The same look gathers the squads the battle deployed itself, later. The
    // cursor goes back to the first frame.
    const int32_t first = stream_.current();
    deploys.clear();
    bool read = true;
    for (int i = 0; i < total && read; ++i) {
        const bool wide = stream_.getBit();
        stream_.getInteger(wide ? 14 : 8, true);
        read = readAction() && !stream_.failed() && stream_.current() <= end;
        // Container 0 is not gathered, so the list holds just the deployments that name a squad.
        if (read && pendingAction_ == kActionDeploy && pendingValue_ > 0) deploys.push_back(pendingValue_);
    }
    // The last frame looked at would otherwise leave its input pending for the replay's start.
    clearPendingRead();
    // current() counts from the start of the stream and moveCursor from the payload, hence the
    // subtraction.
    stream_.moveCursor(first - QVBitPacker::HEADER_BITS);
    return read;
}

// Loads a replay from base64, or, with an empty text, the stream that is already held. The two
// records are filled only after the header and every frame have been read, so a refused replay
// leaves them untouched. A refusal also empties the stream and sets the frame totals to 0. Either
// record may be null.
bool QVReplayManager::parseData(const std::string& text, QVData* defender, QVData* attacker) {
    if (!QVABTest::shared()->replay) return false;
    size_t byteCount = 0;
    if (!text.empty()) {
        std::string bytes;
        if (!decodeBase64(text, bytes)) {
            platform::log("QVReplayManager: the replay is not base64");
            stream_.clear();
            totalFrames_ = playedFrames_ = 0;
            return false;
        }
        stream_.init(bytes);
        byteCount = bytes.size();
    }
    // A stream whose declared end lies beyond its bytes is cut short: refuse it whole
    // rather than play a battle that stops in the middle.
    const int32_t end = stream_.size();
    // The smallest stream has the size header and the 160 fixed payload bits.
    bool whole = end >= QVBitPacker::HEADER_BITS + kPayloadUnits && !stream_.failed();
    if (!text.empty()) whole = whole && static_cast<int64_t>(end) <= static_cast<int64_t>(byteCount) * 8;
    QVData* defenderOut = new QVData(QVData::DATA_TYPE_OBJECT);
    QVData* attackerOut = new QVData(QVData::DATA_TYPE_OBJECT);
    // Passes over the six version bytes, which are not compared here.
    stream_.moveCursor(48);
    const int total = stream_.getInteger(16, true);
    const int seconds = stream_.getInteger(16, true);
    const int64_t start = stream_.getLong(48, true);
    // The seed goes to the battle's generator as the 32-bit value it was taken from.
    attackerOut->set("rand_seed", static_cast<int>(static_cast<uint32_t>(stream_.getLong(32, true))));
    QVData* buildings = new QVData(QVData::DATA_TYPE_ARRAY);
    QVData* heroes = new QVData(QVData::DATA_TYPE_ARRAY);
    QVData* monsters = new QVData(QVData::DATA_TYPE_ARRAY);
    const int count = stream_.getInteger(10, true);
    entityCount_ = count;
    bool known = true;
    for (int i = 0; i < count && !stream_.failed(); ++i) {
        const int kind = stream_.getInteger(2, true);
        QVData* entity = new QVData(QVData::DATA_TYPE_OBJECT);
        // This is the recording index and becomes the entity's id in the replay, which is what
        // lets recorded targets be found by number.
        entity->set("id", stream_.getInteger(10, true));
        if (kind == 0) {
            entity->set("x", stream_.getInteger(12, false));
            entity->set("y", stream_.getInteger(12, false));
            const int type = getTypeByIndex(stream_.getInteger(7, true), MAPPING_BUILDING);
            entity->set("t", type);
            entity->set("l", stream_.getInteger(5, true));
            entity->set("cB", stream_.getBit() ? 1 : 0);
            entity->set("cU", stream_.getBit() ? 1 : 0);
            // The same types as in startRecord, tested on the type read back, as the writer does
            // too.
            if (type == 1 || type == 2) {
                entity->set("pr", stream_.getBit());
                entity->set("st", static_cast<long long>(stream_.getLong(32, true)));
            }
            if (type == 56 && stream_.getBit()) entity->set("rCP", 1);
            buildings->add(entity);
        } else if (kind == 1 || kind == 2) {
            entity->set("t", getTypeByIndex(stream_.getInteger(7, true), MAPPING_UNIT));
            entity->set("c", stream_.getInteger(4, true));
            if (kind == 1) {
                entity->set("q", stream_.getInteger(3, true));
                entity->set("l", stream_.getInteger(8, true));
                entity->set("sexp", static_cast<long long>(stream_.getLong(32, true)));
                heroes->add(entity);
            } else {
                monsters->add(entity);
            }
        } else {
            // Two bits can also hold 3, a kind that is not written. Its fields have no known
            // width, so nothing after it can be read.
            known = false;
        }
        entity->release();
        if (!known) break;
    }
    defenderOut->set("buildingdata", buildings);
    attackerOut->set("heroes", heroes);
    attackerOut->set("monsters", monsters);
    buildings->release();
    heroes->release();
    monsters->release();
    readSide(defenderOut);
    readSide(attackerOut);
    // The reads above run on without stopping to test for errors; this gathers the outcome of all
    // of them.
    const bool ok = whole && known && !stream_.failed() && stream_.current() <= end;
    std::vector<int> deploys;
    if (ok && !framesRead(total, end, deploys)) {
        defenderOut->release();
        attackerOut->release();
        platform::log("QVReplayManager: the replay is shorter than its %d frames", total);
        stream_.clear();
        totalFrames_ = playedFrames_ = 0;
        return false;
    }
    if (!ok) {
        defenderOut->release();
        attackerOut->release();
        platform::log("QVReplayManager: the replay is shorter than its header");
        stream_.clear();
        totalFrames_ = playedFrames_ = 0;
        return false;
    }
    // Copies key by key in sorted order, so that the order does not depend on how getKeys lists
    // them. Keys the caller's record already has and the replay lacks are kept.
    const auto copy = [](QVData* from, QVData* to) {
        if (!to) return;
        std::vector<std::string> keys;
        from->getKeys(keys);
        std::sort(keys.begin(), keys.end());
        for (const std::string& key : keys) to->set(key.c_str(), from->getItem(key.c_str()));
    };
    copy(defenderOut, defender);
    copy(attackerOut, attacker);
    defenderOut->release();
    attackerOut->release();
    // The playback state is set last, after the point where a replay can still be refused;
    // setReplaying has to follow to reset the tick and the second counter.
    totalFrames_ = total;
    replayDuration_ = static_cast<float>(seconds);
    lateDeploys_ = std::move(deploys);
    replayClock_ = start;
    playedFrames_ = 0;
    return true;
}

} // namespace Quarvel
