#include "Game/QVReplayManager.h"

#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCallLog.h"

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
}

namespace {
constexpr int kActionSelect = 3;
constexpr int kActionOrderPoint = 6;
constexpr int kActionOrderEntity = 7;
constexpr int kActionFireSkill = 8;
constexpr int kActionRetreat = 9;
}

void QVReplayManager::recordUnitSelection() {
    if (!recording_) return;
    pendingAction_ = kActionSelect;
}

void QVReplayManager::recordOrderPoint(int x, int y) {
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

void QVReplayManager::recordRetreat() {
    if (!recording_) return;
    pendingAction_ = kActionRetreat;
}

float QVReplayManager::frameStart(float dt) {
    QVCallLog::note("QVReplayManager::frameStart");
    ++frameStartCount_;
    return dt;
}

void QVReplayManager::frameEnd() {
    QVCallLog::note("QVReplayManager::frameEnd");
    ++frameEndCount_;
}

void QVReplayManager::advanceTime() {
    ++advanceCount_;
}

} // namespace Quarvel
