// The attack session: whether a view or an attack may begin, the neighbour check, the
// battle timer, the lost units and the end of a battle.
#include <gtest/gtest.h>

#include "Game/QVModeBuild.h"
#include "Game/QVTick.h"
#include "Model/QVAcademy.h"
#include "Model/QVUnionModel.h"
#include "support/fixtures/QVAttackFixture.h"

namespace {

using QVAttackTest = QVAttackFixture;

TEST_F(QVAttackTest, StartRecordsAPlayersBaseAndTakesTheAllianceTime) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    target(R"({"id": 10, "u": 9, "bt": 1})");
    attack()->start();
    EXPECT_TRUE(QVReplayManager::shared()->isRecording());
    EXPECT_EQ(300, attack()->getRemaining());

    QVReplayManager::shared()->setRecording(false);
    target(R"({"id": 10, "u": 9, "bt": 3})");
    QVUnionModel::shared()->setLastUnionBattleTime(200);
    attack()->start();
    EXPECT_FALSE(QVReplayManager::shared()->isRecording());
    EXPECT_EQ(160, attack()->getRemaining()) << "the alliance's time less the countdown";
}

// The end's save carries the result; the server closes the battle and nothing more of it
// is sent.
TEST_F(QVAttackTest, TheEndSavesTheResultAndTheServerClosesTheBattle) {
    viewOtherBase();
    armyInGroup(1);
    seconds(10);
    ASSERT_TRUE(attack()->attackViewBase(false));
    ASSERT_TRUE(waitForAnswer());
    seconds(3);
    const int before = baseSaveCount();
    QVModeAttack::shared()->end();
    seconds(3);
    QVData* saves = baseSaves();
    ASSERT_EQ(before + 1, saves->count());
    QVData* last = saves->getItem(saves->count() - 1);
    EXPECT_STREQ("attack", last->getString("type"));
    EXPECT_STREQ("1", last->getString("over"));
    EXPECT_EQ(nullptr, last->getItem("win")) << "the base centre stands";
    EXPECT_STREQ("7", last->getString("attackeruserid"));
    EXPECT_STREQ("8", last->getString("attackerbaseid"));
    EXPECT_STREQ("1", last->getString("bt"));
    saves->release();
    EXPECT_TRUE(attack()->isOver());
    QVData* record = stored();
    ASSERT_NE(nullptr, record);
    QVData* nine = QVJson::decode(server_.storedBase(9).c_str());
    QVData* attacks = nine->getItem("base")->getItem("attacks");
    ASSERT_NE(nullptr, attacks);
    EXPECT_STREQ("1", attacks->getItem(attacks->count() - 1)->getString("over"));
    nine->release();
    record->release();

    QVGameWorld::shared()->save(true);
    seconds(3);
    EXPECT_EQ(before + 1, baseSaveCount()) << "a closed battle sends nothing more";
    RTSUnitManager::shared()->clear();
}

// A recording is a function of its battle alone. The army's research goes into the battle
// and into its recording; the replay's army has the recorded research, whatever the base
// shown before it held; and a battle after the replay writes the same research as before.
// (The research was lost as the world was emptied for the attacked base, and a replay
// mixed the recorded research into the table of the base shown before it.)
TEST_F(QVAttackTest, TheRecordedResearchIsTheBattlesWhateverCameBefore) {
    const auto load = [](int mode, const char* json) {
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);
        QVModeManager::shared()->setLoadingMode(mode);
        QVData* answer = QVJson::decode(json);
        QVModeBuild::shared()->IQVMode::onBaseLoaded(answer);
        answer->release();
    };
    const char* home = R"({"code": 0, "baseid": 8, "userid": 7, "name": "Seven", "academy": {"302": {"l": 3}},
        "buildingdata": [{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}]})";
    const char* defended = R"({"code": 0, "baseid": 10, "userid": 9, "name": "Nine", "academy": {"303": {"l": 2}},
        "buildingdata": [{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}]})";
    QVReplayManager::shared()->initialize();   // the recording's research tables
    std::vector<std::vector<int>> researched;
    std::vector<std::string> streams;
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE("battle " + std::to_string(battle));
        load(GAME_MODE_BUILD, home);
        load(GAME_MODE_ATTACK, defended);
        EXPECT_EQ(3, QVAcademy::shared()->getLevel(302, true)) << "the army's research goes into the battle";
        EXPECT_EQ(0, QVAcademy::shared()->getLevel(303, true)) << "the defender's does not";
        REPLAY_HEADER header;
        QVReplayManager::gatherHeader(header);
        researched.push_back(header.sides[1].academy);
        // The battle recorded (at the same time of the clock both times), and after the
        // first its replay played.
        target(R"({"id": 10, "u": 9, "l": 5, "bt": 1})");
        attack()->start();
        ASSERT_TRUE(QVReplayManager::shared()->isRecording());
        for (int frame = 0; frame < 5; ++frame) QVTick::shared()->advanceTime(0.025f);
        QVReplayManager::shared()->endRecord();
        QVTick::shared()->advanceTime(0.025f);
        std::string stream;
        QVReplayManager::shared()->writeStream(stream);
        streams.push_back(stream);
        if (battle == 2) break;
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_REPLAY);
        QVModeReplay::shared()->start(stream);
        ASSERT_TRUE(QVReplayManager::shared()->isReplaying());
        EXPECT_EQ(3, QVAcademy::shared()->getLevel(302, true)) << "the replay's army has the recorded research";
        EXPECT_EQ(0, QVAcademy::shared()->getLevel(303, true));
        QVReplayManager::shared()->setReplaying(false);
    }
    EXPECT_EQ(researched[0], researched[1]) << "the battle after the replay writes the same research";
    EXPECT_EQ(streams[0], streams[1]) << "and the same recording, byte for byte";
    RTSUnitManager::shared()->clear();
}

} // namespace
