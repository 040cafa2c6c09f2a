#include "HashLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnit.h"
#include "Game/QVReplayManager.h"
#include "support/BattleWorld.h"
#include "support/TempFolder.h"

namespace {

using quarvel_launcher::HashLog;

class HashLogTest : public testsupport::BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        buildBattle();
        path_ = folder_.path() + "hashes.txt";
    }
    void TearDown() override {
        HashLog::reset();
        BattleWorldTest::TearDown();
    }
    bool open() {
        std::string error;
        const bool opened = HashLog::open(path_, error);
        EXPECT_EQ("", error);
        return opened;
    }
    std::vector<std::string> lines() const {
        std::ifstream in(path_);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) found.push_back(line);
        return found;
    }
    static Quarvel::IRTSUnit* rifleman() { return manager()->getUnits().front(); }
    // Three frames in which the first unit loses 10 life a frame.
    static void frames(bool recording, int count) {
        for (int i = 0; i < count; ++i) {
            HashLog::frame(recording, i);
            Quarvel::IRTSUnitModel* model = rifleman()->getModel();
            model->setLife(model->getLife() - 10);
        }
    }
    static void restoreLife(float life) { rifleman()->getModel()->setLife(life); }

    testsupport::TempFolder folder_;
    std::string path_;
};

// Each recorded and played frame is one "KIND FRAME HASH" line, written as it comes; the
// hash follows the battle's state.
TEST_F(HashLogTest, WritesOneLinePerFrameOfEachKind) {
    ASSERT_TRUE(open());
    const float life = rifleman()->getModel()->getLife();
    frames(true, 3);
    restoreLife(life);
    frames(false, 3);

    const std::vector<std::string> written = lines();
    ASSERT_EQ(6u, written.size());
    const std::vector<std::string> kinds = {"attack 0 ", "attack 1 ", "attack 2 ", "replay 0 ", "replay 1 ", "replay 2 "};
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(kinds[i], written[i].substr(0, kinds[i].size())) << written[i];
        EXPECT_EQ(kinds[i].size() + 16, written[i].size()) << written[i];
    }
    // The unit's life changed between the frames: so did the hash; the replay repeats them.
    EXPECT_NE(written[0].substr(9), written[1].substr(9));
    EXPECT_EQ(written[1].substr(9), written[4].substr(9));
    EXPECT_EQ(3u, HashLog::lastAttack().size());
    EXPECT_EQ("3 of 3 frames agree", HashLog::agreement());
}

// The agreement counts the frames that agree from the start, up to the longer of the two.
TEST_F(HashLogTest, AgreementNamesWhatIsMissingOrHowFarBothAgree) {
    EXPECT_EQ("no attack", HashLog::agreement());
    const float life = rifleman()->getModel()->getLife();
    frames(true, 4);
    EXPECT_EQ("no replay", HashLog::agreement());

    // A playback that goes astray at its third frame, and one that stops short.
    restoreLife(life);
    HashLog::frame(false, 0);
    rifleman()->getModel()->setLife(life - 10);
    HashLog::frame(false, 1);
    rifleman()->getModel()->setLife(life - 11);
    HashLog::frame(false, 2);
    HashLog::frame(false, 3);
    EXPECT_EQ("2 of 4 frames agree", HashLog::agreement());

    restoreLife(life);
    frames(false, 2);
    EXPECT_EQ("2 of 4 frames agree", HashLog::agreement());
}

// Frame 0 starts the kind anew; a frame out of turn is dropped, not written.
TEST_F(HashLogTest, FrameZeroStartsANewBattleAndGapsAreDropped) {
    ASSERT_TRUE(open());
    frames(true, 3);
    HashLog::frame(true, 7);
    EXPECT_EQ(3u, HashLog::lastAttack().size());
    frames(true, 1);
    EXPECT_EQ(1u, HashLog::lastAttack().size());
    EXPECT_EQ(4u, lines().size());
}

// The replay manager's frames reach the log once it is open, and only then.
TEST_F(HashLogTest, RecordedFramesOfTheReplayManagerReachTheLog) {
    Quarvel::QVReplayManager* replays = Quarvel::QVReplayManager::shared();
    replays->setRecording(true);
    replays->frameStart(0.025f);
    replays->frameEnd();
    EXPECT_TRUE(HashLog::lastAttack().empty());

    ASSERT_TRUE(open());
    replays->clear();
    replays->setRecording(true);
    for (int i = 0; i < 2; ++i) {
        replays->frameStart(0.025f);
        replays->frameEnd();
    }
    EXPECT_EQ(2u, HashLog::lastAttack().size());
    EXPECT_EQ(2u, lines().size());

    HashLog::close();
    replays->frameStart(0.025f);
    replays->frameEnd();
    EXPECT_EQ(2u, HashLog::lastAttack().size());
}

// A file that cannot be made is refused with its name.
TEST_F(HashLogTest, AFileThatCannotBeMadeIsRefused) {
    std::string error;
    const std::string path = folder_.path() + "no-such-folder/hashes.txt";
    EXPECT_FALSE(HashLog::open(path, error));
    EXPECT_EQ("cannot write the hash log " + path, error);
    EXPECT_FALSE(HashLog::isOpen());
}

} // namespace
