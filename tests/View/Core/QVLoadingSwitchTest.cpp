/*
 * Follows the loading curtain along its timeline: two halves close over the screen and bounce, a
 * circle, a middle piece and a title appear, and showOut plays the way back until the curtain
 * detaches itself. The tests step through frames and look at positions just before and after each
 * change. They also cover calls in an awkward order, such as opening before the halves have met,
 * showing twice, or opening while detached. The last test checks how the opening moves the view of
 * the world in the view mode and leaves it alone in the build mode.
 */
#include "View/Core/QVLoadingSwitch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Triggers/RTSTriggers.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "View/UI/QVGameLayer.h"
#include "support/UIWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

// The length of one frame in seconds. playTo is right only as long as frames() advances the clock
// by this same step.
constexpr float kFrame = 0.025f;

// The curtain on the 1024 x 768 window: the halves meet at (512, 384).
class QVLoadingSwitchTest : public testsupport::UITest {
protected:
    QVLoadingSwitch* curtain() { return QVLoadingSwitch::shared(); }
    // Runs frames until the step begun at the last mark has played for t seconds (its
    // actions start at the first frame after it).
    void playTo(float t) {
        // For 0.15 s this gives 6 + 1 = 7 frames, and a following 0.3 s gives 13, so 6 more are
        // run. Rounding is needed because a float quotient just under 12 would otherwise be cut to
        // 11.
        const int target = static_cast<int>(std::lround(t / kFrame)) + 1;
        frames(target - played_);
        played_ = target;
    }
    void mark() { played_ = 0; }
    float upperY() { return curtain()->getUpperHalf()->getPositionY(); }
    float lowerY() { return curtain()->getLowerHalf()->getPositionY(); }
    bool attached() { return curtain()->getParent() == QVUILayers::shared()->loadingLayer(); }

    // Frames run since the last mark. Times given to playTo must rise between two marks, since a
    // smaller one would ask for a negative number of frames.
    int played_ = 0;
};

TEST_F(QVLoadingSwitchTest, ShowInClosesTheHalvesThenBringsCircleMiddleAndTitle) {
    QVLoadingSwitch* c = curtain();
    ASSERT_NE(nullptr, c->getTitle());
    EXPECT_EQ(Vec2(512, 384), c->getCentre());
    EXPECT_EQ(platform::Size(1024, 384), c->getUpperHalf()->getContentSize());
    EXPECT_EQ(-1, c->getUpperHalf()->getUserData());
    EXPECT_EQ("Loading...", c->getTitle()->getString());

    QVUIFacade::shared()->showLoadingSwitch();
    mark();
    ASSERT_TRUE(attached());
    EXPECT_FLOAT_EQ(768, upperY());
    EXPECT_FLOAT_EQ(0, lowerY());
    EXPECT_FLOAT_EQ(768, c->getBackgroundUp()->getPositionY());
    playTo(0.15f);
    // The upper half has 384 points to travel from 768, so half of the 0.3 s leaves it at 768 -
    // 192 = 576, and the lower half has risen to 192.
    EXPECT_NEAR(576, upperY(), 0.5f) << "half way down";
    EXPECT_NEAR(192, lowerY(), 0.5f);
    playTo(0.3f);
    EXPECT_NEAR(384, upperY(), 0.01f) << "the halves meet after 0.3 s";
    EXPECT_NEAR(384, lowerY(), 0.01f);
    playTo(0.4f);
    EXPECT_GT(upperY(), 386) << "and bounce apart";
    EXPECT_LT(lowerY(), 382);
    // One frame short of 0.5 s, which shows that the circle and the middle do not come early.
    playTo(0.475f);
    EXPECT_FALSE(c->getCircle()->isVisible());
    EXPECT_FALSE(c->getMiddle()->isVisible());
    playTo(0.55f);
    EXPECT_FLOAT_EQ(384, upperY()) << "closed";
    EXPECT_FLOAT_EQ(384, lowerY());
    EXPECT_TRUE(c->getCircle()->isVisible()) << "circle and middle from 0.5 s";
    EXPECT_TRUE(c->getMiddle()->isVisible());
    EXPECT_FALSE(c->getTitle()->isVisible());
    playTo(1.55f);
    EXPECT_FLOAT_EQ(90, c->getCircle()->getRotation()) << "the circle settles at 90";
    EXPECT_TRUE(c->getTitle()->isVisible()) << "title from 1.0 s";
    EXPECT_GT(c->getTitle()->getOpacity(), 0);

    // Every touch is the curtain's.
    int below = 0;
    // This listener counts and would claim any touch that gets to it. The count stays at 0 only if
    // the curtain is asked before priority -400 and swallows the touch.
    auto* listener = platform::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](platform::Touch*, platform::EventTouch*) { return ++below > 0; };
    platform::TouchDispatcher::shared().addEventListenerWithFixedPriority(listener, -400);
    tap(Vec2(100, 100));
    EXPECT_EQ(0, below);
}

