/*
 * Takes one attack from its first frame to the battle log and back. The recorder's stream leaves
 * in pieces with the saves, the server joins them, and the replay command must return exactly the
 * text held locally. That text is then parsed again, so recorder, saves, server and parser are
 * checked against each other in one pass.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVReplayRecordingFixture.h"

namespace {

// An attack on a player's base records from its start; its saves carry the pieces, which
// the server joins into the stream that battle_log/replay hands out bit for bit.
TEST_F(QVReplayRecordingTest, AnAttackIsRecordedAndItsSavesJoinIntoTheWholeStream) {
    attackOtherBase();
    ASSERT_EQ(GAME_MODE_ATTACK, QVModeManager::shared()->getCurrentModeName());
    ASSERT_TRUE(replays()->isRecording());

    battleSecond();
    RTSUnitManager::shared()->setSelect(true, 0);
    RTSUnitManager::shared()->order(platform::Vec2(640.7f, -700.2f));
    battleSecond();
    battleSecond();
    waitForAnswer();
    // The piece with the final frame count is expected on the server, so the exchange that follows
    // the end has to be answered before the pieces are read.
    QVModeAttack::shared()->end();
    ASSERT_TRUE(tickAndAnswer());
    QVTick::shared()->advanceTime(0.02f);
    EXPECT_FALSE(replays()->isRecording()) << "the frame after the end writes nothing";
    // This count has to come back twice more: as "f" of the last piece and as the total parseData
    // reads from the stream.
    EXPECT_EQ(150, replays()->getRecordedFrames());

    QVData* pieces = replayPieces();
    ASSERT_GE(pieces->count(), 2);
    // "s" is a running position, not a piece's own length: it must grow from piece to piece and
    // end at the local stream's current position. Starting at 0 also rules out an empty first
    // piece.
    int previous = 0;
    for (int i = 0; i < pieces->count(); ++i) {
        QVData* piece = pieces->getItem(i);
        EXPECT_GT(piece->getInteger("s"), previous) << "piece " << i;
        previous = piece->getInteger("s");
    }
    QVData* last = pieces->getItem(pieces->count() - 1);
    EXPECT_EQ(replays()->getStream().current(), last->getInteger("s"));
    EXPECT_EQ(150, last->getInteger("f"));
    EXPECT_EQ(3, last->getInteger("r"));
    pieces->release();

    QVData* battles = QVJson::decode(server_.battles().c_str());
    ASSERT_NE(nullptr, battles);
    ASSERT_EQ(1, battles->count());
    EXPECT_EQ(1, battles->getItem(0)->getInteger("id"));
    EXPECT_EQ(9, battles->getItem(0)->getInteger("defender"));
    battles->release();

    const std::string local = localStream();
    send("battle_log", "replay", R"({"id": 1, "defenderuserid": 9})");
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_NE(nullptr, recorder_->last());
    EXPECT_EQ(0, recorder_->last()->getInteger("code"));
    EXPECT_EQ(local, recorder_->last()->getString("d"));

    // What the stream's header says of the battle reads back.
    QVData* defender = new QVData(QVData::DATA_TYPE_OBJECT);
    QVData* attacker = new QVData(QVData::DATA_TYPE_OBJECT);
    ASSERT_TRUE(replays()->parseData(local, defender, attacker));
    EXPECT_EQ(150, replays()->getTotalFrames());
    EXPECT_EQ(2, defender->getItem("buildingdata")->count());
    EXPECT_STREQ("Nine", defender->getString("name"));
    EXPECT_EQ(9, defender->getInteger("userid"));
    EXPECT_EQ(300, defender->getItem("resources")->getInteger("r1"));
    EXPECT_EQ(7, attacker->getInteger("userid"));
    EXPECT_EQ(1, attacker->getItem("monsters")->count()) << "the rifleman";
    defender->release();
    attacker->release();
}

} // namespace
