/*
 * Checks the aircraft that cross the sky over the base: their images, routes, times and sounds,
 * and when they may start. show() takes a free pair of plane and shadow, picks the flight by
 * random rolls and puts the pair on stage; the pair leaves the stage when the flight ends or
 * hide() is called. tick() counts the seconds and starts flights in the build mode only. The tests
 * seed the general random generator, so the rolls are repeatable.
 */
#include "Game/QVPlaneAction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Foundation/QVRandom.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/Texture2D.h"
#include "View/UI/QVGameLayer.h"
#include "support/UIWorld.h"

using namespace Quarvel;
using platform::Vec3;

namespace {

class QVPlaneActionTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        const std::string planes = writablePath() + "assets/images/plane/";
        std::filesystem::create_directories(planes);
        // Each aircraft has two images, one per route. They are written as real files because the
        // test compares the path of the loaded texture.
        for (const char* name : {"322_0", "322_1", "326_0", "326_1", "327_0", "327_1"}) {
            testsupport::writePng(planes, std::string(name) + ".png", 64, 32);
        }
        world()->setup();
        scene_->addChild(world());
        QVModeManager::shared()->setCurrentModeName(1);
    }
    static QVGameLayer* world() { return QVGameLayer::shared(); }
    static QVPlaneAction* planes() { return QVPlaneAction::shared(); }
    // Landed planes stay in the list for the next flight, so having a parent is what tells a
    // flying one from a free one.
    static size_t inTheAir() {
        size_t flying = 0;
        for (platform::Sprite* plane : planes()->getPlanes()) flying += plane->getParent() ? 1 : 0;
        return flying;
    }
};

// The suffix of the image goes with the route: _1 flies from x = -3000 to 3000 and _0 the other
// way. On the way back 326 and 327 are mirrored, while 322 is not.
TEST_F(QVPlaneActionTest, RoutesAndAircraftFollowTheTwoRolls) {
    // Seeds of the general generator whose first rolls give each kind of flight.
    struct Case {
        int seed;
        const char* image;
        Vec3 start, end;
        float seconds;
        bool mirrored;
        const char* sound;   // "" for a silent jet
    } cases[] = {
        {4, "images/plane/322_1.png", {-3000, 500, 2000}, {3000, 500, -5000}, 20, false, ""},
        {10, "images/plane/326_1.png", {-3000, 500, 2000}, {3000, 500, -5000}, 10, false, "snd_chopper_move"},
        // The propeller plane's roll of 2.49 s is raised to 5 s.
        {2, "images/plane/327_1.png", {-3000, 500, 2000}, {3000, 500, -5000}, 5, false, "snd_plane_move"},
        {3, "images/plane/322_0.png", {3000, 500, -1500}, {-3000, 500, 5500}, 20, false, ""},
        {1, "images/plane/326_0.png", {3000, 500, -1500}, {-3000, 500, 5500}, 10, true, "snd_chopper_move"},
        {11, "images/plane/327_0.png", {3000, 500, -1500}, {-3000, 500, 5500}, 6.85f, true, "snd_plane_move"},
    };
    for (const Case& c : cases) {
        // Frees all pairs, so that each case flies with the first one and index 0 below is the
        // right plane.
        planes()->hide();
        // Otherwise a silent jet would show the sound of the case before.
        RTSAudio::shared()->clear();
        // Seeded right before show(), so that its rolls are the first ones the generator gives.
        QVGlobals::shared()->random->init(c.seed);
        planes()->show();
        ASSERT_EQ(3u, planes()->getPlanes().size());
        platform::Sprite* plane = planes()->getPlanes()[0];
        platform::Sprite* shadow = planes()->getShadows()[0];
        ASSERT_NE(nullptr, plane->getTexture()) << c.image;
        EXPECT_NE(std::string::npos, plane->getTexture()->getPath().find(c.image)) << c.image;
        EXPECT_EQ(plane->getTexture(), shadow->getTexture()) << c.image;
        EXPECT_EQ(c.mirrored, plane->isFlippedX()) << c.image;
        EXPECT_EQ(c.start, plane->getPosition3D()) << c.image;
        // The shadow follows the plane's x and z at height 0.
        EXPECT_EQ(Vec3(c.start.x, 0, c.start.z), shadow->getPosition3D()) << c.image;
        EXPECT_EQ(world()->getAirLayer(), plane->getParent()) << c.image;
        EXPECT_EQ(88888, shadow->getLocalZOrder());
        EXPECT_EQ(platform::Color3B(10, 10, 10), shadow->getColor());
        EXPECT_EQ(100, shadow->getOpacity());
        EXPECT_FLOAT_EQ(0.7f, shadow->getScale());
        EXPECT_TRUE(plane->is3D()) << "tilted into the aerial view";
        EXPECT_EQ(c.sound, RTSAudio::shared()->getLastPlayed()) << c.image;

        // Frames of 0.025 s up to 0.2 s before the end: a flight of 20 s gets about 792 frames, or
        // 19.8 s. The 12 frames after that add 0.3 s and so pass the end by 0.1 s.
        frames(static_cast<int>((c.seconds - 0.2f) / 0.025f));
        EXPECT_TRUE(plane->getParent()) << c.image << " still flying";
        frames(12);
        EXPECT_EQ(nullptr, plane->getParent()) << c.image << " landed after " << c.seconds << " s";
        EXPECT_EQ(nullptr, shadow->getParent());
        EXPECT_FALSE(plane->isVisible());
        EXPECT_EQ(c.end, plane->getPosition3D()) << c.image;
        EXPECT_EQ(Vec3(c.end.x, 0, c.end.z), shadow->getPosition3D()) << c.image;
    }
}

