/*
 * Drives weapons by hand in a small combat world and pins down when they fire, what a shot costs,
 * how ranges are judged and how targets are found. Tests that need special weapon settings edit
 * the configuration first, then place units and have the shared factory build a separate weapon
 * for one of them. Ticking that weapon, or calling fire() and the search methods directly, changes
 * its model, whose counters and cooldown the checks read back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/SkillState/RTSSkillStateEmpty.h"
#include "Engine/Weapon/RTSWeapon.h"
#include "Engine/Weapon/RTSWeaponFactory.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

constexpr float kFrame = 0.025f;

class RTSWeaponTest : public testsupport::CombatWorldTest {
protected:
    // A weapon of the id for the unit, aimed at the target.
    static std::unique_ptr<IRTSWeapon> weaponOf(IRTSUnit* owner, const std::string& id, IRTSUnit* target) {
        // The caller owns the raw pointer the factory returns. The target has to be set before
        // updateTargetDistance(), because that distance is measured to it.
        std::unique_ptr<IRTSWeapon> weapon(RTSWeaponFactory::shared()->createWeapon(owner, id));
        weapon->getModel()->setTarget(target);
        weapon->updateTargetDistance();
        return weapon;
    }
};

TEST_F(RTSWeaponTest, BurstsAndReloadGiveTheFiringRhythm) {
    edit([](RTSCfgFile& file) {
        RTSCfgWeapon* burst = weaponIn(file, "w_burst");
        burst->set_projectilecount(3);
        burst->set_projectilerate(4);
        burst->set_rate(30);
    });
    IRTSUnit* tower = unitAt(defender(), "52", 0, 0, 1);
    IRTSUnit* soldier = soldierAt(attacker(), 100, 0, 2);
    std::unique_ptr<IRTSWeapon> weapon = weaponOf(tower, "w_burst", soldier);
    std::vector<int> shots;
    for (int frame = 1; frame <= 90; ++frame) {
        weapon->tick(kFrame);
        // The cooldown restarts at 30 with each shot and counts down afterwards, so reading 30
        // marks the frame of a shot.
        if (weapon->getModel()->getReloadCD() == 30) shots.push_back(frame);
    }
    // Shots within a burst are 4 frames apart. The next burst opens 30 frames after the last shot
    // of the one before, not after its first: 12 + 30 = 42 and 50 + 30 = 80. The very first shot
    // also waits 4 frames.
    EXPECT_EQ((std::vector<int>{4, 8, 12, 42, 46, 50, 80, 84, 88}), shots);
}

TEST_F(RTSWeaponTest, ShotsWithoutEffectsCountCostEnergyAndRaiseNoFireEvent) {
    edit([](RTSCfgFile& file) {
        RTSCfgFireCost* cost = weaponIn(file, "w_cost")->mutable_firecost();
        cost->set_type(RTS_WEAPON_FIRE_COST_TYPE_ENERGY);
        cost->set_amount(5);
        weaponIn(file, "w_plain");
    });
    IRTSUnit* hero = unitAt(attacker(), "6009", 0, 0, 1);
    IRTSUnit* soldier = soldierAt(defender(), 100, 0, 2);
    // 3 energy against a cost of 5: the balance must end at 0, not at -2.
    hero->getModel()->setEnergy(3);
    std::unique_ptr<IRTSWeapon> costly = weaponOf(hero, "w_cost", soldier);
    // Taken after the weapon is built, so that only the shot itself could change the count.
    const unsigned events = RTSAbilityFactory::shared()->getEventCount();
    EXPECT_TRUE(costly->fire()) << "a shortfall of energy does not stop the shot";
    EXPECT_EQ(0, hero->getModel()->getEnergy());
    EXPECT_EQ(1, costly->getModel()->getFireCount());
    EXPECT_EQ(events, RTSAbilityFactory::shared()->getEventCount());
    EXPECT_TRUE(manager()->getProjectiles().empty()) << "no effects, no shot";

    std::unique_ptr<IRTSWeapon> plain = weaponOf(hero, "w_plain", soldier);
    EXPECT_TRUE(plain->fire());
    EXPECT_EQ(RTS_UNIT_EVENT_FIRE, RTSAbilityFactory::shared()->getLastEvent());
}

TEST_F(RTSWeaponTest, AnInvincibleTargetIsRefusedBeforeAnyCounter) {
    edit([](RTSCfgFile& file) { weaponIn(file, "w_plain"); });
    IRTSUnit* tower = unitAt(defender(), "52", 0, 0, 1);
    IRTSUnit* soldier = soldierAt(attacker(), 100, 0, 2);
    RTSSkillStateEmpty* shield = RTSSkillStateEmpty::create();
    shield->setSkillStateType(7);
    shield->setTime(10);
    soldier->addSkillState(shield);
    std::unique_ptr<IRTSWeapon> weapon = weaponOf(tower, "w_plain", soldier);
    // The state was put on the soldier before the shot. The refusal comes ahead of the
    // bookkeeping, so both counters keep their starting 0.
    EXPECT_FALSE(weapon->fire());
    EXPECT_EQ(0, weapon->getModel()->getFireFrame());
    EXPECT_EQ(0, weapon->getModel()->getFireCount());
}

TEST_F(RTSWeaponTest, RangesWithTheAirBonus) {
    edit([](RTSCfgFile& file) { weaponIn(file, "w_ranged")->set_minrange(100); });
    IRTSUnit* tower = unitAt(defender(), "52", 0, 0, 1);   // sight 250
    struct Case {
        const char* type;
        float distance;
        bool attack, view;
    };
    // Type 302 can be attacked up to 300 and seen up to 250; for 310 both limits grow by a factor
    // of 1.2, to 360 and 300. The minimum range of 100 binds attacks only, so a target at 99 is in
    // view but cannot be attacked.
    const Case cases[] = {
        {"302", 300, true, false}, {"302", 301, false, false}, {"302", 100, true, true},  {"302", 99, false, true},
        {"310", 360, true, false}, {"310", 361, false, false}, {"310", 300, true, true},  {"310", 99, false, true},
        {"302", 250, true, true},  {"310", 301, true, false},
    };
    int id = 10;
    for (const Case& c : cases) {
        IRTSUnit* target = unitAt(attacker(), c.type, c.distance, 0, ++id);
        std::unique_ptr<IRTSWeapon> weapon = weaponOf(tower, "w_ranged", target);
        EXPECT_EQ(c.attack, weapon->isTargetInAttackRange()) << c.type << " at " << c.distance;
        EXPECT_EQ(c.view, weapon->isTargetInViewRange()) << c.type << " at " << c.distance;
        // The reach in pursuit is the plain sight plus the multiplied range. With a multiplier of
        // 1.2 that is 250 + 360 = 610, so 610 passes and 611 fails; multiplying the sight too
        // would give 660 and let 611 through.
        weapon->getModel()->setPursuitDistance(250 + 300 * weapon->getModel()->getRangeMultiplier());
        EXPECT_TRUE(weapon->isTargetInPursuitRange());
        weapon->getModel()->setPursuitDistance(251 + 300 * weapon->getModel()->getRangeMultiplier());
        EXPECT_FALSE(weapon->isTargetInPursuitRange()) << "the sight in pursuit is never multiplied";
        // Takes this row's target out of play, since the next row adds another unit to the same
        // world.
        target->getModel()->setAlive(false);
    }
}

TEST_F(RTSWeaponTest, StructuresSearchEveryFiveFramesAndOtherUnitsEveryForty) {
    IRTSUnit* tower = unitAt(defender(), "52", 0, 0, 1);
    IRTSUnit* rifleman = soldierAt(defender(), 0, 50, 2);
    soldierAt(attacker(), 100, 0, 3);
    auto searchFrames = [](IRTSUnit* unit) {
        const std::string id = unit->getWeapon()->getModel()->getConfig()->id();
        std::unique_ptr<IRTSWeapon> weapon(RTSWeaponFactory::shared()->createWeapon(unit, id));
        std::vector<int> frames;
        for (int frame = 1; frame <= 80; ++frame) {
            // The qualified call runs the base tick alone and bypasses any override in the weapon,
            // so the search below is the one the test asks for in each frame.
            weapon->IRTSTick::tick(kFrame);
            if (weapon->findTarget(false)) frames.push_back(frame);
        }
        return frames;
    };
    const std::vector<int> towerFrames = searchFrames(tower);
    // 80 frames with a search in every fifth make 16 hits, from frame 5 to frame 80.
    ASSERT_EQ(16u, towerFrames.size());
    EXPECT_EQ(5, towerFrames[0]);
    EXPECT_EQ(10, towerFrames[1]);
    EXPECT_EQ(80, towerFrames.back());
    EXPECT_EQ((std::vector<int>{40, 80}), searchFrames(rifleman));

    std::unique_ptr<IRTSWeapon> forced(RTSWeaponFactory::shared()->createWeapon(rifleman, "w_rifle"));
    EXPECT_NE(nullptr, forced->findTarget(true)) << "a forced search runs at once";
    forced->getModel()->setTargetPt(Vec2(10, 10));
    EXPECT_EQ(nullptr, forced->findTarget(true)) << "a point order is not replaced by a target";
    // Without force the call still clears the point, but it returns no target from this weapon,
    // which has never ticked.
    EXPECT_EQ(nullptr, forced->targetGone(false));
    EXPECT_FALSE(forced->getModel()->hasTargetPt());
    EXPECT_NE(nullptr, forced->targetGone(true)) << "the point goes first, then the search runs";
}

TEST_F(RTSWeaponTest, ResetMakesTheWeaponReady) {
    edit([](RTSCfgFile& file) { weaponIn(file, "w_plain")->set_rate(30); });
    IRTSUnit* tower = unitAt(defender(), "52", 0, 0, 1);
    IRTSUnit* soldier = soldierAt(attacker(), 100, 0, 2);
    std::unique_ptr<IRTSWeapon> weapon = weaponOf(tower, "w_plain", soldier);
    // This weapon has no burst settings, so its first tick already fires and leaves the cooldown
    // at the full 30.
    weapon->tick(kFrame);
    EXPECT_EQ(30, weapon->getModel()->getReloadCD());
    weapon->resetTick();
    // The ready value after a reset is -1, not 0. Without the reset the next shot would have to
    // wait for the 30 frames to run down.
    EXPECT_EQ(-1, weapon->getModel()->getReloadCD());
    EXPECT_EQ(0, weapon->getModel()->getFireCount());
    EXPECT_EQ(0, weapon->getTickCount());
    weapon->tick(kFrame);
    EXPECT_EQ(30, weapon->getModel()->getReloadCD()) << "fires again at once";
}

} // namespace
