/*
 * Gives units passive abilities, raises the events they wait for and reads from marks on the units
 * which ability ran. In a give() row the number after the event is the cooldown, followed by the
 * mark left when the condition holds, the mark left otherwise, and the threshold. Marks stay until
 * unmark(), so steps that repeat clear them first.
 */
#include <gtest/gtest.h>

#include "support/fixtures/RTSAbilityPassiveFixture.h"

using namespace Quarvel;
using namespace RTSConfig;

namespace {

// The battle stands alone: its world is the engine's own, and its clock the wall clock.
using RTSAbilityPassiveTest = RTSAbilityPassiveFixture;

// The hits follow each other at once, so a cooldown of 0.05 that counted would swallow the second
// one.
TEST_F(RTSAbilityPassiveTest, ATinyCoolDownIsNone) {
    give({{"pa_attack", RTS_UNIT_EVENT_ATTACK, 0.05f, 3}});
    IRTSUnit* unit = soldierAt(attacker(), 0, 0, 10);
    for (int hit = 0; hit < 3; ++hit) {
        attacked(unit);
        EXPECT_TRUE(marked(unit, 3)) << "hit " << hit;
        unmark(unit);
    }
}

TEST_F(RTSAbilityPassiveTest, AHitReachesTheTriggersWithoutAbilities) {
    IRTSUnit* unit = soldierAt(attacker(), 0, 0, 10);
    attacked(unit);
    EXPECT_EQ(unit, RTSTriggersBiz::shared()->getUnit()) << "the board's unit of onUnitAttack";
}

// Units with the same "c" form a group, and a hit on one member marks both.
TEST_F(RTSAbilityPassiveTest, GroupLifeAbilitiesHoldAtOrBelowTheirThreshold) {
    give({{"pa_group", RTS_UNIT_EVENT_GROUP_LIFE_RATE_LESS, 0, 7, 3, 0.5f}});
    IRTSUnit* a = spawn(attacker(), R"({"id": 10, "t": "302", "x": 0, "y": 0, "c": 1})");
    IRTSUnit* b = spawn(attacker(), R"({"id": 11, "t": "302", "x": 30, "y": 0, "c": 1})");
    IRTSUnit* stranger = spawn(attacker(), R"({"id": 12, "t": "302", "x": 60, "y": 0, "c": 2})");
    struct Step {
        IRTSUnit* unit;
        float damage;
        bool below;     // group life at or below half
    };
    // The group's life runs 160, 110, 100, 80 of 200. After the second step b is at half of its
    // own life, yet the group is not, so the sum decides. The third step lands exactly on the
    // threshold, which counts as below.
    const Step steps[] = {{a, -40, false}, {b, -50, false}, {b, -10, true}, {a, -20, true}};
    for (const Step& s : steps) {
        for (IRTSUnit* u : {a, b, stranger}) unmark(u);
        s.unit->adjustHealth(s.damage, false);
        for (IRTSUnit* u : {a, b}) {
            EXPECT_EQ(s.below, marked(u, 7)) << "group life " << life(a) + life(b) << " of 200";
            EXPECT_EQ(!s.below, marked(u, 3));
        }
        EXPECT_FALSE(marked(stranger, 7) || marked(stranger, 3)) << "another group";
    }
}

TEST_F(RTSAbilityPassiveTest, PowerAbilitiesFollowTheBasesPowerRate) {
    give({{"pa_power", RTS_UNIT_EVENT_POWER_RATE_LESS, 0, 7, 3, 0.5f}});
    IRTSUnit* unit = soldierAt(defender(), 0, 0, 10);
    // 0.5 is exact in both float and double, so the middle rate tests equality with the threshold.
    const double rates[] = {0.4, 0.5, 0.6};
    for (double rate : rates) {
        unmark(unit);
        RTSStandaloneWorld::shared()->setPowerRatio(rate);
        RTSAbilityPassive::shared()->notifyPowerEvent(0, 0);
        EXPECT_EQ(rate <= 0.5, marked(unit, 7)) << rate;
        EXPECT_EQ(rate > 0.5, marked(unit, 3)) << rate;
    }
}

TEST_F(RTSAbilityPassiveTest, ADestructionReachesTheLivingUnitsOfTheDestroyersSide) {
    give({{"pa_destroy", RTS_UNIT_EVENT_DESTROY, 0, 7}});
    IRTSUnit* destroyer = soldierAt(attacker(), 0, 0, 10);
    IRTSUnit* friendUnit = soldierAt(attacker(), 30, 0, 11);
    IRTSUnit* fallen = soldierAt(attacker(), 60, 0, 12);
    IRTSUnit* enemy = soldierAt(defender(), 90, 0, 13);
    fallen->getModel()->setAlive(false);
    // Without a destroyer no side gains anything. This goes first because marks are not cleared in
    // between, and an early one would hide whether the next call works.
    RTSAbilityFactory::shared()->notifyDestroy(enemy, nullptr);
    EXPECT_FALSE(marked(destroyer, 7));
    RTSAbilityFactory::shared()->notifyDestroy(enemy, destroyer);
    EXPECT_TRUE(marked(destroyer, 7));
    EXPECT_TRUE(marked(friendUnit, 7));
    EXPECT_FALSE(marked(fallen, 7));
    // The destroyed unit is still flagged alive here, so it is its side that leaves it out.
    EXPECT_FALSE(marked(enemy, 7));
}

} // namespace
