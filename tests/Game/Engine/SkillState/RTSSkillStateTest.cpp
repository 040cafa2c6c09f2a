/*
 * Checks that a life-over-time state takes life from a unit at fixed intervals of battle time and
 * is then removed. The test sets the clock, ticks the unit's states and compares its life with the
 * value before, so an application shows as a drop.
 */
#include <gtest/gtest.h>

#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/SkillState/RTSSKillStateInterval.h"
#include "Engine/SkillState/RTSSkillStateAmount.h"
#include "Engine/SkillState/RTSSkillStateEmpty.h"
#include "Engine/SkillState/RTSSkillStateFactory.h"
#include "Engine/SkillState/RTSSkillStateRate.h"
#include "Engine/SkillState/RTSSkillStateRateAndID.h"
#include "Game/QVReplayManager.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;

namespace {

// Skill states on the battle clock of a recording, which the tests move by hand.
class RTSSkillStateTest : public testsupport::CombatWorldTest {
protected:
    void SetUp() override {
        CombatWorldTest::SetUp();
        QVReplayManager::shared()->setRecording(true);
        at(10000);
    }
    static void at(int64_t ms) { QVReplayManager::shared()->setRecordClock(ms); }

    // Fills amount slot 0 only. A state that also needs slot 1, such as the life-over-time one
    // below, must be set up by hand.
    static IRTSSkillState* make(int type, float amount, float seconds, const RTSCfgEffect* definition = nullptr) {
        IRTSSkillState* state = RTSSkillStateFactory::shared()->getSkillState(type, definition);
        state->setSkillStateAmount(0, amount);
        state->setTime(seconds);
        return state;
    }
};

TEST_F(RTSSkillStateTest, LifeOverTimeAppliesOnTheBattleClockUntilItsEnd) {
    struct Case {
        float armour;     // type-1 rate on the unit, 0 for none
        float perTick;    // life lost per application
    };
    // A rate of -0.5 halves the loss: 10 * (1 - 0.5) = 5 per application.
    const Case cases[] = {{0, 10}, {-0.5f, 5}};
    int id = 10;
    for (const Case& c : cases) {
        at(10000);
        IRTSUnit* unit = soldierAt(attacker(), 0, 0, ++id);
        unit->getModel()->setLife(100);
        // Its 60 s outlast the 6 s of the loop, so the rate holds for every application.
        if (c.armour != 0) unit->addSkillState(make(1, c.armour, 60));
        IRTSSkillState* dot = RTSSkillStateFactory::shared()->getSkillState(5, nullptr);
        dot->setSkillStateAmount(0, -10);
        dot->setSkillStateAmount(1, 1);
        dot->setTime(5);
        unit->addSkillState(dot);
        int applications = 0;
        float life = 100;
        // Steps of 25 ms land exactly on each whole second, and the loop runs 1 s past the state's
        // end so that its removal can be seen.
        for (int64_t t = 10000; t <= 16000; t += 25) {
            at(t);
            unit->tickSkillStates(unit);
            if (unit->getModel()->getLife() < life) {
                ++applications;
                EXPECT_FLOAT_EQ(c.perTick, life - unit->getModel()->getLife()) << "at " << t;
                EXPECT_EQ(0, (t - 10000) % 1000) << "once a second from the first tick";
                life = unit->getModel()->getLife();
            }
        }
        // Applications fall at 10000, 11000 and so on up to 15000, which makes six in 5 s, not
        // five.
        EXPECT_EQ(6, applications) << "the tick on the end time still applies";
        EXPECT_FALSE(unit->existSkillState(5)) << "gone after its end";
    }
}

} // namespace
