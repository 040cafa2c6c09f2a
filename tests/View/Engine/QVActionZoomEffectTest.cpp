/*
 * Runs the zoom action on the game layer and checks the scale it reaches and the ground point that
 * ends up under a given screen point. Each test starts with a fresh game layer and a camera
 * looking straight down, so the result can be read by converting the window's centre back to the
 * ground. Time moves only through frames of 0.025 s.
 */
#include "Engine/QVActionZoomEffect.h"

#include <gtest/gtest.h>

#include "Foundation/RTSDirector.h"
#include "Foundation/QVGlobals.h"
#include "Platform/Scene/Director.h"
#include "View/UI/QVGameLayer.h"
#include "support/TempFolder.h"
#include "support/TopDownCamera.h"

using namespace Quarvel;
using platform::Vec2;
using platform::Vec3;

namespace {

// The game layer under a camera looking straight down on a 1000 x 500 window.
class QVActionZoomEffectTest : public testsupport::PlatformTest {
protected:
    // The old layer and globals are purged before the camera is set, so that focus() works on a
    // new layer. There is no scene here; onEnter() is called by hand so that the layer's actions
    // run.
    void SetUp() override {
        PlatformTest::SetUp();
        platform::Director& director = platform::Director::shared();
        director.reset();
        QVGlobals::purge();
        IQVGameLayer::purge();
        testsupport::lookStraightDown(platform::Size(1000, 500), Vec3(0, 1000, 0), Vec3(0, 0, 0));
        director.setAerialViewAngle(90);
        world()->focus(Vec2(0, 0), false, 0);
        world()->onEnter();
    }
    void TearDown() override {
        // This matches the onEnter() of SetUp and has to come before the purge, while the same
        // layer is still the shared one.
        world()->onExit();
        platform::Director::shared().reset();
        QVGlobals::purge();
        IQVGameLayer::purge();
        PlatformTest::TearDown();
    }
    static QVGameLayer* world() { return QVGameLayer::shared(); }
    // (500, 250) is the middle of the 1000 x 500 window.
    static Vec2 underCentre() { return RTSDirector::getInstance()->convertToGL(Vec2(500, 250), nullptr); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) platform::Director::shared().mainLoop(0.025f);
    }
};

TEST_F(QVActionZoomEffectTest, AZoomToTheSameScaleOnlyRecentres) {
    const float scale = world()->getScale();
    world()->runAction(QVActionZoomEffect::create(0.25f, scale, Vec2(500, 250), Vec2(120, -80)));
    // 15 frames make 0.375 s, longer than the action's 0.25 s.
    frames(15);
    EXPECT_FLOAT_EQ(scale, world()->getScale());
    const Vec2 under = underCentre();
    EXPECT_NEAR(120, under.x, 0.5f) << "the ground point is under the screen point";
    EXPECT_NEAR(-80, under.y, 0.5f);
}

TEST_F(QVActionZoomEffectTest, ItReachesTheTargetScaleAndCopiesWhole) {
    world()->runAction(QVActionZoomEffect::create(0.5f, 2, Vec2(500, 250), Vec2(0, 0)));
    // After 10 frames, 0.25 of 0.5 s, the scale has to lie strictly between 1 and 2, which shows
    // that it grows step by step and doesn't jump.
    frames(10);
    EXPECT_GT(world()->getScale(), 1);
    EXPECT_LT(world()->getScale(), 2);
    frames(20);
    EXPECT_FLOAT_EQ(2, world()->getScale());
    const Vec2 under = underCentre();
    EXPECT_NEAR(0, under.x, 0.5f);
    EXPECT_NEAR(0, under.y, 0.5f);

    QVActionZoomEffect* zoom = QVActionZoomEffect::create(0.3f, 1.5f, Vec2(10, 20), Vec2(30, 40));
    // The action is copied without having run, so the copy must carry over the duration, the scale
    // and both points as they were given.
    auto* copy = dynamic_cast<QVActionZoomEffect*>(zoom->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_FLOAT_EQ(0.3f, copy->getDuration());
    EXPECT_FLOAT_EQ(1.5f, copy->getTargetScale());
    EXPECT_EQ(Vec2(10, 20), copy->getScreenPoint());
    EXPECT_EQ(Vec2(30, 40), copy->getGroundPoint());
}

} // namespace
