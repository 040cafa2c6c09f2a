/*
 * Gathers levels in memory while the build mode is on and turns them into achievement progress for
 * the games service. The record methods fill the kept levels, and the batch reports scale them,
 * hand them on and set them back to 0. Each achievement report ends in reportAchievement, which
 * compares the progress with the total stored under the achievement's key and sends only the
 * difference. The leaderboard score takes its own path, with no stored total.
 */
#include "Game/QVGameCenterModel.h"

#include <algorithm>
#include <cstdlib>

#include "Foundation/QVDevice.h"
#include "Foundation/QVStorage.h"
#include "Game/QVModeManager.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {

QVGameCenterModel* instance = nullptr;

// The position in this list is also the index into kFreshUnitLevels, unitLevels_ and
// kUnitAchievements, so a change of order or length has to be made in all four.
const int kUnitTypes[5] = {302, 303, 304, 310, 314};
// The first two types start at 1, so a unit report can send progress 1 for them before any level
// was recorded.
const int kFreshUnitLevels[5] = {1, 1, 0, 0, 0};
constexpr int kFirstGeneralType = 6009;
constexpr int kLastGeneralType = 6500;

// The games service's identifiers are issued for the game: settings of the application's
// manifest, named here.
constexpr const char* kLeaderboardSetting = "GAMES_LEADERBOARD_LEVEL";

// The achievement of each store and of each achievement unit, in the order of the kept
// levels. Plain names rather than a local array of member-function pointers: GCC 12's
// bounds checking miscompiles the indexing of such an array and the loop crashes.
struct Achievement {
    const char* key;                 // the stored progress already reported
    const char* identifierSetting;   // the manifest setting naming it for the games service
};
// Same order as the arguments of recordStorageLevel: metal, oil, uranium. The keys equal those of
// the single report methods below, so both routes count against one stored total.
const Achievement kStorageAchievements[3] = {
    {"reportMetalGearAchievement", "GAMES_ACHIEVEMENT_METAL_GEAR"},
    {"reportBigOilAchievement", "GAMES_ACHIEVEMENT_BIG_OIL"},
    {"reportFalloutAchievement", "GAMES_ACHIEVEMENT_FALLOUT"},
};
const Achievement kUnitAchievements[5] = {
    {"reportChargeAchievement", "GAMES_ACHIEVEMENT_CHARGE"},
    {"reportLockLoadAchievement", "GAMES_ACHIEVEMENT_LOCK_LOAD"},
    {"reportJarHeadAchievement", "GAMES_ACHIEVEMENT_JAR_HEAD"},
    {"reportPioneerAchievement", "GAMES_ACHIEVEMENT_PIONEER"},
    {"reportPantherAchievement", "GAMES_ACHIEVEMENT_PANTHER"},
};

} // namespace

QVGameCenterModel* QVGameCenterModel::shared() {
    if (!instance) instance = new QVGameCenterModel();
    return instance;
}

void QVGameCenterModel::purge() {
    if (!instance) return;
    // Gives up the singleton's reference; the pointer is then nulled so that the next shared()
    // makes a new instance.
    instance->release();
    instance = nullptr;
}

QVGameCenterModel::QVGameCenterModel() {
    clear();
}

// Resets only the levels in memory. The reported totals in QVStorage stay, so progress already
// sent is not sent again after a clear.
void QVGameCenterModel::clear() {
    std::fill(std::begin(storageLevels_), std::end(storageLevels_), 0);
    std::copy(std::begin(kFreshUnitLevels), std::end(kFreshUnitLevels), unitLevels_);
    generalLevel_ = 0;
}

bool QVGameCenterModel::inBuildMode() {
    return QVModeManager::shared()->isBuildMode();
}

// Points into unitLevels_ so the caller can write the level in place; null for a type outside
// kUnitTypes, which recordUnitLevel then ignores.
int* QVGameCenterModel::unitLevelOf(int unitType) {
    for (int i = 0; i < 5; ++i) {
        if (kUnitTypes[i] == unitType) return &unitLevels_[i];
    }
    return nullptr;
}

int QVGameCenterModel::getStorageLevel(int index) const {
    return index >= 0 && index < 3 ? storageLevels_[index] : 0;
}

int QVGameCenterModel::getUnitLevel(int unitType) const {
    for (int i = 0; i < 5; ++i) {
        if (kUnitTypes[i] == unitType) return unitLevels_[i];
    }
    return 0;
}

void QVGameCenterModel::recordStorageLevel(int metal, int oil, int uranium) {
    if (!inBuildMode()) return;
    const int levels[3] = {metal, oil, uranium};
    for (int i = 0; i < 3; ++i) storageLevels_[i] = std::max(storageLevels_[i], levels[i]);
}

void QVGameCenterModel::recordUnitLevel(int unitType, int level) {
    if (!inBuildMode()) return;
    // The latest level replaces the kept one, even when it is lower, unlike the maximum kept for
    // stores and generals.
    if (int* kept = unitLevelOf(unitType)) *kept = level;
}

void QVGameCenterModel::recordGeneralLevel(int heroType, int level) {
    if (!inBuildMode()) return;
    // Both ends of the range count as generals; other hero types leave the level unchanged.
    if (heroType < kFirstGeneralType || heroType > kLastGeneralType) return;
    generalLevel_ = std::max(generalLevel_, level);
}

