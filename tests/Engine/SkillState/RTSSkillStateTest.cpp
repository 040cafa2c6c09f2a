/*
 * Creates skill states through the factory, puts them on a soldier and checks what they do to
 * damage, weapon and speed. Rates are added to 1 to give a factor, so 0.5 means half as much
 * again. States with a chance draw from the battle generator on every read, so these tests seed it
 * and run a second generator with the same seed beside it to predict the draws.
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
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;

namespace {

// Skill states of a battle that stands alone.
class RTSSkillStateTest : public testsupport::CombatWorldTest {
protected:

    // Sets the amount at index 0 and the time only; a state with a chance needs setProbability
    // from the caller.
    static IRTSSkillState* make(int type, float amount, float seconds, const RTSCfgEffect* definition = nullptr) {
        IRTSSkillState* state = RTSSkillStateFactory::shared()->getSkillState(type, definition);
        state->setSkillStateAmount(0, amount);
        state->setTime(seconds);
        return state;
    }
};

TEST_F(RTSSkillStateTest, EachTypeGetsItsKind) {
    enum Kind { None, Rate, RateAndId, Amount, Empty, Interval };
    // The cast to RTSSkillStateRateAndID comes before the one to RTSSkillStateRate, so an object
    // that answers to both counts as the more special kind.
    auto kindOf = [](const IRTSSkillState* s) {
        if (!s) return None;
        if (dynamic_cast<const RTSSkillStateRateAndID*>(s)) return RateAndId;
        if (dynamic_cast<const RTSSkillStateRate*>(s)) return Rate;
        if (dynamic_cast<const RTSSkillStateAmount*>(s)) return Amount;
        if (dynamic_cast<const RTSSkillStateEmpty*>(s)) return Empty;
        if (dynamic_cast<const RTSSKillStateInterval*>(s)) return Interval;
        return None;
    };
    // The index is the type number. 0 and 16 lie just outside the known types and must give no
    // state.
    const Kind expected[17] = {None,   Rate,  Rate,  Empty, Empty, Interval, Interval, Empty, Rate,
                               Rate,   Rate,  Rate,  Interval, Amount, Amount, Amount, None};
    RTSCfgEffect keyed;
    keyed.add_params("e_fire");
    for (int type = 0; type <= 16; ++type) {
        IRTSSkillState* state = RTSSkillStateFactory::shared()->getSkillState(type, nullptr);
        EXPECT_EQ(expected[type], kindOf(state)) << "type " << type;
        if (state) {
            EXPECT_EQ(type, state->getSkillStateType());
        }
        // Parameters in the effect matter for types 1 and 2 alone, which then get the keyed kind;
        // the other types ignore them.
        const Kind withParams = type == 1 || type == 2 ? RateAndId : expected[type];
        EXPECT_EQ(withParams, kindOf(RTSSkillStateFactory::shared()->getSkillState(type, &keyed))) << "type " << type;
    }
}

TEST_F(RTSSkillStateTest, AChanceIsDrawnAnewOnEveryRead) {
    IRTSUnit* unit = soldierAt(attacker(), 0, 0, 10);
    IRTSSkillState* state = make(2, 0.5f, 60);
    state->setProbability(0.5f);
    unit->addSkillState(state);
    // Seeded after the unit and its state are set up, so that draws made during the setup cannot
    // put the two generators out of step.
    QVGlobals::shared()->battleRandom->init(3);
    QVRandom replica;
    replica.init(3);
    int counted = 0;
    int expected = 0;
    for (int i = 0; i < 200; ++i) {
        if (RTSSkillStateRate::addAmount(unit, 2) > 0) ++counted;
        if (replica.getProbability(50, 100)) ++expected;
    }
    EXPECT_EQ(expected, counted) << "one draw per read, in step with the generator";
    // The wide bounds around 100 catch a chance that always or never counts, which the comparison
    // alone would not show if both sides went wrong together.
    EXPECT_GT(counted, 60);
    EXPECT_LT(counted, 140);
}

TEST_F(RTSSkillStateTest, ALifeTickReadsTheRateArmourBeforeTheKeyedOne) {
    // As the damage of a hit: of two chance-bound armour states (keyed to the life state,
    // listed first, doubling; a plain rate halving), the plain rate's read draws first, so
    // that a replay draws in the recorded order whatever the compiler.
    int id = 10;
    int orderShows = 0;
    // Predicts the damage factor from the draws. The states are read twice, once for the plain
    // rate and once for the keyed one, and on each read both states draw, the keyed one first.
    // With both counting, the factor is 1 - 0.5 + 1 = 1.5.
    const auto armour = [](QVRandom& draws, bool rateFirst) {
        bool rate = false;
        bool keyed = false;
        for (int read = 0; read < 2; ++read) {
            // Both draws are made on each read although one result is dropped; skipping it would
            // shift all later draws.
            const bool keyedDraw = draws.getProbability(50, 100);
            const bool rateDraw = draws.getProbability(30, 100);
            if ((read == 0) == rateFirst) {
                rate = rateDraw;
            } else {
                keyed = keyedDraw;
            }
        }
        return 1 + (rate ? -0.5f : 0.0f) + (keyed ? 1.0f : 0.0f);
    };
    for (int seed = 1; seed <= 24; ++seed) {
        // A new unit for each seed keeps the states of earlier seeds from adding to the factor.
        IRTSUnit* unit = soldierAt(attacker(), 0, 0, ++id);
        unit->getModel()->setLife(100);
        RTSSkillStateRateAndID* keyed = RTSSkillStateRateAndID::create();
        keyed->setSkillStateType(1);
        keyed->setId("burn");
        keyed->setSkillStateAmount(0, 1.0f);
        keyed->setTime(60);
        keyed->setProbability(0.5f);
        unit->addSkillState(keyed);
        IRTSSkillState* rate = make(1, -0.5f, 60);
        rate->setProbability(0.3f);
        unit->addSkillState(rate);
        IRTSSkillState* dot = RTSSkillStateFactory::shared()->getSkillState(5, nullptr);
        // The key equals the id given to the keyed state above; that match is what lets the keyed
        // armour count for this life state.
        dot->setSkillStateKey("burn");
        dot->setSkillStateAmount(0, -10);
        dot->setSkillStateAmount(1, 1);
        dot->setTime(5);
        unit->addSkillState(dot);
        // Seeded last, right before the tick, so that the tick's draws are the first ones after
        // the seed.
        QVGlobals::shared()->battleRandom->init(seed);
        QVRandom inOrder;
        inOrder.init(seed);
        QVRandom swapped;
        swapped.init(seed);
        const float expected = armour(inOrder, true);
        // Counts the seeds where the other order would give another factor. If there were none,
        // the test would pass whichever read came first.
        if (armour(swapped, false) != expected) ++orderShows;
        dot->tick(unit);
        EXPECT_FLOAT_EQ(100 - 10 * expected, unit->getModel()->getLife()) << "seed " << seed;
        // Equal next numbers show that the tick used exactly as many draws as the prediction.
        EXPECT_EQ(inOrder.nextInt(), QVGlobals::shared()->battleRandom->nextInt()) << "four draws, seed " << seed;
    }
    EXPECT_GT(orderShows, 0) << "some seeds tell the two orders apart";
}

TEST_F(RTSSkillStateTest, FireRateStatesRescaleTheWeaponAndGoBack) {
    // The rifle is changed before the soldier is created, so that the soldier's weapon starts with
    // these values.
    edit([](RTSCfgFile& file) {
        RTSCfgWeapon* rifle = weaponIn(file, "w_rifle");
        rifle->set_projectilerate(4);
        rifle->set_rate(30);
    });
    IRTSUnit* unit = soldierAt(attacker(), 0, 0, 10);
    IRTSWeaponModel* weapon = unit->getWeapon()->getModel();
    unit->addSkillState(make(10, 0.5f, 60));
    // The factor is 1 + 0.5, so 4 becomes 6 and 30 becomes 45. The same weapon model is rescaled
    // in place, and removing the state must bring back the starting values.
    EXPECT_FLOAT_EQ(6, weapon->getProjectileRate());
    EXPECT_FLOAT_EQ(45, weapon->getRate());
    unit->removeSkillState(10);
    EXPECT_FLOAT_EQ(4, weapon->getProjectileRate());
    EXPECT_FLOAT_EQ(30, weapon->getRate());

    unit->addSkillState(make(11, 1, 60));
    EXPECT_FLOAT_EQ(300, weapon->getMaxRange()) << "range 150 doubled";
}

TEST_F(RTSSkillStateTest, ARateOfMinusOneLeavesTheSpeedAlone) {
    IRTSUnit* unit = soldierAt(attacker(), 0, 0, 10);
    IRTSMoveModel* mover = unit->getMover()->getModel();
    const float speed = mover->getMaxSpeed();
    // Taken literally, -1 would give a factor of 0 and pin the unit to the spot; the speed has to
    // stay as it was.
    unit->addSkillState(make(9, -1, 60));
    EXPECT_FLOAT_EQ(speed, mover->getMaxSpeed());
    unit->removeSkillState(9);
    unit->addSkillState(make(9, 0.5f, 60));
    EXPECT_FLOAT_EQ(3, mover->getMaxSpeed()) << "speed 2 and half again";
}

} // namespace
