/*
 * Checks the conversions between screen points, the ground plane and the spaces of nodes under a
 * tilted camera, and the placement of upright nodes. World points have y as height, and a ground
 * point (x, y) stands for (x, 0, y) in the world. The expected numbers follow from one ray through
 * the eye, so they hold only with the camera the fixture sets up. Nodes that take part in
 * conversions hang on the shared game layer, which is emptied after every test.
 */
#include "Foundation/RTSDirector.h"

#include <gtest/gtest.h>

#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"
#include "View/UI/QVGameLayer.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using platform::Director;
using platform::Mat4;
using platform::Node;
using platform::Size;
using platform::Vec2;
using platform::Vec3;

namespace {

const Vec3 kEye(0, 600, 800);

// The conversions of nodes on the game's own game layer.
class RTSDirectorTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The director and the game layer are shared, so a window size, camera or layer position
        // left by an earlier test would shift the results here.
        Director::shared().reset();
        gameLayer()->setPosition(Vec2(0, 0));
        gameLayer()->setScale(1);
    }
    void TearDown() override {
        gameLayer()->removeAllChildren();
        Director::shared().reset();
        PlatformTest::TearDown();
    }
    static QVGameLayer* gameLayer() { return QVGameLayer::shared(); }
    // A 1000 x 500 window seen from (0, 600, 800) towards the ground origin, tilted 60 degrees.
    static void useTiltedCamera() {
        Director& director = Director::shared();
        director.setWinSize(Size(1000, 500));
        director.setCameraEye(kEye);
        // The view matrix must act on a point before the projection, hence its place on the right.
        // The aspect of 2 is the window's 1000 / 500 and has to change with it.
        director.setAerialViewProjection(Mat4::perspective(60, 2, 10, 5000) *
                                         Mat4::lookAt(kEye, Vec3(0, 0, 0), Vec3(0, 1, 0)));
        // The angle is a setting of its own and does not come from the matrix, whose line of sight
        // drops 600 over a run of 800. It gives the tilt of upright nodes and the cosine used when
        // they are placed.
        director.setAerialViewAngle(60);
    }
    static Node* childOfGameLayer(const Vec3& position) {
        Node* node = Node::create();
        node->setPosition3D(position);
        gameLayer()->addChild(node);
        return node;
    }
};

void expectNear(const Vec2& actual, const Vec2& expected, const char* label, float tolerance = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
}