TEST_F(QVLoadingSwitchTest, ShowOutHoldsBouncesSlidesOutAndDetaches) {
    QVLoadingSwitch* c = curtain();
    c->showIn();
    // 80 frames are 2 s, well past the 1.55 s at which the other test finds the circle settled and
    // the title shown.
    frames(80);   // closed, title pulsing
    c->showOut();
    mark();
    EXPECT_TRUE(c->getCircle()->isVisible());
    EXPECT_FLOAT_EQ(90, c->getCircle()->getRotation());
    playTo(0.55f);
    EXPECT_TRUE(c->getMiddle()->isVisible());
    playTo(0.65f);
    EXPECT_FALSE(c->getMiddle()->isVisible()) << "middle and title go after 0.6 s";
    EXPECT_FALSE(c->getTitle()->isVisible());
    playTo(0.95f);
    EXPECT_FLOAT_EQ(384, upperY()) << "the halves hold for 1.0 s";
    EXPECT_FLOAT_EQ(384, lowerY());
    EXPECT_FLOAT_EQ(180, c->getCircle()->getRotation());
    EXPECT_FALSE(c->getCircle()->isVisible()) << "the circle turns to 180 and goes";
    playTo(1.05f);
    EXPECT_LT(upperY(), 384) << "bounce towards each other";
    EXPECT_GT(lowerY(), 384);
    playTo(1.35f);
    EXPECT_GT(upperY(), 450) << "sliding out";
    EXPECT_LT(upperY(), 700);
    // The halves mirror each other about the centre, so their heights add up to 768: with the
    // upper one at 500 the lower one is at 268.
    EXPECT_NEAR(768 - upperY(), lowerY(), 0.01f);
    EXPECT_TRUE(attached());
    playTo(1.6f);
    EXPECT_FALSE(attached()) << "the curtain takes itself away";
    // The halves are back in their open places, from which the next showIn has to start.
    EXPECT_FLOAT_EQ(768, upperY());
    EXPECT_FLOAT_EQ(0, lowerY());
}

TEST_F(QVLoadingSwitchTest, OpeningBeforeTheHalvesMetStillBouncesAtTheCentre) {
    QVLoadingSwitch* c = curtain();
    c->showIn();
    // No frame runs between the two calls, so the closing has not moved anything yet when the
    // opening is asked for. The opening's one-second hold leaves the closing time to finish.
    c->showOut();
    mark();
    playTo(0.6f);
    EXPECT_FLOAT_EQ(384, upperY()) << "the closing finishes first";
    playTo(1.0f);
    EXPECT_NEAR(384, upperY(), 0.01f);
    playTo(1.1f);
    EXPECT_LT(upperY(), 383) << "the bounce is at the centre";
    EXPECT_GE(upperY(), 379);
    playTo(1.6f);
    EXPECT_FALSE(attached());
    EXPECT_FLOAT_EQ(768, upperY());
    EXPECT_FALSE(c->getTitle()->isVisible()) << "the pending title was cancelled";
    EXPECT_FALSE(c->getCircle()->isVisible());
}

TEST_F(QVLoadingSwitchTest, ASecondShowInOrAShowOutWhileDetachedDoesNothing) {
    QVLoadingSwitch* c = curtain();
    c->showOut();
    frames(5);
    EXPECT_FALSE(attached());
    // Actions queued on a detached curtain would start to play at the next showIn and disturb its
    // closing.
    EXPECT_EQ(0u, c->getUpperHalf()->getNumberOfRunningActions());

    c->showIn();
    mark();
    playTo(0.15f);
    const float half = upperY();
    c->showIn();   // attached: ignored, the halves go on from where they are
    // No frame has passed since the value was read, so a restart from 768 would show here as a
    // jump.
    EXPECT_FLOAT_EQ(half, upperY());
    playTo(0.3f);
    EXPECT_NEAR(384, upperY(), 0.01f);
    // hideLoading leaves the curtain.
    QVUIFacade::shared()->hideLoading();
    EXPECT_TRUE(attached());
}

TEST_F(QVLoadingSwitchTest, InTheViewModeTheOpeningFocusesTheVisitedBase) {
    QVGameLayer* world = QVGameLayer::shared();
    ASSERT_NE(nullptr, world);
    world->setup();
    RTSTriggers::notify("Startup");
    QVModeManager::shared()->setCurrentModeName(2);
    QVLoadingSwitch* c = curtain();
    c->showIn();
    frames(30);
    // A scale other than 1 makes the effect of the focus visible, and the second half of the test
    // uses it to show that nothing was touched.
    world->setScale(1.4f);
    const Vec2 before = world->getPos();
    c->showOut();
    EXPECT_NE(before, world->getPos()) << "focused at once on opening";
    // The opening focuses in two steps: a jump at showOut, then a slow move that is announced only
    // after the curtain has gone. Seeing the event now would mean that the slow move began behind
    // the curtain.
    EXPECT_EQ(0u, RTSTriggers::shared()->getNotifyCount("onToBegin"));
    // 70 frames are 1.75 s, longer than the 1.6 s after which the curtain has detached.
    frames(70);
    EXPECT_FALSE(attached());
    EXPECT_FLOAT_EQ(1, world->getScale()) << "the whole base is shown";
    EXPECT_EQ(1u, RTSTriggers::shared()->getNotifyCount("onToBegin")) << "and focused slowly once detached";

    // In the build mode the opening leaves the view as it is.
    QVModeManager::shared()->setCurrentModeName(1);
    c->showIn();
    frames(30);
    world->setScale(1.4f);
    const Vec2 own = world->getPos();
    c->showOut();
    frames(70);
    EXPECT_EQ(own, world->getPos());
    EXPECT_FLOAT_EQ(1.4f, world->getScale());
}

} // namespace
