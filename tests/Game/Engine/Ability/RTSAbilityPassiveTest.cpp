/*
 * Checks when a unit's passive abilities fire on being attacked, and which clock their cool-down
 * follows. Each test gives abilities, hits a unit at chosen battle times and looks for the mark
 * the attack ability leaves. The mark has to be removed between hits, or an old one would pass for
 * a new one.
 */
#include <gtest/gtest.h>

#include "Game/QVReplayManager.h"
#include "Platform/Core/Clock.h"
#include "support/fixtures/RTSAbilityPassiveFixture.h"

using namespace Quarvel;
using namespace RTSConfig;

namespace {

// In a battle the game's recorder records, on its clock.
class RTSAbilityPassiveTest : public RTSAbilityPassiveFixture {
protected:
    void SetUp() override {
        RTSAbilityPassiveFixture::SetUp();
        QVReplayManager::shared()->setRecording(true);
        at(86400000);
    }
    static void at(int64_t ms) { QVReplayManager::shared()->setRecordClock(ms); }
};

TEST_F(RTSAbilityPassiveTest, ACoolDownIsSharedByAllOfAUnitsAbilitiesPerEvent) {
    struct Case {
        bool attackFirst;   // the attack ability listed before the dying one
        bool firstHit, secondHit;
    };
    // With the dying ability listed first, even the first hit leaves no mark. With the attack
    // ability first, the first hit marks and the second, 500 ms later, falls within the cool-down
    // of 1 s.
    const Case cases[] = {{false, false, false}, {true, true, false}};
    int id = 10;
    for (const Case& c : cases) {
        const Ability die{"pa_die" + std::to_string(id), RTS_UNIT_EVENT_DIE, 5, 7};
        const Ability attack{"pa_attack" + std::to_string(id), RTS_UNIT_EVENT_ATTACK, 1, 3};
        give(c.attackFirst ? std::vector<Ability>{attack, die} : std::vector<Ability>{die, attack});
        IRTSUnit* unit = soldierAt(attacker(), 0, 0, ++id);
        at(86400000);
        attacked(unit);
        EXPECT_EQ(c.firstHit, marked(unit, 3)) << "first hit, attack first " << c.attackFirst;
        unmark(unit);
        at(86400500);
        attacked(unit);
        EXPECT_EQ(c.secondHit, marked(unit, 3)) << "0.5 s later";
        // The unit is killed so that it plays no part in the next case.
        unit->getModel()->setAlive(false);
    }
}

TEST_F(RTSAbilityPassiveTest, TheCoolDownRunsOnTheBattleClockNotTheWallClock) {
    give({{"pa_attack", RTS_UNIT_EVENT_ATTACK, 1, 3}});
    IRTSUnit* unit = soldierAt(attacker(), 0, 0, 10);
    attacked(unit);
    ASSERT_TRUE(marked(unit, 3));
    unmark(unit);
    platform::Clock::advance(5);   // a slow device: the wall clock runs on, the battle does not
    attacked(unit);
    EXPECT_FALSE(marked(unit, 3));
    // Exactly 1000 ms after the first hit: the cool-down is over at its end time, not just after
    // it.
    at(86401000);
    attacked(unit);
    EXPECT_TRUE(marked(unit, 3)) << "a second of battle later";
}

} // namespace
