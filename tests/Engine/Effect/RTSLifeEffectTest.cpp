/*
 * Checks how a life effect turns its list of amounts into a change of life. The entries are, in
 * order, value, radius, share of the maximum life, mode, a switch against falloff, and the hit
 * chances at minimum and maximum range. The mode joins value and share; distance, skill states and
 * the hit chance can then alter or stop the result. Random outcomes are compared with a replica of
 * the battle generator, down to the number of draws taken.
 */
#include <gtest/gtest.h>

#include "support/fixtures/RTSLifeEffectFixture.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

using RTSLifeEffectTest = RTSLifeEffectFixture;

TEST_F(RTSLifeEffectTest, DamageOnTheTargetUnitIsAtLeastOneWholePoint) {
    struct Case {
        std::vector<float> amounts;
        float lost;
    };
    const Case cases[] = {
        {{-10}, 10},
        {{-0.4f}, 1},
        {{-7.9f}, 7},
        {{-100, 0, -0.2f, 1}, 200},   // mode 1: the larger of value and share
        {{-100, 0, -0.2f, 2}, 100},   // mode 2: the smaller
        {{50, 0, -0.1f, 2}, 100},     // mode 2 of a heal and a negative share: damage
        {{-0.5f, 0, 0, 3}, 1000},     // mode 3: -1 (at least one point) times the maximum life
    };
    int id = 10;
    for (const Case& c : cases) {
        // The share refers to the unit's 1000 points, so -0.2 stands for 200. Fractions are
        // dropped, 7.9 to 7, but damage does not fall below 1; in mode 3 that minimum applies
        // before the multiplication, which is why the loss is 1000 and not 500.
        IRTSUnit* target = tough(100, 0, ++id);
        applyLife(c.amounts, target);
        EXPECT_EQ(1000 - c.lost, life(target)) << "case " << id;
    }
}

TEST_F(RTSLifeEffectTest, AreaDamageFallsOffToHalfAtTheRim) {
    IRTSUnit* near = tough(20, 500, 2);
    IRTSUnit* far = tough(50, 500, 3);
    IRTSUnit* tower = unitAt(attacker(), "52", -60, 500, 4);
    // Size 20 adds 10 to the radius of 50, which gives the 60 in the falloff. The far unit at 50
    // gets (1 - 50/60) x 0.5 + 0.5 = 0.583, or 58 points; the tower at 60 lies just on the rim and
    // gets 0.5, or 50.
    for (IRTSUnit* unit : {near, far, tower}) unit->getDisplay()->setSizeX(20);
    applyLife({-100, 50}, nullptr, Vec2(0, 500));
    EXPECT_EQ(1000 - 83, life(near)) << "100 x ((1 - 20/60) x 0.5 + 0.5), truncated";
    EXPECT_EQ(1000 - 58, life(far));
    EXPECT_EQ(1200 - 50, life(tower)) << "a structure is found to its rim and takes half";
    EXPECT_EQ(100, life(source_)) << "area damage spares its source";

    applyLife({-100, 50, 0, 0, 1}, nullptr, Vec2(0, 500));
    EXPECT_EQ(1000 - 83 - 100, life(near)) << "falloff switched off";
}

TEST_F(RTSLifeEffectTest, BonusesArmourAndFlatAdditions) {
    struct Case {
        int type;       // skill state on the attacker (2, 13) or the target (1, 14)
        float amount;
        float value;
        float change;
    };
    // Flat amounts are added with their sign, so 3 softens -10 to -7 and -4 deepens it to -14. A
    // flat 0.5 counts as 0: added as it is, it would give -9.5, which truncates to -9. Armour does
    // not touch a heal, so 10 stays 10.
    const Case cases[] = {
        {2, 0.5f, -10, -15}, {13, 3, -10, -7},  {1, -0.5f, -10, -5}, {1, 0.5f, -10, -15},
        {1, 0.5f, 10, 10},   {14, -4, -10, -14}, {14, 0.5f, -10, -10}, {13, 0.5f, -10, -10},
    };
    int id = 10;
    for (const Case& c : cases) {
        IRTSUnit* target = tough(100, 0, ++id);
        target->getModel()->setLife(500);
        IRTSUnit* carrier = c.type == 2 || c.type == 13 ? source_ : target;
        IRTSSkillState* state = c.type == 13 || c.type == 14 ? static_cast<IRTSSkillState*>(RTSSkillStateAmount::create())
                                                              : static_cast<IRTSSkillState*>(RTSSkillStateRate::create());
        addState(carrier, state, c.type, c.amount);
        applyLife({c.value}, target);
        EXPECT_EQ(500 + c.change, life(target)) << "state " << c.type << " amount " << c.amount;
        // The source serves all cases, so a state left on it would also act on the next one.
        carrier->removeSkillState(c.type);
    }
}

