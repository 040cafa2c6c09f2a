#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// Reports the player's achievements and leaderboard score to the games service through
// the device layer's numbered actions. While the own base is shown it keeps the highest
// store levels, the levels of the achievement units and the highest general's level seen,
// and reports each achievement's progress as the increase over what was reported before
// (kept in the stored settings).
class QVGameCenterModel : public platform::Ref {
public:
    static constexpr int ACTION_SUBMIT_SCORE = 3000;
    static constexpr int ACTION_INCREMENT_ACHIEVEMENT = 3002;

    static QVGameCenterModel* shared();   // created on first use
    static void purge();
    void clear();   // back to the levels of a fresh start

    // --- recording, in build mode only ---
    void recordStorageLevel(int metal, int oil, int uranium);
    void recordUnitLevel(int unitType, int level);       // unit types 302, 303, 304, 310, 314
    void recordGeneralLevel(int heroType, int level);    // hero types 6009..6500

    // --- reporting, in build mode only; each resets what it reported ---
    void reportResourceStorageAchievement();
    void reportUnitTechnologyAchievement();
    void reportHeroAchievement();
    // The base centre's level, whenever the base centre is made from the base data, in any mode.
    void reportCmmandConquerAchievement(int baseCenterLevel);

    // One achievement each: sends the increase of the progress over the stored one.
    void reportMetalGearAchievement(int progress);
    void reportBigOilAchievement(int progress);
    void reportFalloutAchievement(int progress);
    void reportChargeAchievement(int progress);
    void reportLockLoadAchievement(int progress);
    void reportJarHeadAchievement(int progress);
    void reportPioneerAchievement(int progress);
    void reportPantherAchievement(int progress);
    void reportGeneralAchievement(int progress);
    // The player's level on the leaderboard.
    void reportLevelScore(int level);

    // The level capped at 10; twice the level capped at 10.
    static int tenPercentProgress(int level);
    static int twentyPercentProgress(int level);

    int getStorageLevel(int index) const;   // 0 metal, 1 oil, 2 uranium
    int getUnitLevel(int unitType) const;   // 0 for other types
    int getGeneralLevel() const { return generalLevel_; }

private:
    QVGameCenterModel();
    QVGameCenterModel(const QVGameCenterModel&) = delete;
    QVGameCenterModel& operator=(const QVGameCenterModel&) = delete;

    static bool inBuildMode();
    // Sends the increase when the progress exceeds the value stored under the key.
    static void reportAchievement(const char* key, const char* identifierSetting, int progress);
    int* unitLevelOf(int unitType);

    int storageLevels_[3];
    int unitLevels_[5];   // 302, 303, 304, 310, 314
    int generalLevel_;
};

} // namespace Quarvel
