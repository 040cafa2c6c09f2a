/*
 * Checks a single unit in a small battle world: how damage, healing and energy are clamped, how a
 * hero dies and revives, how timed skill states pile up and run out, and which units obey orders.
 * Units are spawned from JSON records, changed through their own calls and read back through their
 * models. Time moves when a test steps it, either by ticking the unit or by advancing the shared
 * clock, so a countdown can be checked right before and right after it ends.
 */
#include "Engine/Unit/IRTSUnit.h"

#include <gtest/gtest.h>

#include "Engine/SkillState/RTSSkillStateEmpty.h"
#include "Engine/SkillState/RTSSkillStateRate.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Engine/State/IRTSState.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Platform/Core/Clock.h"
#include "support/BattleWorld.h"

using namespace Quarvel;

namespace {

class IRTSUnitTest : public testsupport::BattleWorldTest {};

TEST_F(IRTSUnitTest, AdjustHealthTakesTheShieldFirstAndClamps) {
    // Damage is taken from the shield first and the rest from life: with life 100 and shield 50,
    // -70 uses up the 50 and the other 20 leave life at 80. In the last row a shield of 2.7 hit by
    // 1.5 ends at 0, not at 1.2, and none of the damage reaches life.
    const struct {
        float life, shield, delta;
        float lifeAfter, shieldAfter;
        bool alive;
        const char* label;
    } cases[] = {
        {100, 50, -30, 100, 20, true, "the shield takes the whole damage"},
        {100, 50, -70, 80, 0, true, "the rest of the damage reaches life"},
        {100, 50, -50, 100, 0, true, "damage equal to the shield"},
        {100, 0, -150, 0, 0, false, "life stops at 0 and the unit dies"},
        {60, 0, 70, 100, 0, true, "healing stops at the maximum"},
        {100, 0, 20, 100, 0, true, "healing a whole unit changes nothing"},
        {100, 30, 20, 100, 30, true, "healing leaves the shield"},
        {40.5f, 0, 100, 100, 0, true, "healing to the whole maximum from a fraction"},
        {100, 2.7f, -1.5f, 100, 0, true, "a shield counts in whole points"},
    };
    for (const auto& c : cases) {
        // A fresh unit for each row, so that no row inherits the life or death of the one before.
        RTSUnit* unit = spawn(attacker(), R"({"t": "302"})");
        IRTSUnitModel* model = unit->getModel();
        model->setLife(c.life);
        model->setLifeShield(c.shield);
        unit->adjustHealth(c.delta, false);
        EXPECT_FLOAT_EQ(c.lifeAfter, model->getLife()) << c.label;
        EXPECT_FLOAT_EQ(c.shieldAfter, model->getLifeShield()) << c.label;
        EXPECT_EQ(c.alive, model->isAlive()) << c.label;
    }
}

TEST_F(IRTSUnitTest, FloatAndIntChangesOfAHero) {
    RTSGame::shared()->setCurrentPlayer(attacker());
    RTSHero* hero = dynamic_cast<RTSHero*>(spawn(attacker(), R"({"t": "6009", "c": 1})"));
    ASSERT_NE(nullptr, hero);
    // The hero starts with 800 life. The half point that is left must not be rounded away, as it
    // still keeps the hero alive.
    hero->adjustHealth(-799.5f, false);   // damage by the float form
    EXPECT_FLOAT_EQ(0.5f, hero->getModel()->getLife());
    hero->adjustHealth(-0.5f, false);
    EXPECT_FALSE(hero->getModel()->isAlive());
    EXPECT_EQ(0, static_cast<int>(hero->getHeroModel()->getReviveCD())) << "the float form starts no countdown";

    RTSHero* other = dynamic_cast<RTSHero*>(spawn(attacker(), R"({"t": "6009", "c": 2})"));
    // The type of the argument picks the overload: -900 is an int, and that form starts the revive
    // countdown.
    other->adjustHealth(-900, false);   // the int form
    EXPECT_EQ(30, static_cast<int>(other->getHeroModel()->getReviveCD()));
    EXPECT_FALSE(other->hitTest(platform::Vec2()));
    // The countdown runs on the hero's one-second ticks.
    auto tickSeconds = [other](int seconds) {
        // Counts elapsed seconds rather than frames. At 0.025 s a tick it takes about 40 ticks
        // before passed goes up by one.
        for (int passed = 0; passed < seconds;) {
            other->tick(0.025f);
            if (other->isSecondElapsed()) ++passed;
        }
    };
    tickSeconds(29);
    EXPECT_FALSE(other->getModel()->getLife() > 0) << "still down after 29 seconds";
    EXPECT_FALSE(other->hitTest(platform::Vec2()));
    tickSeconds(1);
    EXPECT_FLOAT_EQ(800, other->getModel()->getLife()) << "revived at the 30th second with whole life";
    EXPECT_TRUE(other->getModel()->isAlive());
    other->adjustHealth(-100, false);
    EXPECT_FLOAT_EQ(700, other->getModel()->getLife()) << "a revived hero takes damage again";
    EXPECT_EQ(0, static_cast<int>(other->getHeroModel()->getReviveCD()));
}

TEST_F(IRTSUnitTest, EnergyStaysWithinZeroAndTheMaximum) {
    RTSUnit* hero = spawn(attacker(), R"({"t": "6009", "c": 1})");
    // 90 + 30 would be 120 and stops at 100, 20 - 50 stops at 0. 50.7 - 10 gives 40.7, so energy
    // keeps its fraction, unlike a shield.
    const struct { float energy; int delta; float after; } cases[] = {
        {0, 30, 30}, {90, 30, 100}, {20, -50, 0}, {100, 1, 100}, {50.7f, -10, 40.7f},
    };
    for (const auto& c : cases) {
        hero->getModel()->setEnergy(c.energy);
        hero->adjustEnergy(c.delta);
        EXPECT_FLOAT_EQ(c.after, hero->getModel()->getEnergy()) << c.energy << " + " << c.delta;
    }
}

TEST_F(IRTSUnitTest, StrongerStatesRefreshWeakerOnesAndExpireOnTheBattleClock) {
    RTSUnit* unit = spawn(attacker(), R"({"t": "302"})");
    // The states made here share one type and one key, so they compete with each other by their
    // amounts.
    auto rate = [](float amount, float seconds) {
        RTSSkillStateRate* state = RTSSkillStateRate::create();
        state->setSkillStateType(2);
        state->setSkillStateKey("e_rage");
        state->setSkillStateAmount(0, amount);
        state->setTime(seconds);
        return state;
    };
    unit->addSkillState(rate(0.5f, 2));
    unit->addSkillState(rate(0.3f, 5));   // weaker: kept next to the first
    ASSERT_EQ(2u, unit->getSkillStates().size());
    unit->addSkillState(rate(0.8f, 1));   // stronger: refreshes the first
    ASSERT_EQ(2u, unit->getSkillStates().size());
    // The refresh takes over the new length along with the amount, even though 1 s is shorter than
    // the 2 s it replaces.
    EXPECT_FLOAT_EQ(0.8f, unit->getSkillStates()[0]->getSkillStateAmount(0));
    EXPECT_FLOAT_EQ(1, unit->getSkillStates()[0]->getTimeLength());

    RTSSkillStateEmpty* invincible = RTSSkillStateEmpty::create();
    invincible->setSkillStateType(7);
    invincible->setTime(3);
    unit->addSkillState(invincible);
    EXPECT_TRUE(unit->isInvincible());

    // At 1.5 s the refreshed state (1 s) is over, while the weak one (5 s) and the invincibility
    // (3 s) go on. At 3.5 s just the weak one is left.
    platform::Clock::advance(1.5);
    unit->tickSkillStates(unit);
    EXPECT_EQ(2u, unit->getSkillStates().size()) << "the refreshed state ended after a second";
    platform::Clock::advance(2);
    unit->tickSkillStates(unit);
    EXPECT_EQ(1u, unit->getSkillStates().size());
    EXPECT_FALSE(unit->isInvincible());
}

TEST_F(IRTSUnitTest, UnitsWithoutMoverOrWeaponIgnoreOrders) {
    RTSUnit* barracks = spawn(defender(), R"({"t": "56"})");
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302"})");
    // The barracks stays in state 0 after both kinds of order: going to a point takes a mover,
    // attacking a unit takes a weapon.
    barracks->order(platform::Vec2(10, 10), false);
    EXPECT_EQ(0, barracks->getState()->getState());
    barracks->order(soldier, false);
    EXPECT_EQ(0, barracks->getState()->getState()) << "no weapon, no attack";
    EXPECT_TRUE(barracks->isNotMoveUnit());
    EXPECT_FALSE(soldier->isNotMoveUnit());
    // The rifle only hits ground enemies: an own unit is no target.
    RTSUnit* friendUnit = spawn(attacker(), R"({"t": "303"})");
    soldier->order(friendUnit, false);
    EXPECT_EQ(nullptr, soldier->getWeapon()->getModel()->getTarget());
}

} // namespace