TEST_F(RTSLifeEffectTest, ChargesAbsorbWholeHitsAndRecoilHurtsTheAttacker) {
    IRTSUnit* target = tough(100, 0, 2);
    addState(target, RTSSkillStateAmount::create(), 15, 3);
    for (int i = 0; i < 3; ++i) applyLife({-10}, target);
    EXPECT_EQ(1000, life(target)) << "three charges, three hits absorbed";
    applyLife({-10}, target);
    EXPECT_EQ(990, life(target));

    // The state's amount is 0, yet the attacker loses the full 10 points it dealt.
    addState(source_, RTSSkillStateRate::create(), 8, 0);
    applyLife({-10}, target);
    EXPECT_EQ(980, life(target));
    EXPECT_EQ(90, life(source_)) << "the recoil of a hit on the attacker";
}

TEST_F(RTSLifeEffectTest, InvincibleUnitsTakeNoDamageButHealing) {
    IRTSUnit* target = tough(100, 0, 2);
    target->getModel()->setLife(500);
    RTSSkillStateAmount* guard = RTSSkillStateAmount::create();
    addState(target, guard, 7, 0);
    applyLife({-10}, target);
    EXPECT_EQ(500, life(target));
    applyLife({10}, target);
    EXPECT_EQ(510, life(target));
}

TEST_F(RTSLifeEffectTest, HitChanceByDistanceIsRolledOutOfTenThousand) {
    IRTSWeaponModel* weapon = source_->getWeapon()->getModel();
    weapon->setMinRange(100);
    weapon->setMaxRange(500);
    EXPECT_FLOAT_EQ(0.75f, RTSLifeEffect::getHitChance(0.5f, 1, 100, 500, 300));
    EXPECT_FLOAT_EQ(0.4375f, RTSLifeEffect::getHitChance(0.5f, 1, 100, 500, 50)) << "extrapolated below the minimum";
    EXPECT_FLOAT_EQ(1, RTSLifeEffect::getHitChance(0.5f, 1, 200, 200, 300)) << "equal ranges: a full chance";

    struct Case {
        float x;
        float c0, c1;
        int chance;   // out of 10000; -1: no roll
    };
    // The chance runs in a line between the two ranges: at 300, halfway from 100 to 500, 0.5 and 1
    // give 0.75, or 7500. The 3 counts as 1 and gives the same. The falling pair 0.8 and 0.2 and
    // the pair of zeros lead to no roll and a sure hit.
    const Case cases[] = {{300, 0.5f, 1, 7500}, {50, 0.5f, 1, 4375}, {300, 0.8f, 0.2f, -1}, {300, 0.5f, 3, 7500},
                          {300, 0, 0, -1}};
    int id = 10;
    for (const Case& c : cases) {
        IRTSUnit* target = tough(c.x, 0, ++id);
        QVGlobals::shared()->battleRandom->init(99);
        QVRandom replica;
        replica.init(99);
        int expected = 0;
        const std::string effect = "e_chance" + std::to_string(id);
        edit([&](RTSCfgFile& file) { effectIn(file, effect, RTS_EFFECT_TYPE_LIFE, {-1, 0, 0, 0, 0, c.c0, c.c1}); });
        for (int i = 0; i < 100; ++i) {
            hit(source_, target, RTS_POINT_NONE(), {effect});
            // With -1 the replica does not draw either, so comparing the next numbers after the
            // loop also shows that the battle made no roll.
            if (c.chance < 0 || replica.getProbability(c.chance, 10000)) ++expected;
        }
        EXPECT_EQ(1000 - expected, life(target)) << "case " << id;
        EXPECT_EQ(replica.nextInt(), QVGlobals::shared()->battleRandom->nextInt()) << "case " << id;
    }

    weapon->setMinRange(200);
    weapon->setMaxRange(200);
    IRTSUnit* target = tough(300, 0, 30);
    for (int i = 0; i < 20; ++i) applyLife({-1, 0, 0, 0, 0, 0.1f, 0.9f}, target);
    EXPECT_EQ(980, life(target)) << "a weapon of one range always hits";
}

