#include "Engine/Unit/RTSUnitGrid.h"

#include <gtest/gtest.h>

#include "Engine/Unit/RTSUnitManager.h"
#include "support/CrowdedBattle.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using testsupport::CrowdedBattle;
using testsupport::HeadlessBattle;

namespace {

class RTSUnitGridTest : public testsupport::PlatformTest {
protected:
    // Every frame's hash of a crowded battle of 200 soldiers against the 80 buildings.
    static std::vector<uint64_t> play(int seed, bool indexed) {
        HeadlessBattle battle(seed, 200 / HeadlessBattle::kGroups, 80);
        battle.setUp();
        RTSUnitManager::shared()->setSpatialIndex(indexed);
        CrowdedBattle crowded;
        // A shorter battle than the benchmark's: the same steps, closer together.
        crowded.orderFrame = 200;
        crowded.stanceFrame = 350;
        crowded.centreFrame = 600;
        crowded.skillFrame = 700;
        crowded.frames = 900;
        const CrowdedBattle::Played played = crowded.play(battle, true, true, false);
        battle.tearDown();
        return played.hashes;
    }
};

// The searches answered from the spatial index find what the walk over the whole unit list
// finds: the same targets and attack positions in the same order, so the same battle.
TEST_F(RTSUnitGridTest, BattlesWithTheIndexAreTheBattlesOfTheListWalkFrameForFrame) {
    for (int k = 0; k < 20; ++k) {
        const int seed = 1000 + 7919 * k;
        const std::vector<uint64_t> walked = play(seed, false);
        const std::vector<uint64_t> indexed = play(seed, true);
        ASSERT_GT(walked.size(), 200u) << "seed " << seed << ": the battle lasts past the attack order";
        ASSERT_EQ(walked.size(), indexed.size()) << "seed " << seed;
        for (size_t frame = 0; frame < walked.size(); ++frame) {
            ASSERT_EQ(walked[frame], indexed[frame]) << "seed " << seed << ": the battles part in frame " << frame + 1;
        }
    }
}

} // namespace
