/*
 * Checks how the effect factory carries out configured effects: it hands out pooled models, rolls
 * an effect's chance, settles which units are reached and lets the effect change them. SetUp
 * writes the effects and a chaining weapon into the battle config, and the tests apply them by id,
 * either at a target unit through hit or at a bare point through applyEffects. Random outcomes are
 * checked with a second generator given the same seed, which has to draw in the same order as the
 * battle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/SkillState/IRTSSkillState.h"

#include "Engine/Effect/IRTSEffectModel.h"
#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Effect/RTSEffectModel.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

constexpr float kFrame = 0.025f;

class RTSEffectFactoryTest : public testsupport::CombatWorldTest {
protected:
    // In the life effects the first amount is the change of life and the second the radius, which
    // counts as 0 when left out. In the state effects the first is the state type and the second
    // the radius.
    void SetUp() override {
        CombatWorldTest::SetUp();
        edit([](RTSCfgFile& file) {
            effectIn(file, "e_hit", RTS_EFFECT_TYPE_LIFE, {-10});
            effectIn(file, "e_impact", RTS_EFFECT_TYPE_LIFE, {-10, 1});
            effectIn(file, "e_maybe", RTS_EFFECT_TYPE_LIFE, {-1})->set_probability(0.25f);
            RTSCfgEffect* shield = effectIn(file, "e_shield", RTS_EFFECT_TYPE_ADD_LIFE_SHIELD, {5, 0, 0});
            shield->set_targetstaticattributerequiredfilter(RTS_UNIT_STATIC_ATTRIBUTES_MECHANICAL);
            effectIn(file, "e_self_shield", RTS_EFFECT_TYPE_ADD_LIFE_SHIELD, {5, 0, 0})->set_applycurrentunit(true);
            effectIn(file, "e_clear", RTS_EFFECT_TYPE_CLEAR_LIFE_SHIELD, {100});
            effectIn(file, "e_suicide", RTS_EFFECT_TYPE_LIFE, {-30});
            // The entry just added is the last of the list; only its type changes, and the amount
            // of -30 stays.
            file.mutable_effects(file.effects_size() - 1)->set_type(RTS_EFFECT_TYPE_SUICIDE);
            effectIn(file, "e_energy", RTS_EFFECT_TYPE_ENERGY, {10, 0, 50});
            effectIn(file, "e_shock", RTS_EFFECT_TYPE_SHOCK, {5});
            effectIn(file, "e_burn", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {5});
            effectIn(file, "e_soften", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {1, 100, 10, 1, 0.5f});
            effectIn(file, "e_planes", RTS_EFFECT_TYPE_CALL_UNITS, {3, 2, 10})->add_params("310");
            effectIn(file, "e_typed", RTS_EFFECT_TYPE_LIFE, {-10})->add_matchids("303");

            // A chain that jumps up to three times from unit to unit.
            RTSCfgEffect* chain = effectIn(file, "e_chain", RTS_EFFECT_TYPE_FIRE_WEAPON, {});
            chain->add_params("w_arc");
            // The effect fires w_arc and w_arc applies the effect again, a loop that this limit of
            // 3 ends while there are still targets in range.
            chain->set_limitrecursioncount(3);
            RTSCfgWeapon* arc = weaponIn(file, "w_arc");
            arc->set_maxrange(100);
            arc->set_targetdynamicattributefilter(RTS_UNIT_DYNAMIC_ATTRIBUTES_ENEMY |
                                                  RTS_UNIT_DYNAMIC_ATTRIBUTES_ALIVE);
            arc->add_effects("e_chain");
            arc->add_effects("e_hit");
        });
        source_ = soldierAt(defender(), 0, 300, 1);
    }
    IRTSUnit* source_ = nullptr;
};

TEST_F(RTSEffectFactoryTest, ModelsArePooledByIdAndInUseOnlyWhileTheirEffectRuns) {
    RTSEffectFactory* factory = RTSEffectFactory::shared();
    EXPECT_EQ(nullptr, factory->getEffectModel("e_none", source_));
    IRTSEffectModel* first = factory->getEffectModel("e_hit", source_);
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->isInUse());
    EXPECT_EQ(RTS_POINT_NONE(), first->getTargetPoint());
    IRTSEffectModel* second = factory->getEffectModel("e_hit", source_);
    EXPECT_NE(first, second) << "a model in use is not handed out again";
    // Giving a model back makes it available for its id again, so the third request leaves the
    // pool at 2 entries.
    first->setInUse(false);
    EXPECT_EQ(first, factory->getEffectModel("e_hit", source_));
    EXPECT_EQ(2u, factory->getPool().size());
    factory->clear();
    EXPECT_TRUE(factory->getPool().empty());
}

TEST_F(RTSEffectFactoryTest, TheChanceIsDrawnFromTheBattleGeneratorOutOfAHundred) {
    IRTSUnit* tank = unitAt(attacker(), "303", 100, 0, 2);
    QVGlobals::shared()->battleRandom->init(2024);
    QVRandom replica;
    replica.init(2024);
    int expected = 0;
    for (int i = 0; i < 100; ++i) {
        // One draw per hit is expected on each side. An extra or missing draw in the battle would
        // shift its sequence against the replica and spoil the count.
        hit(source_, tank, RTS_POINT_NONE(), {"e_maybe"});
        if (replica.getProbability(25, 100)) ++expected;
    }
    EXPECT_EQ(400 - expected, life(tank));
    EXPECT_GT(expected, 10);
    EXPECT_LT(expected, 45);
    for (RTSEffectModel* model : RTSEffectFactory::shared()->getPool()) EXPECT_FALSE(model->isInUse());
}

TEST_F(RTSEffectFactoryTest, AnAreaLifeEffectAimsAtThePointOfImpact) {
    IRTSUnit* target = soldierAt(attacker(), 0, 0, 2);
    IRTSUnit* atPoint = soldierAt(attacker(), 500, 0, 3);
    // Radius 1 searches around the point of impact, 500 away from the target, so only the unit
    // standing there is hurt. With e_hit the radius is 0 and the target itself is taken, wherever
    // the impact lies.
    hit(source_, target, Vec2(500, 0), {"e_impact"});
    EXPECT_EQ(100, life(target));
    EXPECT_EQ(90, life(atPoint));
    hit(source_, target, Vec2(500, 0), {"e_hit"});
    EXPECT_EQ(90, life(target));
    EXPECT_EQ(90, life(atPoint));
    RTSEffectFactory::shared()->applyEffects(source_, Vec2(0, 0), {"e_hit"}, {}, {}, nullptr);
    EXPECT_EQ(90, life(target)) << "at a bare point a radius of 0 reaches nobody";
}

TEST_F(RTSEffectFactoryTest, AZeroRadiusReachesTheTargetWhateverTheFiltersSay) {
    IRTSUnit* target = soldierAt(attacker(), 0, 0, 2);
    hit(source_, target, RTS_POINT_NONE(), {"e_shield"});
    EXPECT_EQ(5, target->getModel()->getLifeShield()) << "a soldier is not mechanical, yet the target";
    hit(source_, target, RTS_POINT_NONE(), {"e_self_shield"});
    EXPECT_EQ(5, target->getModel()->getLifeShield());
    EXPECT_EQ(5, source_->getModel()->getLifeShield()) << "applyCurrentUnit: the source takes the target's place";
    hit(source_, target, RTS_POINT_NONE(), {"e_clear"});
    EXPECT_EQ(0, target->getModel()->getLifeShield());

    // Match ids still bind at radius 0, unlike the attribute filter of e_shield: the effect wants
    // type 303 and the target is a soldier.
    hit(source_, target, RTS_POINT_NONE(), {"e_typed"});
    EXPECT_EQ(100, life(target)) << "a soldier is not among the match ids";
    hit(source_, target, RTS_POINT_NONE(), {"e_shock"});
    EXPECT_EQ(100, life(target));
}

TEST_F(RTSEffectFactoryTest, SkillStatesGoToTheUnitsOfTheArea) {
    IRTSUnit* target = soldierAt(attacker(), 0, 0, 2);
    IRTSUnit* beside = soldierAt(attacker(), 50, 0, 3);
    hit(source_, target, RTS_POINT_NONE(), {"e_burn"});
    ASSERT_EQ(1u, target->getSkillStates().size());
    EXPECT_EQ(5, target->getSkillStates()[0]->getSkillStateType());
    EXPECT_EQ(0, target->getSkillStates()[0]->getTimeLength());
    EXPECT_EQ(1, target->getSkillStates()[0]->getProbability());
    EXPECT_EQ("e_burn", target->getSkillStates()[0]->getSkillStateKey());
    EXPECT_TRUE(beside->getSkillStates().empty()) << "no radius: the target only";

    // The radius of 100 takes in the neighbour 50 away. Its state 1 carries the rate 0.5, so the
    // 10 points of e_hit become 10 x 1.5 = 15.
    hit(source_, target, RTS_POINT_NONE(), {"e_soften"});
    EXPECT_TRUE(beside->existSkillState(1)) << "one armour state for the whole area";
    hit(source_, beside, RTS_POINT_NONE(), {"e_hit"});
    EXPECT_EQ(85, life(beside)) << "armour +50 %";
}

TEST_F(RTSEffectFactoryTest, CalledAircraftArriveFrom2000AwayInRandomDirections) {
    QVGlobals::shared()->battleRandom->init(5);
    QVRandom replica;
    replica.init(5);
    const size_t before = manager()->getUnits().size();
    RTSEffectFactory::shared()->applyEffects(source_, Vec2(100, 100), {"e_planes"}, {}, {}, nullptr);
    ASSERT_EQ(before + 3, manager()->getUnits().size());
    for (size_t i = before; i < before + 3; ++i) {
        IRTSUnit* plane = manager()->getUnits()[i];
        // Each plane takes one draw in degrees, in the order of creation; 57.29577951308232 is 180
        // / pi. For a draw of 120 the place is x = 100 + 2000 x cos(-120) = -900 and y = 100 +
        // 2000 x sin(-120), about -1632.
        const double a = replica.nextInt(105, 165) / 57.29577951308232;
        const Vec2 place = plane->getModel()->getPosition();
        EXPECT_NEAR(100 + 2000 * std::cos(-a), place.x, 0.01);
        EXPECT_NEAR(100 + 2000 * std::sin(-a), place.y, 0.01);
        EXPECT_EQ(defender(), plane->getOwnerPlayer());
        EXPECT_EQ(2, plane->getModel()->getCallUnitLimitType());
        EXPECT_TRUE(plane->getWeapon()->getModel()->hasTargetPt());
    }
}

TEST_F(RTSEffectFactoryTest, EnergyAndSuicide) {
    IRTSUnit* hero = unitAt(attacker(), "6009", 0, 0, 2);
    hero->getModel()->setEnergy(20);
    IRTSUnit* bomber = soldierAt(defender(), 30, 0, 3);
    hit(bomber, hero, RTS_POINT_NONE(), {"e_energy"});
    EXPECT_EQ(30, hero->getModel()->getEnergy());
    hit(bomber, hero, RTS_POINT_NONE(), {"e_suicide"});
    EXPECT_EQ(800 - 30, life(hero));
    EXPECT_FALSE(bomber->getModel()->isAlive());
}

TEST_F(RTSEffectFactoryTest, AChainHitsUpToItsLimitNeverTheSameUnitTwice) {
    std::vector<IRTSUnit*> line;
    // The units stand at x = 0, 60, 110, 160 and 210. With a range of 100 each has its next
    // neighbour in reach, so it is the limit, not the distance, that spares the last one.
    for (int i = 0; i < 5; ++i) line.push_back(soldierAt(attacker(), static_cast<float>(i == 0 ? 0 : 10 + 50 * i), 0, 10 + i));
    hit(source_, line[0], RTS_POINT_NONE(), {"e_chain"});
    for (int i = 0; i < 10; ++i) manager()->tick(kFrame);
    EXPECT_EQ(100, life(line[0])) << "the chain starts from its first target";
    EXPECT_EQ(90, life(line[1]));
    EXPECT_EQ(90, life(line[2]));
    EXPECT_EQ(90, life(line[3]));
    EXPECT_EQ(100, life(line[4])) << "three links and no more";

    RTSEffectFactory::shared()->applyEffects(source_, Vec2(0, 0), {"e_chain"}, {}, {}, nullptr);
    for (int i = 0; i < 10; ++i) manager()->tick(kFrame);
    EXPECT_EQ(100, life(line[0])) << "at a bare point the chain has no unit to jump from";
}

} // namespace