TEST_F(QVPlaneActionTest, OnlyTheBuildModeLaunchesAndAtMostThreeFly) {
    QVModeManager::shared()->setCurrentModeName(2);
    // Starts from a count other than 0, so that the restart can be seen.
    planes()->setCounters(6, 2);
    planes()->tick();
    EXPECT_EQ(0, planes()->getCounter()) << "outside the build mode the count starts again";
    // 40 ticks are more than the 30 s within which a launch comes in the build mode, so an empty
    // sky is no matter of luck.
    for (int i = 0; i < 40; ++i) planes()->tick();
    EXPECT_EQ(0u, inTheAir());

    QVModeManager::shared()->setCurrentModeName(1);
    QVGlobals::shared()->random->init(99);
    for (int i = 0; i < 9; ++i) planes()->tick();
    EXPECT_EQ(0u, inTheAir()) << "never before 10 s";
    while (inTheAir() == 0 && planes()->getCounter() < 40) planes()->tick();
    ASSERT_EQ(1u, inTheAir());
    // A launch records the count at which it happened. The bound of 40 in the loop above only
    // keeps a missing launch from running for ever.
    EXPECT_EQ(planes()->getCounter(), planes()->getLastLaunch());
    EXPECT_LE(planes()->getLastLaunch(), 30);

    planes()->show();
    planes()->show();
    EXPECT_EQ(3u, inTheAir());
    const int launched = planes()->getLastLaunch();
    // Moves the count away from the last launch. If the refused fourth flight recorded itself, the
    // value would become launched + 40 and the check below would notice.
    planes()->setCounters(launched + 40, launched);
    planes()->show();   // no free pair
    EXPECT_EQ(3u, inTheAir());
    EXPECT_EQ(3u, planes()->getPlanes().size());
    EXPECT_EQ(launched, planes()->getLastLaunch()) << "the last launch is unchanged";

    planes()->hide();
    EXPECT_EQ(0u, inTheAir());
    EXPECT_EQ(0, planes()->getCounter());
    EXPECT_EQ(0, planes()->getLastLaunch());
    // The shadows have to leave along with their planes.
    for (platform::Sprite* shadow : planes()->getShadows()) EXPECT_EQ(nullptr, shadow->getParent());
}

} // namespace
