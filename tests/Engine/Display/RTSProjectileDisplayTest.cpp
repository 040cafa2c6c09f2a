/*
 * Checks how the displays of laser, fire and missile shots place, stretch and turn their sprites.
 * The fixture adds four projectile units and their pictures to the battle data, and shot() builds
 * a projectile with a filled model as if the soldier had fired it. A test then attaches the
 * display and reads the sprite, and for a spinning missile drives tick() by hand. Fire shots
 * differ in that they share one flame per source unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Engine/Display/RTSProjectileFireDisplay.h"
#include "Engine/Display/RTSProjectileLaserDisplay.h"
#include "Engine/Display/RTSProjectileMissileDisplay.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Projectile/IRTSProjectile.h"
#include "Engine/Projectile/IRTSProjectileModel.h"
#include "Foundation/RTSConfiguration.h"
#include "support/BattleWorld.h"
#include "support/ImageFiles.h"

using namespace Quarvel;
using platform::Vec3;

namespace {

class RTSProjectileDisplayTest : public testsupport::BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        RTSConfig::RTSCfgFile file = battleFile();
        const struct { const char* id; RTSConfig::RTS_DISPLAY_TYPE type; const char* picture; } shots[] = {
            {"901", RTSConfig::RTS_DISPLAY_TYPE_PROJECTILE_MISSILE, "820"},
            {"902", RTSConfig::RTS_DISPLAY_TYPE_PROJECTILE_LASER, "821"},
            {"903", RTSConfig::RTS_DISPLAY_TYPE_PROJECTILE_FIRE, "822"},
            {"904", RTSConfig::RTS_DISPLAY_TYPE_PROJECTILE_LASER, "823"},
        };
        for (const auto& s : shots) {
            RTSConfig::RTSCfgUnit* unit = file.add_units();
            // CopyFrom replaces everything in the new unit, so the weapons, id, attributes and
            // display must be changed after it.
            unit->CopyFrom(file.units(3));   // the soldier's mover
            unit->clear_weapons();
            unit->set_id(s.id);
            unit->set_attributes(RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_PROJECTILE);
            unit->mutable_display()->set_displaytype(s.type);
            unit->mutable_display()->set_displayid(s.picture);
        }
        resetBattleData();
        loadDataFile(file);
        std::string items = itemsText();
        // The last bracket closes the item list and gives way to four more entries and a new
        // bracket. The inserted text begins with a comma, so the list must already hold an item.
        items.replace(items.rfind(']'), 1,
                      R"(, {"id": 820, "category": "effect"}, {"id": 821, "category": "effect"},
                         {"id": 822, "category": "effect"}, {"id": 823, "category": "effect"}])");
        // The items must be set up anew before sheet() is called, since it looks up each item by
        // its id.
        QVConfigs::purge();
        QVConfigs::shared()->setup(items);
        const std::string folder = platform::FileUtils::shared().getSearchPaths().front();
        std::filesystem::create_directories(folder + "images");
        sheet(folder, 820, 16);
        sheet(folder, 821, 50);
        sheet(folder, 822, 20);
        sheet(folder, 823, 0);   // a beam picture without width
        soldier = spawn(attacker(), R"({"id": 10, "t": "302", "x": 0, "y": 0})");
    }
    void TearDown() override {
        for (IRTSProjectile* shot : shots_) {
            // Flames and their counts are static and kept by unit id, so a shot left attached
            // could carry over into the next test. Detaching must come before the delete.
            if (shot->getDisplay()) shot->getDisplay()->dettach();
            delete shot;
        }
        shots_.clear();
        BattleWorldTest::TearDown();
    }
    static void sheet(const std::string& folder, int id, int width) {
        const std::string file = "images/shot" + std::to_string(id) + ".png";
        // An image needs some width, so the file is at least 2 pixels wide, while frameW keeps the
        // 0 that the beam test needs. For width 16 the file is 32 x 16, with frames at x = 0 and
        // 16.
        testsupport::writePng(folder, file, std::max(width, 1) * 2, 16);
        auto* state = new QVItem::STATE_DATA();
        state->name = "static";
        state->src = file;
        state->frameW = width;
        state->frameH = 16;
        for (int i = 0; i < 2; ++i) {
            QVItem::FRAME_DATA frame;
            frame.x = i * width;
            frame.width = std::max(width, 1);
            frame.height = 16;
            state->frames.push_back(frame);
        }
        QVConfigs::shared()->getItem(id)->addState(state);
    }
    // Kind chooses the projectile class, so a test can ask for a falling missile. The model is
    // filled before setModel() receives it. The shot stays in shots_, and TearDown() deletes it.
    template <class Kind = IRTSProjectile>
    IRTSProjectile* shot(const char* type, const Vec3& from, const Vec3& to) {
        auto* model = new IRTSProjectileModel();
        model->setConfig(RTSConfiguration::shared()->getUnit(type));
        model->setType(type);
        model->setSourceUnit(soldier);
        model->setStartX(from.x);
        model->setStartY(from.y);
        model->setStartZ(from.z);
        model->setEndX(to.x);
        model->setEndY(to.y);
        model->setEndZ(to.z);
        auto* projectile = new Kind();
        projectile->setModel(model);
        shots_.push_back(projectile);
        return projectile;
    }
    RTSUnit* soldier = nullptr;
    std::vector<IRTSProjectile*> shots_;
};

TEST_F(RTSProjectileDisplayTest, TheLaserBeamIsStretchedFromMuzzleToEndPoint) {
    // The scale is the length over the ground divided by the picture width: (30, 40) gives 50 / 50
    // = 1 and (60, 80) gives 100 / 50 = 2. Heights are left out; with the drop of 10 the first
    // beam would be about 51 long. A width of 0 cannot be divided by, so the scale stays 1.
    const struct { const char* type; Vec3 to; float scale; const char* label; } cases[] = {
        {"902", Vec3(30, 0, 40), 1, "as long as its picture"},
        {"902", Vec3(60, 5, 80), 2, "twice as long"},
        {"904", Vec3(60, 0, 80), 1, "a picture without width keeps its size"},
    };
    for (const auto& c : cases) {
        IRTSProjectile* beam = shot(c.type, Vec3(0, 10, 0), c.to);
        beam->getDisplay()->attach();
        RTSSprite* sprite = beam->getDisplay()->getDisplaySprite();
        ASSERT_NE(nullptr, sprite) << c.label;
        EXPECT_FLOAT_EQ(c.scale, sprite->getBody()->getScaleX()) << c.label;
        EXPECT_TRUE(std::isfinite(sprite->getBody()->getScaleX())) << c.label;
        EXPECT_EQ(Vec3(0, 10, 0), sprite->getPosition3D()) << c.label;
        // The direction is atan2(40, 30) = 53.13 degrees, negated for the turn about y; the three
        // end points lie the same way.
        EXPECT_NEAR(-53.1301f, sprite->getRotation3D().y, 0.001f) << c.label;
    }
}

TEST_F(RTSProjectileDisplayTest, OneFlameServesAllFireShotsOfAUnit) {
    IRTSProjectile* first = shot("903", Vec3(1, 2, 3), Vec3(50, 0, 50));
    IRTSProjectile* second = shot("903", Vec3(4, 5, 6), Vec3(50, 0, 50));
    first->getDisplay()->attach();
    RTSSprite* flame = RTSProjectileFireDisplay::getFireDisplay(10);
    ASSERT_NE(nullptr, flame);
    // Both shots come from unit 10, the key for the flame and its count. The second attach moves
    // the existing flame and raises the count to 2; the flame goes only when the count is back at
    // 0.
    second->getDisplay()->attach();
    EXPECT_EQ(flame, RTSProjectileFireDisplay::getFireDisplay(10));
    EXPECT_EQ(2, RTSProjectileFireDisplay::getProjectileCount(10));
    EXPECT_EQ(Vec3(4, 5, 6), flame->getPosition3D()) << "at the newest shot's start";
    first->getDisplay()->dettach();
    EXPECT_EQ(flame, RTSProjectileFireDisplay::getFireDisplay(10)) << "one shot still burns";
    second->getDisplay()->dettach();
    EXPECT_EQ(nullptr, RTSProjectileFireDisplay::getFireDisplay(10));
    EXPECT_EQ(0, RTSProjectileFireDisplay::getProjectileCount(10));
}

TEST_F(RTSProjectileDisplayTest, ASquareMissileSpinsAsItFlies) {
    IRTSProjectile* missile = shot("901", Vec3(0, 0, 0), Vec3(500, 0, 0));
    auto* display = dynamic_cast<RTSProjectileMissileDisplay*>(missile->getDisplay());
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(16, display->getPictureLength());
    display->setAspectRatio(1);
    display->attach();
    ASSERT_NE(nullptr, display->getDisplaySprite());
    IRTSMoveModel* mover = missile->getMover()->getModel();
    mover->setTargetDistance(400);
    // Frame 1 only checks for arrival; from frame 2 on it turns -10 degrees a frame.
    const float spins[] = {-20, -30, -40};
    // This is frame 1. The next three ticks are frames 2 to 4, and the loop after them runs frames
    // 5 to 36, where 36 x 10 = 360 degrees wraps to 0.
    display->tick(0.025f);
    for (float spin : spins) {
        display->tick(0.025f);
        EXPECT_FLOAT_EQ(spin, display->getDisplaySprite()->getRotation3D().y);
    }
    for (int frame = 5; frame < 37; ++frame) display->tick(0.025f);
    EXPECT_FLOAT_EQ(-0.0f, display->getDisplaySprite()->getRotation3D().y) << "frame 36: a full turn";
    // 10 is less than the picture length of 16, so the next tick counts as the arrival.
    mover->setTargetDistance(10);
    display->tick(0.025f);
    EXPECT_FALSE(display->isAttached()) << "arrived: closer than its picture is long";
}

TEST_F(RTSProjectileDisplayTest, AMissileLiesAlongItsFlightAndAFallingOneStandsOnItsNose) {
    IRTSProjectile* flying = shot("901", Vec3(0, 0, 0), Vec3(500, 0, 0));
    // The angle must be set before attach(), which turns the sprite; no tick follows here that
    // could do it later.
    flying->getMover()->getModel()->setTargetAngle(30);
    flying->getDisplay()->attach();
    ASSERT_NE(nullptr, flying->getDisplay()->getDisplaySprite());
    EXPECT_EQ(Vec3(-90, -30, 0), flying->getDisplay()->getDisplaySprite()->getRotation3D());

    IRTSProjectile* falling = shot<RTSProjectileVerticleMissile>("901", Vec3(500, 2000, 0), Vec3(500, 0, 0));
    // The same angle as above is set to show that the falling missile's rotation does not depend
    // on it.
    falling->getMover()->getModel()->setTargetAngle(30);
    falling->getDisplay()->attach();
    ASSERT_NE(nullptr, falling->getDisplay()->getDisplaySprite());
    EXPECT_EQ(Vec3(0, 0, 90), falling->getDisplay()->getDisplaySprite()->getRotation3D());
    EXPECT_EQ(Vec3(500, 2000, 0), falling->getDisplay()->getDisplaySprite()->getPosition3D());
}

} // namespace