int QVGameCenterModel::tenPercentProgress(int level) {
    return std::min(level, 10);
}

int QVGameCenterModel::twentyPercentProgress(int level) {
    // Level 3 gives 6, and level 5 or more gives 10. Testing the level first also keeps a huge
    // level from overflowing in the multiplication.
    return level >= 5 ? 10 : level * 2;
}

void QVGameCenterModel::reportResourceStorageAchievement() {
    if (!inBuildMode()) return;
    for (int i = 0; i < 3; ++i) {
        // 0 means nothing was recorded since the last report.
        if (storageLevels_[i] <= 0) continue;
        reportAchievement(kStorageAchievements[i].key, kStorageAchievements[i].identifierSetting,
                          twentyPercentProgress(storageLevels_[i]));
        // Cleared even if no identifier was found. The stored total is unchanged in that case, so
        // recording the level again retries the whole increase.
        storageLevels_[i] = 0;
    }
}

void QVGameCenterModel::reportUnitTechnologyAchievement() {
    if (!inBuildMode()) return;
    for (int i = 0; i < 5; ++i) {
        if (unitLevels_[i] <= 0) continue;
        reportAchievement(kUnitAchievements[i].key, kUnitAchievements[i].identifierSetting,
                          tenPercentProgress(unitLevels_[i]));
        unitLevels_[i] = 0;
    }
}

void QVGameCenterModel::reportHeroAchievement() {
    if (!inBuildMode() || generalLevel_ <= 0) return;
    reportGeneralAchievement(generalLevel_);
    generalLevel_ = 0;
}

void QVGameCenterModel::reportCmmandConquerAchievement(int baseCenterLevel) {
    // The key's spelling is part of the saved data: under another spelling the earlier total would
    // not be found and the progress would count from the start again.
    reportAchievement("reportCmmandConquerAchievement", "GAMES_ACHIEVEMENT_COMMAND_CONQUER",
                      tenPercentProgress(baseCenterLevel));
}

void QVGameCenterModel::reportMetalGearAchievement(int progress) {
    reportAchievement("reportMetalGearAchievement", "GAMES_ACHIEVEMENT_METAL_GEAR", progress);
}

void QVGameCenterModel::reportBigOilAchievement(int progress) {
    reportAchievement("reportBigOilAchievement", "GAMES_ACHIEVEMENT_BIG_OIL", progress);
}

void QVGameCenterModel::reportFalloutAchievement(int progress) {
    reportAchievement("reportFalloutAchievement", "GAMES_ACHIEVEMENT_FALLOUT", progress);
}

void QVGameCenterModel::reportChargeAchievement(int progress) {
    reportAchievement("reportChargeAchievement", "GAMES_ACHIEVEMENT_CHARGE", progress);
}

void QVGameCenterModel::reportLockLoadAchievement(int progress) {
    reportAchievement("reportLockLoadAchievement", "GAMES_ACHIEVEMENT_LOCK_LOAD", progress);
}

void QVGameCenterModel::reportJarHeadAchievement(int progress) {
    reportAchievement("reportJarHeadAchievement", "GAMES_ACHIEVEMENT_JAR_HEAD", progress);
}

void QVGameCenterModel::reportPioneerAchievement(int progress) {
    reportAchievement("reportPioneerAchievement", "GAMES_ACHIEVEMENT_PIONEER", progress);
}

void QVGameCenterModel::reportPantherAchievement(int progress) {
    reportAchievement("reportPantherAchievement", "GAMES_ACHIEVEMENT_PANTHER", progress);
}

void QVGameCenterModel::reportGeneralAchievement(int progress) {
    reportAchievement("reportGeneralAchievement", "GAMES_ACHIEVEMENT_GENERAL", progress);
}

void QVGameCenterModel::reportLevelScore(int level) {
    const std::string leaderboard = QVDevice::getMetaData(kLeaderboardSetting);
    // Without a leaderboard identifier no score is sent.
    if (leaderboard.empty()) return;
    QVDevice::invoke(ACTION_SUBMIT_SCORE, leaderboard.c_str(), std::to_string(level).c_str());
}

void QVGameCenterModel::reportAchievement(const char* key, const char* identifierSetting, int progress) {
    QVStorage* storage = QVStorage::shared();
    // A missing or non-numeric value reads as 0, so the first report sends the full progress.
    const int reported = std::atoi(storage->getValue(key).c_str());
    if (progress <= reported) return;
    const std::string identifier = QVDevice::getMetaData(identifierSetting);
    if (identifier.empty()) {
        // Kept for a build that names the achievement: nothing is counted as reported.
        platform::log("(QVGameCenterModel) no identifier for %s", key);
        return;
    }
    // The service gets the increase, while the storage keeps the total. With 4 stored and a
    // progress of 6, "2" is sent and "6" is stored, and a repeat with 6 stops at the comparison
    // above.
    QVDevice::invoke(ACTION_INCREMENT_ACHIEVEMENT, identifier.c_str(), std::to_string(progress - reported).c_str());
    storage->setValue(key, std::to_string(progress));
}

} // namespace Quarvel
