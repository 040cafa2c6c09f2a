#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Engine/Effect/RTSEffects.h"
#include "Engine/Projectile/IRTSProjectile.h"
#include "Engine/Projectile/IRTSProjectileModel.h"
#include "Engine/Projectile/RTSProjectileFactory.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "support/CombatWorld.h"
#include "support/FrameStrips.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kFrame = 0.025f;

class RTSProjectileTest : public testsupport::CombatWorldTest {
protected:
    void SetUp() override {
        CombatWorldTest::SetUp();
        edit([](RTSCfgFile& file) {
            projectileIn(file, "p_test", 10);
            effectIn(file, "e_hit", RTS_EFFECT_TYPE_LIFE, {-10});
            effectIn(file, "e_blast", RTS_EFFECT_TYPE_LIFE, {-10, 30});
            for (auto kind : {RTS_PROJECTILE_TYPE_FIRE, RTS_PROJECTILE_TYPE_LASER, RTS_PROJECTILE_TYPE_MISSILE,
                              RTS_PROJECTILE_TYPE_MELEE}) {
                RTSCfgWeapon* weapon = weaponIn(file, "w_kind" + std::to_string(kind));
                weapon->set_projectileid("p_test");
                weapon->set_projectiletype(kind);
                weapon->add_effects("e_hit");
            }
            RTSCfgWeapon* scatter = weaponIn(file, "w_scatter");
            scatter->set_randomsize(20);
            scatter->set_projectileid("p_test");
            scatter->set_projectiletype(RTS_PROJECTILE_TYPE_FIRE);
            RTSCfgWeapon* unknown = weaponIn(file, "w_unknown");
            unknown->set_projectileid("p_nowhere");
            unknown->set_projectiletype(RTS_PROJECTILE_TYPE_FIRE);
            unknown->add_effects("e_hit");
        });
        source_ = soldierAt(defender(), 0, 0, 1);
    }

    static RTSCfgWeapon* weapon(const std::string& id) { return RTSConfiguration::shared()->getWeapon(id); }
    static RTSCfgWeapon* kind(RTS_PROJECTILE_TYPE type) { return weapon("w_kind" + std::to_string(type)); }
    void shoot(RTSCfgWeapon* definition, IRTSUnit* target, const Vec3& end, const std::vector<std::string>& effects) {
        RTSProjectileFactory::shared()->createProjectile(definition, source_, target, nullptr, effects, RTS_POINT3D_NONE(),
                                                         end);
    }
    static IRTSProjectileModel* last() { return manager()->getProjectiles().back()->getProjectileModel(); }

    IRTSUnit* source_ = nullptr;
};

TEST_F(RTSProjectileTest, ScatterDrawsTwoNumbersOfTheBattleGenerator) {
    QVGlobals::shared()->battleRandom->init(1234);
    QVRandom replica;
    replica.init(1234);
    shoot(weapon("w_scatter"), nullptr, Vec3(100, 0, 200), {});
    const double q1 = replica.nextDouble();
    const double q2 = replica.nextDouble();
    EXPECT_FLOAT_EQ(static_cast<float>(100 + 20 * (0.5 - q1)), last()->getEndX());
    EXPECT_FLOAT_EQ(static_cast<float>(200 + 20 * (0.5 - q2) * 0.5), last()->getEndZ());
    EXPECT_EQ(0, last()->getEndY());
    EXPECT_EQ(replica.nextInt(), QVGlobals::shared()->battleRandom->nextInt()) << "exactly two draws";
    for (int i = 0; i < 50; ++i) {
        RTSProjectileFactory::shared()->createProjectile(weapon("w_scatter"), source_, nullptr, nullptr, {},
                                                         RTS_POINT3D_NONE(), Vec3(100, 0, 200));
        EXPECT_LE(std::fabs(last()->getEndX() - 100), 10);
        EXPECT_LE(std::fabs(last()->getEndZ() - 200), 5);
    }
}

