#include <gtest/gtest.h>

#include <string>

#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeAttack.h"
#include "Game/QVModeManager.h"
#include "Game/QVModeReplay.h"
#include "Game/QVReplayManager.h"
#include "Game/QVTick.h"
#include "support/ModeWorld.h"

namespace {

using namespace Quarvel;
using testsupport::ModeWorldTest;

// Player 9's base 10, another player's base in the store.
const char* kOtherBase = R"({"userid": 9, "base": {"baseid": 10, "name": "Nine", "level": 5,
    "buildingdata": [{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}, {"id": 2, "t": 52, "l": 1, "x": 20, "y": 12}]}})";

class QVReplayRecordingTest : public ModeWorldTest {
protected:
    void SetUp() override {
        ModeWorldTest::SetUp();
        QVReplayManager::shared()->initialize();
    }
    void TearDown() override {
        RTSUnitManager::shared()->clear();
        ModeWorldTest::TearDown();
    }
    static QVReplayManager* replays() { return QVReplayManager::shared(); }

    // Player 9's base attacked straight from its view, a rifleman of the attacker on the field.
    void attackOtherBase() {
        // Player 7 leaves home with metal for the attack's cost.
        seedOwnBase(R"({"resources": {"r1": 1000}})");
        loadOwnBase();
        ASSERT_TRUE(server_.seedBase(kOtherBase));
        attackTarget(R"({"id": 10, "u": 9, "l": 5, "bt": 1, "rr1": 300})");
        QVModeManager::shared()->switchTo(GAME_MODE_VIEW, 9, 10);
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_EQ(1000, QVGameWorld::shared()->getResource(0));
        QVData* unit = QVJson::decode(R"({"id": 101, "t": "302", "x": 600, "y": 600, "c": 1})");
        ASSERT_NE(nullptr, RTSUnitFactory::shared()->create(RTSGame::shared()->getAttackPlayer(), unit, true, 0, 0));
        unit->release();
        RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getAttackPlayer());
        ASSERT_TRUE(QVAttack::shared()->attackViewBase(false));
        ASSERT_TRUE(waitForAnswer());
    }
    // Frames of 20 ms through the frame loop for a second, then a save queued.
    void battleSecond() {
        for (int frame = 0; frame < 50; ++frame) QVTick::shared()->advanceTime(0.02f);
        // The once-a-second step sent what was queued: its answer, then the next save.
        waitForAnswer();
        QVGameWorld::shared()->save(true);
    }
    // The "replay" objects of the attack saves the server received, in order; owned.
    QVData* replayPieces() {
        QVData* saves = baseSaves();
        QVData* pieces = new QVData(QVData::DATA_TYPE_ARRAY);
        for (int i = 0; i < saves->count(); ++i) {
            const char* text = saves->getItem(i)->getString("replay");
            if (!text || !*text) continue;
            QVData* piece = QVJson::decode(text);
            pieces->add(piece);
            piece->release();
        }
        saves->release();
        return pieces;
    }
    // The standard base64 of the whole local stream.
    static std::string localStream() {
        std::string bytes;
        replays()->writeStream(bytes);
        return QVModeReplay::encodeBase64(bytes);
    }
};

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
    QVModeAttack::shared()->end();
    ASSERT_TRUE(tickAndAnswer());
    QVTick::shared()->advanceTime(0.02f);
    EXPECT_FALSE(replays()->isRecording()) << "the frame after the end writes nothing";
    EXPECT_EQ(150, replays()->getRecordedFrames());

    QVData* pieces = replayPieces();
    ASSERT_GE(pieces->count(), 2);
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
