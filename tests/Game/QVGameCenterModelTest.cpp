/*
 * Checks how levels recorded in the game center model become achievement increments, sent as Java
 * invoke calls. A record call holds a level, and the matching report call turns it into progress
 * of at most 10, sends the part not yet reported and sets the level back to 0. The progress
 * already reported lives in storage, so the fixture purges storage along with the model and the
 * device; otherwise one test's total would shrink the next one's increments.
 */
#include "Game/QVGameCenterModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVDevice.h"
#include "Foundation/QVDeviceHelper.h"
#include "Foundation/QVStorage.h"
#include "Game/QVModeManager.h"
#include "Platform/Android/JavaBridge.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using platform::JavaBridge;

namespace {

// Every achievement increment sent to the games service: (identifier, increment).
std::vector<std::pair<std::string, std::string>> increments() {
    std::vector<std::pair<std::string, std::string>> sent;
    for (const platform::JavaCall& call : JavaBridge::shared().callsOf("invoke")) {
        // Other invoke calls may be recorded too, so a call counts when it has the increment code
        // and exactly three arguments: code, identifier, increment.
        if (call.arguments.size() == 3 && call.arguments[0].intValue == QVGameCenterModel::ACTION_INCREMENT_ACHIEVEMENT) {
            sent.emplace_back(call.arguments[1].stringValue, call.arguments[2].stringValue);
        }
    }
    return sent;
}

} // namespace

class QVGameCenterModelTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        JavaBridge::shared().reset();
        QVDevice::purge();
        QVDeviceHelper::purge();
        QVStorage::purge();
        QVGameCenterModel::purge();
        const char* names[] = {"METAL_GEAR", "BIG_OIL", "FALLOUT", "CHARGE", "LOCK_LOAD",
                               "JAR_HEAD", "PIONEER", "PANTHER", "GENERAL", "COMMAND_CONQUER"};
        for (const char* name : names) {
            // The identifiers differ by achievement, so an expected pair such as "ach-BIG_OIL"
            // shows which one was reported.
            JavaBridge::shared().setMetaData(std::string("GAMES_ACHIEVEMENT_") + name, std::string("ach-") + name);
        }
        // Levels are recorded in mode 1 and dropped in modes 2, 3 and 4, so without this line the
        // tests would find nothing to report.
        QVModeManager::shared()->setCurrentModeName(1);
        QVDevice::shared();
        JavaBridge::shared().clearCalls();
    }
    void TearDown() override {
        QVGameCenterModel::purge();
        QVModeManager::purge();
        QVDeviceHelper::purge();
        QVDevice::purge();
        JavaBridge::shared().reset();
        QVStorage::purge();
        PlatformTest::TearDown();
    }
    static QVGameCenterModel* model() { return QVGameCenterModel::shared(); }
};

TEST_F(QVGameCenterModelTest, AStoreLevelReportsItsProgressAndLaterOnlyTheIncrease) {
    model()->recordStorageLevel(3, 0, 0);
    model()->reportResourceStorageAchievement();
    model()->recordStorageLevel(4, 0, 0);
    model()->reportResourceStorageAchievement();
    model()->recordStorageLevel(4, 0, 0);
    model()->reportResourceStorageAchievement();   // nothing new
    // A store level counts double: level 3 gives 6, level 4 gives 8, and the second report sends 8
    // - 6 = 2. The third finds 8 - 8 = 0 and sends no call at all.
    const std::vector<std::pair<std::string, std::string>> expected = {{"ach-METAL_GEAR", "6"},
                                                                       {"ach-METAL_GEAR", "2"}};
    EXPECT_EQ(expected, increments());
    // The total is kept as text, not the last increment.
    EXPECT_EQ("8", QVStorage::shared()->getValue("reportMetalGearAchievement"));
}

TEST_F(QVGameCenterModelTest, UnitHeroAndBaseCentreLevelsReportTheirProgress) {
    model()->recordUnitLevel(302, 12);   // capped at 10
    model()->recordUnitLevel(314, 3);
    model()->recordUnitLevel(999, 5);    // no achievement
    model()->recordGeneralLevel(6009, 4);
    model()->recordGeneralLevel(6600, 9);   // not a general
    model()->reportUnitTechnologyAchievement();
    model()->reportHeroAchievement();
    model()->reportCmmandConquerAchievement(7);
    // The pairs stand in the order they were sent: units first, then the general, then the base
    // centre. The base centre's level is handed straight to its report call and needs no record
    // call before it.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ach-CHARGE", "10"}, {"ach-LOCK_LOAD", "1"}, {"ach-PANTHER", "3"}, {"ach-GENERAL", "4"},
        {"ach-COMMAND_CONQUER", "7"}};
    EXPECT_EQ(expected, increments());
    EXPECT_EQ(0, model()->getUnitLevel(302));   // reported, so reset
}

TEST_F(QVGameCenterModelTest, NothingIsRecordedOrReportedOutsideTheOwnBase) {
    for (int mode : {2, 3, 4}) {
        SCOPED_TRACE(mode);
        QVModeManager::shared()->setCurrentModeName(mode);
        model()->recordStorageLevel(5, 5, 5);
        model()->recordGeneralLevel(6010, 3);
        // The level was dropped when it was recorded, not held back until a report, so a later
        // return to mode 1 would not bring it out.
        EXPECT_EQ(0, model()->getStorageLevel(0));
        EXPECT_EQ(0, model()->getGeneralLevel());
        model()->reportUnitTechnologyAchievement();
        EXPECT_TRUE(increments().empty());
    }
    // The base centre's level counts in any mode.
    model()->reportCmmandConquerAchievement(2);
    EXPECT_EQ(1u, increments().size());
}

TEST_F(QVGameCenterModelTest, ProgressIsCappedAtTen) {
    // One function gives min(level, 10), the other min(2 * level, 10). Level 5 is where the
    // doubled one just reaches the cap, and 25 lies beyond it for both.
    const struct {
        int level;
        int ten;
        int twenty;
    } cases[] = {{0, 0, 0}, {1, 1, 2}, {4, 4, 8}, {5, 5, 10}, {10, 10, 10}, {25, 10, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.ten, QVGameCenterModel::tenPercentProgress(c.level)) << c.level;
        EXPECT_EQ(c.twenty, QVGameCenterModel::twentyPercentProgress(c.level)) << c.level;
    }
}

TEST_F(QVGameCenterModelTest, EveryStoreReportsItsOwnAchievement) {
    // The three arguments are the levels of stores 0, 1 and 2. Level 0 sends nothing, level 2
    // gives 4, and level 7 would give 14 but is cut to 10.
    model()->recordStorageLevel(0, 2, 7);
    model()->reportResourceStorageAchievement();
    const std::vector<std::pair<std::string, std::string>> expected = {{"ach-BIG_OIL", "4"}, {"ach-FALLOUT", "10"}};
    EXPECT_EQ(expected, increments());
    EXPECT_EQ(0, model()->getStorageLevel(2));   // reported, so reset
}