void expectNear(const Vec3& actual, const Vec3& expected, const char* label, float tolerance = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

TEST_F(RTSDirectorTest, TiltedCameraConversions) {
    useTiltedCamera();
    RTSDirector* director = RTSDirector::getInstance();
    // The screen centre looks at the ground origin along the line from the eye.
    expectNear(director->convertToGL(Vec2(500, 250), nullptr), Vec2(0, 0), "centre on the ground");
    expectNear(director->convertToUI(Vec3(0, 0, 0)), Vec2(500, 250), "ground origin on screen");
    EXPECT_LT(director->convertToUI(Vec3(0, 0, -400)).y, 250) << "farther ground is higher on screen";
    EXPECT_GT(director->convertToUI(Vec3(0, 0, 400)).y, 250) << "nearer ground is lower on screen";

    const struct { Vec3 nodePosition; bool groundPlane; Vec2 expected; const char* label; } cases[] = {
        {{100, 0, 50}, true, {-100, -50}, "ground plane of a moved node"},
        {{0, 0, 0}, false, {0, 0}, "upright node at the origin"},
        // The centre ray reaches z = -400 at 1.5 times the eye's distance, 300 below ground.
        {{0, 0, -400}, false, {0, -300}, "upright node behind the origin"},
    };
    for (const auto& c : cases) {
        Node* node = childOfGameLayer(c.nodePosition);
        // The two calls meet the same screen ray with different planes: the first answers with x
        // and z on the node's ground, the second with x and y on the node's upright face. For a
        // node at (100, 0, 50) the ground origin is therefore (-100, -50).
        const Vec2 result = c.groundPlane ? director->convertToGL(Vec2(500, 250), node)
                                          : director->convertToNodeSpace(node, Vec2(500, 250));
        expectNear(result, c.expected, c.label);
    }

    // Screen and ground round trips.
    for (const Vec2& ground : {Vec2(300, -200), Vec2(-150, 400), Vec2(1000, 1000)}) {
        const Vec2 screen = director->convertToUI(Vec3(ground.x, 0, ground.y));
        // The tolerance is wider because small screen errors grow on the ground: at the centre one
        // point already covers about 2 x 1000 x tan 30 / 500 = 2.3 units, and more farther away.
        expectNear(director->convertToGL(screen, nullptr), ground, "round trip", 0.2f);
        Node* node = childOfGameLayer(Vec3(10, 0, 20));
        // Taking the node's offset from the ground point names the same world point in the node's
        // space, so both ways must reach the same screen point.
        expectNear(director->convertToUI(Vec3(ground.x - 10, 0, ground.y - 20), node), screen, "through a node", 0.05f);
    }
}

TEST_F(RTSDirectorTest, GroundProjectionAndUprightPlacement) {
    useTiltedCamera();
    RTSDirector* director = RTSDirector::getInstance();
    // A point is carried along the line from the eye until it meets the ground. Halfway down, the
    // distance from the eye doubles, so an x of 100 becomes 200.
    expectNear(director->convertToGroundPoint(Vec3(0, 300, 400)), Vec3(0, 0, 0), "halfway to the eye");
    expectNear(director->convertToGroundPoint(Vec3(100, 300, 400)), Vec3(200, 0, 0), "beside the line of sight");
    // A line at the eye's own height never meets the ground, so the point drops straight down and
    // keeps its x and z instead of being divided by a zero height difference.
    expectNear(director->convertToGroundPoint(Vec3(7, 600, 9)), Vec3(7, 0, 9), "level with the eye");

    // height x cos 60 = half the height, moved towards the eye by that much of its height.
    const struct { Vec2 ground; int height; Size content; Vec3 position; const char* label; } cases[] = {
        {{0, 0}, 100, {0, 0}, {0, 50, 800.0f * 50 / 600}, "at the origin"},
        {{60, 30}, 100, {0, 0}, {55, 50, 30 + 770.0f * 50 / 600}, "off the origin"},
        {{0, 0}, 0, {40, 60}, {0, 15, 800.0f * 15 / 600}, "half the content height"},
    };
    // The shift towards the eye keeps the raised node over its ground point on screen. For (60,
    // 30) and height 100 the lift is 50, a twelfth of the eye's 600, so x goes from 60 to 60 - 60
    // / 12 = 55. With height 0 half the content height counts: 60 / 2 x 0.5 = 15.
    for (const auto& c : cases) {
        Node* node = Node::create();
        node->setContentSize(c.content);
        director->setPosition(node, c.ground, c.height);
        expectNear(node->getPosition3D(), c.position, c.label, 0.01f);
    }

    Node* upright = Node::create();
    // Without an angle of its own the node takes the director's 60, negated as a turn about x; the
    // later call shows that a given angle replaces it.
    director->setAerialView(upright, RTSDirector::NO_ANGLE);
    EXPECT_EQ(upright->getRotation3D(), Vec3(-60, 0, 0));
    EXPECT_TRUE(upright->is3D());
    EXPECT_TRUE(upright->isCameraAppliedToChildren());
    director->setAerialView(upright, 90);
    EXPECT_EQ(upright->getRotation3D(), Vec3(-90, 0, 0));

    Node* parent = childOfGameLayer(Vec3(100, 0, 0));
    Node* child = Node::create();
    child->setPosition(Vec2(10, 20));
    parent->addChild(child);
    gameLayer()->setPosition(Vec2(500, 500));   // moving the camera does not move the layer's own space
    // The offsets of the whole chain add up: 100 + 10 + 1 = 111 and 20 + 2 = 22.
    expectNear(director->convertToGameLayerSpace(child, Vec2(1, 2)), Vec3(111, 22, 0), "in the game layer");
}


} // namespace
