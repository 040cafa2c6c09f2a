#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/ReplaySweep.h"
#include "support/TempFolder.h"

namespace {

using testsupport::ReplaySweep;

// The replay sweep in shards that ctest runs side by side: each shard plays its seeds one
// after another in one process, records each battle and replays it at 1x, 2x and 4x, and
// compares every frame's full state hash and the end result; at the end it records its
// first battle again, which must come out byte for byte and frame for frame as when it was
// the process's first (a recording is a function of its battle alone).
class QVReplaySweepTest : public testsupport::PlatformTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kShards = 8;
    static constexpr int kSeedsPerShard = 5;

    void SetUp() override {
        PlatformTest::SetUp();
        ReplaySweep::startProcess();
    }
    void TearDown() override {
        quarvel_launcher::HashLog::reset();
        testsupport::HeadlessBattle::clearBattle();
        PlatformTest::TearDown();
    }
};

TEST_P(QVReplaySweepTest, EverySeededBattleReplaysFrameForFrameAtEverySpeed) {
    const int shard = GetParam();
    std::vector<std::string> failures;
    ReplaySweep::Run first;
    std::set<int> codes;
    for (int k = 0; k < kSeedsPerShard; ++k) {
        const int seed = 1 + shard * kSeedsPerShard + k;
        ReplaySweep::Run recorded;
        const std::vector<std::string> parts = ReplaySweep::sweep(seed, &recorded);
        failures.insert(failures.end(), parts.begin(), parts.end());
        EXPECT_GT(recorded.frames, 100) << "seed " << seed;
        EXPECT_EQ(0, std::count(recorded.codes.begin(), recorded.codes.end(), -1)) << "seed " << seed << " reads whole";
        codes.insert(recorded.codes.begin(), recorded.codes.end());
        if (k == 0) first = recorded;
    }
    // The first battle of the process, recorded again after the others and their replays.
    const ReplaySweep::Run again = ReplaySweep::record(ReplaySweep::draw(1 + shard * kSeedsPerShard), false);
    EXPECT_EQ(first.stream, again.stream) << "the recording carries nothing of the battles before it";
    EXPECT_EQ(first.hashes, again.hashes) << "the battle is the same battle";
    std::string report;
    for (const std::string& line : failures) report += line + "\n";
    EXPECT_TRUE(failures.empty()) << report;
    // The shard's battles give the player's inputs of every kind but the ones a battle may
    // lack (a retreat, a deploy of a squad held back, a skill without a hero).
    for (int code : {1, 3, 4, 5, 6, 7}) EXPECT_TRUE(codes.count(code)) << "code " << code;
}

INSTANTIATE_TEST_SUITE_P(Shards, QVReplaySweepTest, ::testing::Range(0, 8));

// The sweep's battles, as drawn from their seeds, hold every kind the sweep is for: bases
// short of power and towers of all six kinds, armies with and without a hero, squads
// walking in and squads deployed later, retreats, frames of seconds and of more than the
// 16.4 s a frame record holds, and the camera moving in the battle and its replays.
TEST(QVReplaySweepPlanTest, TheSweepsBattlesHoldEveryKind) {
    int shortOfPower = 0, withoutHero = 0, walkIn = 0, heldBack = 0, retreats = 0, longFrames = 0, clamped = 0;
    int cameras = 0;
    std::set<int> towerKinds;
    for (int seed = 1; seed <= 40; ++seed) {
        const ReplaySweep::Battle b = ReplaySweep::draw(seed);
        shortOfPower += b.shortOfPower;
        withoutHero += b.army.find("\"t\": 60") == std::string::npos;
        walkIn += b.walkIn;
        heldBack += !b.heldBack.empty();
        retreats += b.retreat;
        for (float dt : b.frames) {
            longFrames += dt > 0.255f;
            clamped += dt > 16.383f;
        }
        cameras += !b.battleCamera.empty() && !b.replayCamera.empty();
        for (int kind : {52, 53, 54, 55, 58, 59}) {
            if (b.base.find("\"t\": " + std::to_string(kind) + ",") != std::string::npos) towerKinds.insert(kind);
        }
        EXPECT_GE(b.towers, 8);
        EXPECT_LE(b.towers, 20);
        for (size_t i = 1; i < b.inputs.size(); ++i) EXPECT_LT(b.inputs[i - 1].frame, b.inputs[i].frame) << "one input a frame";
    }
    EXPECT_GE(shortOfPower, 5);
    EXPECT_GE(withoutHero, 2);
    EXPECT_GE(walkIn, 5);
    EXPECT_GE(heldBack, 5);
    EXPECT_GE(retreats, 5);
    EXPECT_GE(longFrames, 10);
    EXPECT_GE(clamped, 2);
    EXPECT_EQ(40, cameras);
    EXPECT_EQ(6u, towerKinds.size());
}

} // namespace
