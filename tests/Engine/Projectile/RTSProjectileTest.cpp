/*
 * Fires shots of each weapon kind and checks their scatter, flight time, hits, reuse and starting
 * points. The factory takes a free shot of the same projectile id from the manager's list or adds
 * a new one, and the manager's ticks fly it, apply its effects and free it again. The first
 * fixture works with bare shots, the second gives them pictures on a running scene. Pictures move
 * with the director's loop and the battle with the manager's tick, and the tests drive the two
 * apart to show that the battle does not depend on the pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Engine/Effect/RTSEffects.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Projectile/IRTSProjectile.h"
#include "Engine/Projectile/IRTSProjectileModel.h"
#include "Engine/Projectile/RTSProjectileFactory.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "Foundation/IQVGameLayer.h"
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
            // One weapon for each kind, with the enum's number in its id, which kind() puts
            // together again. All of them fire p_test, so they draw on the same pool of shots.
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
            // This projectile id is defined nowhere in the configuration, so its shots have no
            // unit type to take values from.
            unknown->set_projectileid("p_nowhere");
            unknown->set_projectiletype(RTS_PROJECTILE_TYPE_FIRE);
            unknown->add_effects("e_hit");
        });
        source_ = soldierAt(defender(), 0, 0, 1);
    }

    static RTSCfgWeapon* weapon(const std::string& id) { return RTSConfiguration::shared()->getWeapon(id); }
    static RTSCfgWeapon* kind(RTS_PROJECTILE_TYPE type) { return weapon("w_kind" + std::to_string(type)); }
    // Effects are handed over by the caller, so a test can fire a weapon with others than its
    // configured ones. Either a target or an end point is given; the one not used is null or
    // RTS_POINT3D_NONE.
    void shoot(RTSCfgWeapon* definition, IRTSUnit* target, const Vec3& end, const std::vector<std::string>& effects) {
        RTSProjectileFactory::shared()->createProjectile(definition, source_, target, nullptr, effects, RTS_POINT3D_NONE(),
                                                         end);
    }
    // New shots are added at the back, so this is the latest launch as long as no older shot was
    // reused. The list must not be empty.
    static IRTSProjectileModel* last() { return manager()->getProjectiles().back()->getProjectileModel(); }

    IRTSUnit* source_ = nullptr;
};

TEST_F(RTSProjectileTest, ScatterDrawsTwoNumbersOfTheBattleGenerator) {
    QVGlobals::shared()->battleRandom->init(1234);
    // A second generator with the same seed foretells the draws, which fixes their order as well:
    // first x, then z.
    QVRandom replica;
    replica.init(1234);
    shoot(weapon("w_scatter"), nullptr, Vec3(100, 0, 200), {});
    const double q1 = replica.nextDouble();
    const double q2 = replica.nextDouble();
    // The offset is the random size times 0.5 minus the draw, and z gets half of it. With a size
    // of 20, draws of 0.25 would move the end by 5 in x and 2.5 in z.
    EXPECT_FLOAT_EQ(static_cast<float>(100 + 20 * (0.5 - q1)), last()->getEndX());
    EXPECT_FLOAT_EQ(static_cast<float>(200 + 20 * (0.5 - q2) * 0.5), last()->getEndZ());
    EXPECT_EQ(0, last()->getEndY());
    // The next numbers agree only if both generators stand at the same place. One draw more or
    // less in the factory would shift every later random result of the battle.
    EXPECT_EQ(replica.nextInt(), QVGlobals::shared()->battleRandom->nextInt()) << "exactly two draws";
    for (int i = 0; i < 50; ++i) {
        RTSProjectileFactory::shared()->createProjectile(weapon("w_scatter"), source_, nullptr, nullptr, {},
                                                         RTS_POINT3D_NONE(), Vec3(100, 0, 200));
        // The draws lie between 0 and 1, so x strays by at most 20 * 0.5 = 10 and z by half of
        // that.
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

    // Without a source the factory returns before adding anything, so the list still holds just
    // the first shot.
    RTSProjectileFactory::shared()->createProjectile(kind(RTS_PROJECTILE_TYPE_FIRE), nullptr, target, nullptr,
                                                     {"e_hit"}, RTS_POINT3D_NONE(), RTS_POINT3D_NONE());
    EXPECT_EQ(1u, manager()->getProjectiles().size()) << "no source, no shot";
}

TEST_F(RTSProjectileTest, FlyingShotsHitOnceAfterTheirFlightTime) {
    for (RTS_PROJECTILE_TYPE type : {RTS_PROJECTILE_TYPE_FIRE, RTS_PROJECTILE_TYPE_MISSILE}) {
        IRTSUnit* target = soldierAt(attacker(), 100, 0, 10 + type);
        // The shot has no target unit, only a point, so it is the blast at that point that has to
        // find the soldier standing there.
        shoot(kind(type), nullptr, Vec3(100, 0, 0), {"e_blast"});
        IRTSProjectileModel* model = last();
        for (int frame = 1; frame <= 30; ++frame) {
            manager()->tick(kFrame);
            // At 10 a frame the distance of 100 takes ten frames: life stays 100 through frame 9
            // and drops to 90 in frame 10. Going on to frame 30 shows that the shot does not hit
            // again.
            EXPECT_EQ(frame < 10 ? 100 : 90, life(target)) << "kind " << type << " frame " << frame;
        }
        EXPECT_FALSE(model->isInUse()) << "kind " << type;
        // The next kind's soldier stands on the same point, so this one is taken out of the battle
        // first.
        target->getModel()->setAlive(false);
    }
}

TEST_F(RTSProjectileTest, BeamsAndBlowsHitInTheFrameAfterLaunchAtAnyDistance) {
    for (RTS_PROJECTILE_TYPE type : {RTS_PROJECTILE_TYPE_LASER, RTS_PROJECTILE_TYPE_MELEE}) {
        // At the projectile's speed of 10 this distance would take 90 frames, yet the first tick
        // already brings the hit. The second tick shows that it is not repeated.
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
    // Forty ticks are well past the ten frames of flight, so both shots have landed and are free
    // for the next launch.
    for (int i = 0; i < 40; ++i) manager()->tick(kFrame);
    shoot(kind(RTS_PROJECTILE_TYPE_FIRE), target, RTS_POINT3D_NONE(), {"e_hit"});
    EXPECT_EQ(2u, manager()->getProjectiles().size()) << "two weapons of one projectile id share the pool";

    // The pool is searched by projectile id even where that id has no definition. If such shots
    // were not found again, five launches would add five entries instead of one.
    for (int i = 0; i < 5; ++i) {
        shoot(weapon("w_unknown"), target, RTS_POINT3D_NONE(), {"e_hit"});
        manager()->tick(kFrame);
        manager()->tick(kFrame);
    }
    EXPECT_EQ(3u, manager()->getProjectiles().size()) << "one shot of the unknown id, reused";
}

// Shots whose pictures play: a beam (effect 821) and a missile (effect 820), whose pictures
// fade or end on the engine's real time while the battle counts its own frames.
class RTSProjectileReplaySpeedTest : public testsupport::CombatWorldTest {
protected:
    void SetUp() override {
        CombatWorldTest::SetUp();
        edit([](RTSCfgFile& file) {
            projectileIn(file, "p_beam", 10);
            projectileIn(file, "p_rocket", 8);
            projectileIn(file, "p_blank", 10);
            for (RTSCfgUnit& unit : *file.mutable_units()) {
                if (unit.id() == "p_beam") unit.mutable_display()->set_displaytype(RTS_DISPLAY_TYPE_PROJECTILE_LASER);
                if (unit.id() == "p_beam") unit.mutable_display()->set_displayid("821");
                if (unit.id() == "p_rocket") unit.mutable_display()->set_displaytype(RTS_DISPLAY_TYPE_PROJECTILE_MISSILE);
                if (unit.id() == "p_rocket") unit.mutable_display()->set_displayid("820");
                if (unit.id() == "p_rocket") unit.mutable_mover()->set_acceleration(8);
                if (unit.id() == "p_blank") unit.mutable_display()->set_displaytype(RTS_DISPLAY_TYPE_PROJECTILE_LASER);
                if (unit.id() == "p_blank") unit.mutable_display()->set_displayid("829");   // no such picture
                // The soldiers are drawn, their muzzle off their feet.
                if (unit.id() == "302") unit.mutable_display()->set_displaytype(RTS_DISPLAY_TYPE_UNIT);
                if (unit.id() == "302") unit.mutable_display()->set_displayid("822");
            }
            effectIn(file, "e_hit", RTS_EFFECT_TYPE_LIFE, {-1});
            RTSCfgWeapon* beam = weaponIn(file, "w_beam");
            beam->set_projectileid("p_beam");
            beam->set_projectiletype(RTS_PROJECTILE_TYPE_LASER);
            beam->add_effects("e_hit");
            RTSCfgWeapon* rocket = weaponIn(file, "w_rocket_shot");
            rocket->set_projectileid("p_rocket");
            rocket->set_projectiletype(RTS_PROJECTILE_TYPE_MISSILE);
            rocket->add_effects("e_hit");
            RTSCfgWeapon* blank = weaponIn(file, "w_blank");
            blank->set_projectileid("p_blank");
            blank->set_projectiletype(RTS_PROJECTILE_TYPE_LASER);
            blank->add_effects("e_hit");
        });
        std::string items = itemsText();
        // The last closing bracket of the item list is replaced by three more items and a new
        // bracket. The added text starts with a comma, so the list must already hold an item.
        items.replace(items.rfind(']'), 1,
                      R"(, {"id": 820, "category": "effect"}, {"id": 821, "category": "effect"}, {"id": 822, "category": "unit"}])");
        // The old instance is dropped before the longer list is loaded, and the pictures below are
        // attached to items of the new one.
        QVConfigs::purge();
        QVConfigs::shared()->setup(items);
        const std::string folder = platform::FileUtils::shared().getSearchPaths().front();
        std::filesystem::create_directories(folder + "images");
        // The strips are written to the first search path, where the file lookup begins.
        testsupport::addFrameStrip(folder, QVConfigs::shared()->getItem(820), "static", "images/rocket.png", 40);
        testsupport::addFrameStrip(folder, QVConfigs::shared()->getItem(821), "static", "images/beam.png", 4);
        QVItem* soldier = QVConfigs::shared()->getItem(822);
        testsupport::addFrameStrip(folder, soldier, "static", "images/soldier.png", 8);
        soldier->itemData.loopLength = 8;
        soldier->itemData.radiusX = 20;
        soldier->itemData.radiusY = 10;
        soldier->itemData.shootY = 30;
        // Pictures play on nodes of the running scene.
        platform::Scene* scene = platform::Scene::create();
        platform::Director::shared().runWithScene(scene);
        platform::Director::shared().mainLoop(0);
        scene->addChild(IQVGameLayer::shared());
    }

    // Which pooled shot each launch took (its place in the projectile list), over a
    // battle of 400 frames in which the battle runs speed frames per engine frame.
    std::vector<size_t> launches(int speed) {
        IRTSUnit* source = soldierAt(defender(), 0, 0, 1);
        IRTSUnit* target = soldierAt(attacker(), 300, 0, 2);
        target->getModel()->setLife(100000);
        std::vector<size_t> taken;
        for (int frame = 0; frame < 400; ++frame) {
            // Beams leave on frames 0, 10, 20 and so on, 40 in all; missiles on 3, 28, 53 up to
            // 378, which makes 16. Those frames end in 3 or 8, so the two never fall together.
            const char* weaponId = frame % 10 == 0 ? "w_beam" : frame % 25 == 3 ? "w_rocket_shot" : nullptr;
            if (weaponId) {
                const std::vector<IRTSProjectile*>& shots = manager()->getProjectiles();
                // Notes which shots were in use before the launch, since the factory does not tell
                // which one it took.
                std::vector<bool> busy;
                for (IRTSProjectile* shot : shots) busy.push_back(shot->getProjectileModel()->isInUse());
                RTSProjectileFactory::shared()->createProjectile(weapon(weaponId), source, target, nullptr, {"e_hit"},
                                                                 RTS_POINT3D_NONE(), RTS_POINT3D_NONE());
                // The list is held by reference, so its size already counts a shot that was just
                // added, and the last place is the answer for a new one. A shot that was free
                // before and is in use now was reused, and its place wins.
                size_t index = shots.size() - 1;
                for (size_t i = 0; i < busy.size(); ++i) {
                    if (!busy[i] && shots[i]->getProjectileModel()->isInUse()) index = i;
                }
                taken.push_back(index);
            }
            manager()->tick(kFrame);
            // The pictures move on once per engine frame, whatever the battle's speed.
            if ((frame + 1) % speed == 0) platform::Director::shared().mainLoop(kFrame);
        }
        return taken;
    }
    static RTSCfgWeapon* weapon(const std::string& id) { return RTSConfiguration::shared()->getWeapon(id); }
};

TEST_F(RTSProjectileReplaySpeedTest, ShotsAreReusedInTheSameOrderAtOneAndFourTimesSpeed) {
    const std::vector<size_t> normal = launches(1);
    const size_t pooled = manager()->getProjectiles().size();
    ASSERT_EQ(56u, normal.size());
    // A second battle from nothing: no units, no shots, no pictures.
    manager()->clear();
    RTSGame::shared()->clear();
    RTSProjectileFactory::purge();
    RTSEffects::shared()->clear();
    const std::vector<size_t> fast = launches(4);
    EXPECT_EQ(normal, fast) << "the same shot takes each launch at 1x and 4x";
    EXPECT_EQ(pooled, manager()->getProjectiles().size()) << "no more shots kept at 4x";
    // Beams come every 10 frames and stay busy for 24, so the launches at 0, 10 and 20 need three
    // shots and the one at 30 takes the first again. The other two are missiles, because one is
    // still flying when the next leaves 25 frames later.
    EXPECT_EQ(5u, pooled) << "a beam is free 24 frames after its launch, a missile once it has landed";
}

// A shot starts where the battle's model puts the shooter's muzzle, whatever the camera
// shows: a replay zooms its view to a half and pans it, and its rockets and beams fly from
// the same points as the battle's. (They once started from the sprite's transform on
// screen, a millionth apart at first, then growing.)
TEST_F(RTSProjectileReplaySpeedTest, ShotsStartWhereTheModelSaysWhateverTheCamera) {
    IRTSUnit* source = soldierAt(defender(), 120.5f, -40.25f, 1);
    IRTSUnit* target = soldierAt(attacker(), 300, 75, 2);
    // The shooter is turned and stands off the origin, so a start point taken from its feet or
    // from an unturned muzzle would not match.
    source->getMover()->getModel()->setAngle(33.5f);
    IQVGameLayer* layer = IQVGameLayer::shared();
    ASSERT_NE(nullptr, layer);
    struct View {
        float scale;
        Vec2 position;
    };
    const View views[] = {{1, Vec2(0, 0)}, {0.5f, Vec2(256, 192)}, {1.5f, Vec2(-300, 120)}};
    std::vector<Vec3> starts;
    for (const char* weaponId : {"w_rocket_shot", "w_beam"}) {
        for (const View& view : views) {
            layer->setScale(view.scale);
            layer->setPosition(view.position);
            // The director runs once after each camera change, so the nodes have taken on the new
            // view before the shot leaves.
            platform::Director::shared().mainLoop(kFrame);
            RTSProjectileFactory::shared()->createProjectile(weapon(weaponId), source, target, nullptr, {"e_hit"},
                                                             RTS_POINT3D_NONE(), RTS_POINT3D_NONE());
            // The manager does not tick in this test, so no shot becomes free, each launch adds
            // one, and the back of the list is the shot just fired.
            const IRTSProjectileModel* shot = manager()->getProjectiles().back()->getProjectileModel();
            starts.push_back(Vec3(shot->getStartX(), shot->getStartY(), shot->getStartZ()));
        }
    }
    const Vec3 muzzle = source->getLaunchPoint3D();
    // Six starts are compared with one muzzle point: numbers 0 to 2 are the missiles and 3 to 5
    // the beams, each in the order of the views.
    for (size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i));
        EXPECT_FLOAT_EQ(muzzle.x, starts[i].x);
        EXPECT_FLOAT_EQ(0, starts[i].y) << "rockets and beams leave from the ground";
        EXPECT_FLOAT_EQ(muzzle.z, starts[i].z);
    }
}

TEST_F(RTSProjectileReplaySpeedTest, ABeamWithoutPictureIsFreeAfterItsHit) {
    IRTSUnit* source = soldierAt(defender(), 0, 0, 1);
    IRTSUnit* target = soldierAt(attacker(), 300, 0, 2);
    for (int shot = 0; shot < 3; ++shot) {
        RTSProjectileFactory::shared()->createProjectile(weapon("w_blank"), source, target, nullptr, {"e_hit"},
                                                         RTS_POINT3D_NONE(), RTS_POINT3D_NONE());
        manager()->tick(kFrame);
        // Each hit takes 1, so the target goes from 100 to 99, 98 and 97.
        EXPECT_EQ(100 - 1 - shot, life(target)) << "it hits";
        // With no picture to fade, the beam is free in the same tick as its hit, not after 24
        // frames like the drawn one. If it waited for a picture that never plays, each launch
        // would add another shot.
        EXPECT_FALSE(manager()->getProjectiles().back()->getProjectileModel()->isInUse()) << "shot " << shot;
    }
    EXPECT_EQ(1u, manager()->getProjectiles().size()) << "one shot, reused";
}

} // namespace
