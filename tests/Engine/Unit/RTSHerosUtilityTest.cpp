/*
 * Checks what a hero's skill costs, how soon it can be used again and who may fire it, and also
 * the power threshold that stops a building. Some tests first edit the loaded configuration; then
 * they fire through the skills object or the heroes manager and judge by the projectiles, energy
 * and cooldown left behind. Cost and cooldown carry over from one use to the next, so the order of
 * shots, frames and resets inside a test matters.
 */
#include <gtest/gtest.h>

#include "support/fixtures/RTSHerosUtilityFixture.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

using RTSHerosUtilityTest = RTSHerosUtilityFixture;

TEST_F(RTSHerosUtilityTest, AnAimlessSkillTakesOnlyTheOrigin) {
    edit([](RTSCfgFile& file) { weaponIn(file, "w_hero")->set_aimtype(RTS_WEAPON_AIM_TYPE_NONE); });
    RTSHero* h = hero(20, 500);
    // For a weapon without aim, a point other than (0, 0) is refused.
    EXPECT_FALSE(skills()->fireSkill(h, Vec2(1, 0), nullptr));
    EXPECT_TRUE(skills()->fireSkill("6009")) << "the panel's button: at (0, 0)";
    EXPECT_EQ(2u, manager()->getProjectiles().size()) << "a volley of two";
}

TEST_F(RTSHerosUtilityTest, HeroesOfOneTypeShareTheirCoolDownInFrames) {
    RTSHero* first = hero(20, 1000);
    RTSHero* second = hero(21, 1000);
    // The value counts up to the full cooldown of 20 frames, so a type that has not fired yet
    // already reads 20.
    EXPECT_EQ(20, skills()->getSkillCDCurrent(second)) << "ready";
    ASSERT_TRUE(skills()->fireSkill(first, onGrid(800, 800), nullptr));
    frames(19);
    EXPECT_EQ(19, skills()->getSkillCDCurrent(second));
    EXPECT_FALSE(skills()->fireSkill(second, onGrid(800, 800), nullptr));
    frames(1);
    EXPECT_TRUE(skills()->fireSkill(second, onGrid(800, 800), nullptr));
}

TEST_F(RTSHerosUtilityTest, TheCostRisesWithEachUseAndGoesBackAtTheNextAttack) {
    RTSHero* h = hero(20, 1000);
    skills()->reset();
    h->getModel()->setEnergy(1000);
    EXPECT_EQ(80u, cost());
    const struct {
        float energyAfter;
        uint32_t costAfter;
    } uses[] = {{920, 100}, {820, 150}, {670, 200}, {470, 200}};
    // The first use takes 80 from 1000 and raises the cost to 100, then to 150 and 200. There it
    // stays: 670 - 200 leaves 470 and the next use still costs 200.
    for (const auto& use : uses) {
        // A use sets the maximum to the next cost, so it is put back to 1000 here; the check below
        // then sees the change made by this use.
        h->getModel()->setMaxEnergy(1000);
        ASSERT_TRUE(skills()->fireSkill(h, onGrid(800, 800), nullptr));
        EXPECT_FLOAT_EQ(use.energyAfter, h->getModel()->getEnergy());
        EXPECT_EQ(use.costAfter, cost());
        EXPECT_FLOAT_EQ(static_cast<float>(use.costAfter), h->getModel()->getMaxEnergy()) << "room for one use";
        // Waits out the 20-frame cooldown; without it the next use would be refused.
        frames(20);
    }
    skills()->reset();
    EXPECT_EQ(80u, cost());
    EXPECT_FLOAT_EQ(80, h->getModel()->getMaxEnergy());
    EXPECT_EQ(0u, skills()->getCDTime());
}

TEST_F(RTSHerosUtilityTest, TheDisplaysHeroSkillFiresOnlyWeaponsPaidWithTheFifthResource) {
    hero(20, 1000);
    // The result is false even for the call that does fire, further down, so the projectiles are
    // what tells the cases apart.
    EXPECT_FALSE(RTSHeroesManager::shared()->fireHeroSkill(attacker(), 6009, Vec2(100, 100)));
    EXPECT_TRUE(manager()->getProjectiles().empty()) << "an energy weapon";
    edit([](RTSCfgFile& file) {
        weaponIn(file, "w_hero")->mutable_firecost()->set_type(RTS_WEAPON_FIRE_COST_TYPE_RESOURCE_5);
    });
    EXPECT_FALSE(RTSHeroesManager::shared()->fireHeroSkill(defender(), 6009, Vec2(100, 100)));
    EXPECT_TRUE(manager()->getProjectiles().empty()) << "the defender has no such hero";
    EXPECT_FALSE(RTSHeroesManager::shared()->fireHeroSkill(attacker(), 6009, Vec2(100, 100)));
    EXPECT_EQ(2u, manager()->getProjectiles().size());
}

TEST_F(RTSHerosUtilityTest, ABuildingWithAPowerThresholdStopsBelowIt) {
    edit([](RTSCfgFile& file) {
        for (RTSCfgUnit& unit : *file.mutable_units()) {
            if (unit.id() == "52") unit.set_thresholdpower(0.5f);
        }
    });
    IRTSUnit* tower = unitAt(defender(), "52", 0, 0, 40);
    IRTSUnit* plain = unitAt(defender(), "56", 200, 0, 41);
    const struct {
        // A ratio equal to the threshold of 0.5 keeps the building running; it has to fall below
        // to stop it.
        double rate;
        bool stopped;
    } cases[] = {{0.4, true}, {0.5, false}, {0.9, false}};
    for (const auto& c : cases) {
        RTSStandaloneWorld::shared()->setPowerRatio(c.rate);
        EXPECT_EQ(c.stopped, RTSPowerBiz::shared()->checkThresholdPower(tower)) << c.rate;
        EXPECT_FALSE(RTSPowerBiz::shared()->checkThresholdPower(plain));
    }
}

} // namespace