TEST_F(RTSProjectileTest, ShotsLaunchFromTheSourceWithTheirWeaponAndHistories) {
    IRTSUnit* target = soldierAt(attacker(), 100, 0, 2);
    RTSProjectileFactory::shared()->createProjectileWithHistory(kind(RTS_PROJECTILE_TYPE_FIRE), source_, target, nullptr,
                                                                {"e_hit"}, RTS_POINT3D_NONE(), Vec3(100, 50, 0),
                                                                {"e_chain"}, {7});
    IRTSProjectileModel* model = last();
    EXPECT_TRUE(model->isInUse());
    EXPECT_FALSE(model->isHit());
    EXPECT_EQ(source_, model->getSourceUnit());
    EXPECT_EQ(target, model->getTargetUnit());
    EXPECT_EQ(kind(RTS_PROJECTILE_TYPE_FIRE), model->getWeapon());
    EXPECT_EQ(std::vector<std::string>{"e_chain"}, model->getEffectCallHistory());
    EXPECT_EQ(std::vector<uint32_t>{7}, model->getEffectTargetHistory());
    EXPECT_EQ(0, model->getEndY()) << "shots land on the ground";
    EXPECT_EQ(10, model->getFrameBeforeHit()) << "100 at 10 a frame";

    RTSProjectileFactory::shared()->createProjectile(kind(RTS_PROJECTILE_TYPE_FIRE), nullptr, target, nullptr,
                                                     {"e_hit"}, RTS_POINT3D_NONE(), RTS_POINT3D_NONE());
    EXPECT_EQ(1u, manager()->getProjectiles().size()) << "no source, no shot";
}

TEST_F(RTSProjectileTest, FlyingShotsHitOnceAfterTheirFlightTime) {
    for (RTS_PROJECTILE_TYPE type : {RTS_PROJECTILE_TYPE_FIRE, RTS_PROJECTILE_TYPE_MISSILE}) {
        IRTSUnit* target = soldierAt(attacker(), 100, 0, 10 + type);
        shoot(kind(type), nullptr, Vec3(100, 0, 0), {"e_blast"});
        IRTSProjectileModel* model = last();
        for (int frame = 1; frame <= 30; ++frame) {
            manager()->tick(kFrame);
            EXPECT_EQ(frame < 10 ? 100 : 90, life(target)) << "kind " << type << " frame " << frame;
        }
        EXPECT_FALSE(model->isInUse()) << "kind " << type;
        target->getModel()->setAlive(false);
    }
}

TEST_F(RTSProjectileTest, BeamsAndBlowsHitInTheFrameAfterLaunchAtAnyDistance) {
    for (RTS_PROJECTILE_TYPE type : {RTS_PROJECTILE_TYPE_LASER, RTS_PROJECTILE_TYPE_MELEE}) {
        IRTSUnit* target = soldierAt(attacker(), 900, 0, 10 + type);
        shoot(kind(type), target, RTS_POINT3D_NONE(), {"e_hit"});
        EXPECT_EQ(100, life(target));
        manager()->tick(kFrame);
        EXPECT_EQ(90, life(target)) << "kind " << type;
        manager()->tick(kFrame);
        EXPECT_EQ(90, life(target)) << "kind " << type;
    }
}

TEST_F(RTSProjectileTest, FreeShotsOfOneIdAreReusedAlsoWithoutAUnitType) {
    IRTSUnit* target = soldierAt(attacker(), 100, 0, 2);
    shoot(kind(RTS_PROJECTILE_TYPE_FIRE), target, RTS_POINT3D_NONE(), {"e_hit"});
    shoot(kind(RTS_PROJECTILE_TYPE_MISSILE), target, RTS_POINT3D_NONE(), {"e_hit"});
    EXPECT_EQ(2u, manager()->getProjectiles().size()) << "a shot in flight is not reused";
    for (int i = 0; i < 40; ++i) manager()->tick(kFrame);
    shoot(kind(RTS_PROJECTILE_TYPE_FIRE), target, RTS_POINT3D_NONE(), {"e_hit"});
    EXPECT_EQ(2u, manager()->getProjectiles().size()) << "two weapons of one projectile id share the pool";

    for (int i = 0; i < 5; ++i) {
        shoot(weapon("w_unknown"), target, RTS_POINT3D_NONE(), {"e_hit"});
        manager()->tick(kFrame);
        manager()->tick(kFrame);
    }
    EXPECT_EQ(3u, manager()->getProjectiles().size()) << "one shot of the unknown id, reused";
}

} // namespace
