/*
 * Records battle log lines through the shared log manager and compares the result, either in
 * memory or as the file that the end of a recording writes. Starting a recording drops the lines
 * held so far and empties the file; ending it writes the lines between two braces. Lines can also
 * be recorded and read back without a start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVLocalFile.h"
#include "Engine/QVDebugLogManager.h"
#include "Platform/Files/FileUtils.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

class QVDebugLogManagerTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Both objects are shared by the whole process, so they are purged before and after a
        // test; lines kept by one test would otherwise turn up in the next.
        QVDebugLogManager::purge();
        QVLocalFile::purge();
    }
    void TearDown() override {
        QVDebugLogManager::purge();
        QVLocalFile::purge();
        PlatformTest::TearDown();
    }
    // The file's text, or "(missing)".
    std::string logFile() {
        // The flag tells an empty file from an absent one, which the first test needs to see that
        // the start really writes a file.
        bool ok = false;
        const std::vector<uint8_t> bytes = platform::FileUtils::shared().getDataFromFile(writablePath() + "debuglog", &ok);
        return ok ? std::string(bytes.begin(), bytes.end()) : "(missing)";
    }
};

TEST_F(QVDebugLogManagerTest, ABattleWithoutLinesLeavesTheTwoBraces) {
    QVDebugLogManager* log = QVDebugLogManager::shared();
    log->recordLines("from an earlier battle");
    log->startRecord();
    EXPECT_EQ("", logFile()) << "the start writes an empty file";
    EXPECT_TRUE(log->getLines().empty());
    log->endRecord();
    EXPECT_EQ("{}", logFile());
}

TEST_F(QVDebugLogManagerTest, LinesOfUnitValuesAreJoinedBetweenBraces) {
    QVDebugLogManager* log = QVDebugLogManager::shared();
    log->startRecord();
    log->recordInfo(DEBUGLOG_TYPE_BEFORE, "302", 41, 12.5f, 0, 80, 0, 100, 0, 1.5f, 2, false);
    log->recordLines("hit");
    log->recordInfo(DEBUGLOG_TYPE_AFTER, "302", 41, 12.5f, 0, 60, 3, 100, 0, 1.5f, 2, true);
    log->endRecord();
    // A unit entry ends in a comma of its own and the newline stands only between lines, so the
    // last entry is followed directly by the closing brace. The literals are split after \x9A
    // because a hex escape would swallow the digit that follows.
    EXPECT_EQ("{{before:  type:302, id:41, attackPower:12.500000, attackPowerAdd:0.000000, hp:80, defendAdd:0, "
              "maxHp:100, hudun:0, speed\xEF\xBC\x9A" "1.500000, maxSpeed\xEF\xBC\x9A" "2.000000, IsInvincible:false},\n"
              "hit\n"
              "{after:  type:302, id:41, attackPower:12.500000, attackPowerAdd:0.000000, hp:60, defendAdd:3, "
              "maxHp:100, hudun:0, speed\xEF\xBC\x9A" "1.500000, maxSpeed\xEF\xBC\x9A" "2.000000, IsInvincible:true},}",
              logFile());
}

TEST_F(QVDebugLogManagerTest, AUnitGivesItsModelsId) {
    IRTSUnit unit;
    IRTSUnitModel* model = new IRTSUnitModel();
    model->setId(9);
    unit.setModel(model);
    QVDebugLogManager* log = QVDebugLogManager::shared();
    log->recordInfo(DEBUGLOG_TYPE_AFTER, &unit, 1, 0, 5, 0, 10, 0, 0, 0, false);
    // The cast picks the overload that takes a unit; a null unit is logged with id 0.
    log->recordInfo(DEBUGLOG_TYPE_BEFORE, static_cast<IRTSUnit*>(nullptr), 1, 0, 5, 0, 10, 0, 0, 0, false);
    ASSERT_EQ(2u, log->getLines().size());
    EXPECT_EQ(0u, log->getLines()[0].find("{after:  type:, id:9, attackPower:1.000000,"));
    EXPECT_EQ(0u, log->getLines()[1].find("{before:  type:, id:0,"));
    log->clear();
    EXPECT_TRUE(log->getLines().empty());
}

} // namespace