TEST_F(RTSLifeEffectTest, ArmourReadsDrawTheRateStatesBeforeTheKeyedOnes) {
    // Two chance-bound armour states on the target: one keyed to the effect that doubles
    // the damage (listed first) and a plain rate that halves it. Each of the two reads
    // draws for both states in list order; a replay must draw in the recorded order, so the
    // plain rate's read comes first, whatever the compiler.
    const std::string effect = "e_armour_order";
    edit([&](RTSCfgFile& file) { effectIn(file, effect, RTS_EFFECT_TYPE_LIFE, {-100}); });
    const auto armour = [](QVRandom& draws, bool rateFirst) {
        bool rate = false;
        bool keyed = false;
        for (int read = 0; read < 2; ++read) {
            const bool keyedDraw = draws.getProbability(50, 100);   // the keyed state, listed first
            const bool rateDraw = draws.getProbability(30, 100);
            // True when this read is the one for the plain rate: the first if rateFirst is set,
            // else the second. Both draws are taken in each read and the unwanted one is thrown
            // away, which makes four draws per hit.
            if ((read == 0) == rateFirst) {
                rate = rateDraw;
            } else {
                keyed = keyedDraw;
            }
        }
        // The rates add up: -0.5 and 1 together give a factor of 1.5, which turns 100 points of
        // damage into 150.
        return 1 + ((rate ? -0.5f : 0.0f) + (keyed ? 1.0f : 0.0f));
    };
    int id = 10;
    int orderShows = 0;
    for (int seed = 1; seed <= 24; ++seed) {
        IRTSUnit* target = tough(100, 0, ++id);
        RTSSkillStateRateAndID* keyed = RTSSkillStateRateAndID::create();
        keyed->setId(effect);
        keyed->setProbability(0.5f);
        addState(target, keyed, 1, 1.0f);
        RTSSkillStateRate* rate = RTSSkillStateRate::create();
        rate->setProbability(0.3f);
        addState(target, rate, 1, -0.5f);
        QVGlobals::shared()->battleRandom->init(seed);
        QVRandom inOrder;
        inOrder.init(seed);
        QVRandom swapped;
        swapped.init(seed);
        const float expected = armour(inOrder, true);
        if (armour(swapped, false) != expected) ++orderShows;
        hit(source_, target, RTS_POINT_NONE(), {effect});
        EXPECT_EQ(1000 - static_cast<int>(100 * expected), life(target)) << "seed " << seed;
        EXPECT_EQ(inOrder.nextInt(), QVGlobals::shared()->battleRandom->nextInt()) << "four draws, seed " << seed;
    }
    // If no seed told the orders apart, the loop would pass for either of them and prove nothing.
    EXPECT_GT(orderShows, 0) << "some seeds tell the two orders apart";
}

TEST_F(RTSLifeEffectTest, ActualLifeDelta) {
    struct Case {
        float value, share;
        int type;
        float expected;
    };
    // A zero stands for an absent part, so 5 with share 0 is 5 even in type 2, the smaller one.
    // Two negatives compare by the size of the damage, but with mixed signs the signed values
    // count: 10 and -20 give 10 for type 1 and -20 for type 2.
    const Case cases[] = {{0, 0, 1, 0},    {0, 5, 1, 5},    {5, 0, 2, 5},     {-10, -20, 1, -20}, {-10, -20, 2, -10},
                          {10, -20, 1, 10}, {10, -20, 2, -20}, {10, 20, 3, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.expected, RTSLifeEffect::getActualLifeDelta(c.value, c.share, c.type))
            << c.value << " " << c.share << " " << c.type;
    }
}

TEST_F(RTSLifeEffectTest, EveryHitIsLoggedBeforeAndAfterWithinABound) {
    IRTSUnit* target = tough(100, 0, 2);
    // The 1101 hits of 10 points take 11010 in all, so the target survives the whole loop.
    target->getModel()->setMaxLife(100000);
    target->getModel()->setLife(100000);
    applyLife({-10}, target);
    const std::vector<std::string>& lines = QVDebugLogManager::shared()->getLines();
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(0u, lines[0].find("{before:"));
    EXPECT_EQ(0u, lines[3].find("{after:"));
    const std::string id = "e_life" + std::to_string(effects_);
    for (int i = 0; i < 1100; ++i) hit(source_, target, RTS_POINT_NONE(), {id});
    EXPECT_LE(QVDebugLogManager::shared()->getLines().size(), QVDebugLogManager::kMaxLines);
    // The bound may cost older lines, but the newest one has to be kept.
    EXPECT_EQ(0u, QVDebugLogManager::shared()->getLines().back().find("{after:"));
}

} // namespace
