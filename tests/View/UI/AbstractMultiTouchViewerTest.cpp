/*
 * Feeds touches to the dispatcher and checks which gestures come out and how a viewer moves and
 * scales. RTSTouchManager turns raw touches into begin, move and end calls on the current
 * RTSMultiTouchEvents; the first tests put a GestureLog there to read the order, the later ones an
 * AbstractMultiTouchViewer that drags, pinches, bounces back and flings. The manager is shared, so
 * the receiver has to be set, or the viewer enabled, before the first touch goes down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Foundation/RTSDirector.h"
#include "Engine/RTSMultiTouchEvents.h"
#include "Engine/RTSTouchManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Input/EventListenerTouchAllAtOnce.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/UI/AbstractMultiTouchViewer.h"
#include "tests/support/UIWorld.h"
#include "support/TopDownCamera.h"

using namespace Quarvel;
using platform::Vec2;
using platform::Vec3;

namespace {

// Hears the gestures as words, in order.
class GestureLog : public RTSMultiTouchEvents {
public:
    std::string log;
    void onTouchScaleBegin(float, float, float) override { log += "scaleBegin "; }
    void onTouchScale(float, float, float) override { log += "scale "; }
    void onTouchScaleEnd() override { log += "scaleEnd "; }
    void onTouchDragBegin(float, float) override { log += "dragBegin "; }
    void onTouchDrag(float, float) override { log += "drag "; }
    void onTouchDragEnd() override { log += "dragEnd "; }
    void onTouchClick(float x, float y) override {
        log += "click(" + std::to_string(int(std::lround(x))) + "," + std::to_string(int(std::lround(y))) + ") ";
    }
    // No space follows this word, so a finished gesture's log ends exactly in "end".
    void onTouchEnd() override { log += "end"; }
};

class Viewer : public AbstractMultiTouchViewer {
public:
    static Viewer* create() { return platform::createAutoreleased<Viewer>(); }
};

// A window of 1000 x 500 seen straight down from 250 above the viewer's plane, so that one
// screen point is one ground unit at scale 1 and the screen centre is above the viewer.
class ViewerTest : public testsupport::UITest {
protected:
    void SetUp() override {
        // The eye is at height 500 and the viewer's plane at 250. Seen from 250 above with a 90
        // degree field, 250 units either side fill the 500 points of the window's height, which
        // gives the one to one measure the tests count on.
        testsupport::UITest::SetUp();
        testsupport::lookStraightDown(platform::Size(1000, 500), Vec3(500, 500, 0), Vec3(500, 250, 0));
    }
    Viewer* addViewer(float maxScale = 100) {
        Viewer* viewer = Viewer::create();
        // Far larger than the drags of a few hundred points, so that no edge of the view gets in
        // their way.
        viewer->setViewSize(100000, 100000);
        scene_->addChild(viewer);
        // The limits come before the scale, so that the 1 is set under the range the test asked
        // for.
        viewer->setMinScale(0.01f);
        viewer->setMaxScale(maxScale);
        viewer->setScale(1);
        viewer->setTouchEnabled(true);
        return viewer;
    }
    static void down(int id, float x, float y) { platform::TouchDispatcher::shared().touchesBegan({{id, Vec2(x, y)}}); }
    static void move(int id, float x, float y) { platform::TouchDispatcher::shared().touchesMoved({{id, Vec2(x, y)}}); }
    static void up(int id, float x, float y) { platform::TouchDispatcher::shared().touchesEnded({{id, Vec2(x, y)}}); }
    static Vec2 groundUnder(Viewer* viewer, float x, float y) {
        return RTSDirector::getInstance()->convertToGL(Vec2(x, y), viewer);
    }
};

// A move of 15 points still ends as a click and sends no drag, while 25 is a drag and gives no
// click. The touches are at y 500, yet the click reports 0, because the gestures measure y from
// the top edge.
TEST_F(ViewerTest, FingerTravelDecidesBetweenClickAndDrag) {
    struct Case {
        float travel;
        const char* log;
    } cases[] = {
        {15, "dragBegin click(15,0) end"},
        {25, "dragBegin drag dragEnd end"},
    };
    for (const Case& c : cases) {
        GestureLog gestures;
        RTSTouchManager::shared()->setCurrentMultiTouchEvents(&gestures);
        // Each case adds a listener of its own, so the dispatcher is reset first; two listeners
        // would hand the same touch to the manager twice.
        platform::TouchDispatcher::shared().reset();
        platform::EventListenerTouchAllAtOnce* listener = platform::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [](auto& t, auto*) { RTSTouchManager::shared()->ccTouchesBegan(t); };
        listener->onTouchesMoved = [](auto& t, auto*) { RTSTouchManager::shared()->ccTouchesMoved(t); };
        listener->onTouchesEnded = [](auto& t, auto*) { RTSTouchManager::shared()->ccTouchesEnd(t); };
        platform::TouchDispatcher::shared().addEventListenerWithFixedPriority(listener, 1);
        // Without a touch node the locations are GL points: y 500 at the top edge.
        down(1, 0, 500);
        move(1, c.travel, 500);
        up(1, c.travel, 500);
        EXPECT_EQ(c.log, gestures.log) << c.travel;
        // Lifting the last finger has to empty the manager's history, or the next touch would be
        // taken for a second finger.
        EXPECT_EQ(0, RTSTouchManager::shared()->getCountFromHistory());
    }
}

TEST_F(ViewerTest, PinchEndsWithScaleEndAndStillFingersClickForTheLastLifted) {
    GestureLog gestures;
    RTSTouchManager* manager = RTSTouchManager::shared();
    manager->setCurrentMultiTouchEvents(&gestures);
    std::vector<platform::Touch*> none;
    platform::EventListenerTouchAllAtOnce* listener = platform::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [](auto& t, auto*) { RTSTouchManager::shared()->ccTouchesBegan(t); };
    listener->onTouchesMoved = [](auto& t, auto*) { RTSTouchManager::shared()->ccTouchesMoved(t); };
    listener->onTouchesEnded = [](auto& t, auto*) { RTSTouchManager::shared()->ccTouchesEnd(t); };
    platform::TouchDispatcher::shared().addEventListenerWithFixedPriority(listener, 1);

    down(1, 100, 500);
    down(2, 200, 500);
    // The distance between the fingers grows from 100 to 200, a real pinch. Lifting the first
    // finger adds nothing to the log; the end comes with the last one.
    move(2, 300, 500);
    up(1, 100, 500);
    up(2, 300, 500);
    EXPECT_EQ("dragBegin scaleBegin scale scaleEnd end", gestures.log);
    EXPECT_TRUE(manager->isMultiFinger());

    gestures.log.clear();
    down(1, 100, 500);
    down(2, 200, 500);
    // Finger 2 travels 10 points, which is within a click. The pinch has begun and reports a
    // scale, but ends in a click at the finger lifted last, in place of scaleEnd.
    move(2, 210, 500);
    up(1, 100, 500);
    up(2, 210, 500);
    EXPECT_EQ("dragBegin scaleBegin scale click(210,0) end", gestures.log);
}

TEST_F(ViewerTest, DragKeepsTheGrabbedPointUnderTheFingerAndPinchScalesByPower) {
    Viewer* viewer = addViewer();
    const Vec2 grabbed = groundUnder(viewer, 500, 250);
    down(1, 500, 250);
    move(1, 600, 300);
    move(1, 650, 320);
    const Vec2 under = groundUnder(viewer, 650, 320);
    EXPECT_NEAR(grabbed.x, under.x, 0.01);
    EXPECT_NEAR(grabbed.y, under.y, 0.01);
    up(1, 650, 320);
    // Lifting the finger may leave the viewer gliding; it is stopped so that the pinch starts from
    // rest.
    viewer->stopAllActions();

    const Vec2 pinched = groundUnder(viewer, 500, 250);
    down(1, 400, 250);
    down(2, 600, 250);
    move(2, 800, 250);   // the distance doubled
    // The scale follows the ratio of the distances to the power of 2.5: from 200 to 400 points is
    // a ratio of 2, and 2 to the power of 2.5 is 5.657. The ground under the middle of the fingers
    // at the start, (500, 250), stays in place although that middle moves to 600.
    EXPECT_NEAR(5.657, viewer->getScale(), 0.001);
    const Vec2 stays = groundUnder(viewer, 500, 250);
    EXPECT_NEAR(pinched.x, stays.x, 0.01);
    EXPECT_NEAR(pinched.y, stays.y, 0.01);
}

TEST_F(ViewerTest, PinchReleasedAboveTheBounceLineEasesBack) {
    struct Case {
        float released;
        float settled;
    } cases[] = {{5, 4.5f}, {4, 4}};
    for (const Case& c : cases) {
        Viewer* viewer = addViewer(6);
        // The bounce line is the largest scale less the margin, 6 - 1.5 = 4.5. A release at 5
        // eases back to 4.5, and a release at 4 is below the line and stays.
        viewer->setBounceMargin(1.5f);
        viewer->setScale(c.released);
        viewer->onTouchScaleBegin(100, 500, 250);
        viewer->onTouchScaleEnd();
        EXPECT_EQ(c.released == 5, viewer->isAutoScaling());
        // 30 frames of 0.025 s are 0.75 s, enough for the easing to finish.
        for (int i = 0; i < 30; ++i) frame(0.025f);
        EXPECT_NEAR(c.settled, viewer->getScale(), 0.001) << c.released;
        viewer->removeFromParent();
    }
}

TEST_F(ViewerTest, QuickLiftFlingsOnAndSlowLiftDoesNot) {
    // The pause lies between the two last moves, so the same 30 points are covered in 0.1 s or in
    // 0.4 s. The quick finger sends the viewer on by more than 10 units after the lift; the slow
    // one leaves it exactly where it was.
    for (double pause : {0.1, 0.4}) {
        Viewer* viewer = addViewer();
        down(1, 500, 250);
        move(1, 530, 250);
        platform::Clock::advance(pause);
        move(1, 560, 250);
        up(1, 560, 250);
        const float before = viewer->getPosition3D().x;
        frames(10);
        if (pause < 0.3) EXPECT_GT(viewer->getPosition3D().x, before + 10) << pause;
        else EXPECT_EQ(before, viewer->getPosition3D().x) << pause;
        viewer->setTouchEnabled(false);
        viewer->removeFromParent();
    }
}

} // namespace
