#include "Foundation/RTSDirector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"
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

class RTSDirectorTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Director::shared().reset();
    }
    void TearDown() override {
        Director::shared().reset();
        PlatformTest::TearDown();
    }
    // A 1000 x 500 window seen from (0, 600, 800) towards the ground origin, tilted 60 degrees.
    static void useTiltedCamera() {
        Director& director = Director::shared();
        director.setWinSize(Size(1000, 500));
        director.setCameraEye(kEye);
        director.setAerialViewProjection(Mat4::perspective(60, 2, 10, 5000) *
                                         Mat4::lookAt(kEye, Vec3(0, 0, 0), Vec3(0, 1, 0)));
        director.setAerialViewAngle(60);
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

// A 3D layer placed at the window centre, as the game places its ground layers.
Node* layerAtWindowCentre(const Vec2& offset = Vec2(0, 0), float scale = 1) {
    const Size& win = Director::shared().getWinSize();
    Node* layer = Node::create();
    layer->set3D(true);
    layer->setPosition(Vec2(win.width / 2 + offset.x, win.height / 2 + offset.y));
    layer->setScale(scale);
    return layer;
}

TEST_F(RTSDirectorTest, TheDefaultCameraLooksDownOnTheGroundThroughTheWindowCentre) {
    // A 1024 x 768 window: at scale 1 the layer's ground point (x, z) shows at
    // (512 + x, 384 + z), the far side (-z) at the top.
    RTSDirector* director = RTSDirector::getInstance();
    const struct { Vec2 offset; float scale; Vec2 screen, ground; const char* label; } cases[] = {
        {{0, 0}, 1, {512, 384}, {0, 0}, "the window centre"},
        {{0, 0}, 1, {0, 0}, {-512, -384}, "the top-left corner is on the far side"},
        {{0, 0}, 1, {1024, 768}, {512, 384}, "the bottom-right corner"},
        {{0, 0}, 2, {612, 484}, {50, 50}, "zoomed in about the centre"},
        {{100, 0}, 1, {512, 384}, {-100, 0}, "a moved layer"},
    };
    for (const auto& c : cases) {
        Node* layer = layerAtWindowCentre(c.offset, c.scale);
        expectNear(director->convertToGL(c.screen, layer), c.ground, c.label);
        expectNear(director->convertToUI(Vec3(c.ground.x, 0, c.ground.y), layer), c.screen, c.label);
    }

    // A node laid flat on the ground keeps its picture the right way up: its +y is up on
    // the screen. Raised above the ground, it is nearer the eye and looks bigger.
    Node* layer = layerAtWindowCentre();
    Node* flat = Node::create();
    flat->setContentSize(Size(40, 40));
    flat->setPosition3D(Vec3(100, 0, 50));
    director->setAerialView(flat, 90);
    layer->addChild(flat);
    expectNear(director->convertToNodeSpace(flat, Vec2(622, 424)), Vec2(10, 10), "on the ground");
    flat->setPosition3D(Vec3(100, 120, 50));
    const Vec2 raised = director->convertToUI(Vec3(10, 10, 0), flat);
    EXPECT_GT(raised.x, 622) << "farther from the centre than on the ground";
    expectNear(director->convertToNodeSpace(flat, raised), Vec2(10, 10), "raised");
}

TEST_F(RTSDirectorTest, ANewCameraIsUsedAtOnce) {
    RTSDirector* director = RTSDirector::getInstance();
    expectNear(director->convertToGL(Vec2(100, 700), layerAtWindowCentre()), Vec2(-412, 316), "default camera");
    Director::shared().setWinSize(Size(1000, 500));   // the default camera follows the window
    expectNear(director->convertToGL(Vec2(100, 400), layerAtWindowCentre()), Vec2(-400, 150), "resized window");
    useTiltedCamera();
    expectNear(director->convertToGL(Vec2(500, 250), nullptr), Vec2(0, 0), "tilted camera");
}

TEST_F(RTSDirectorTest, LayerAndGridCellsWithTheNudgeAndTruncation) {
    RTSDirector* director = RTSDirector::getInstance();
    const struct { Vec2 grid; int cell; Vec2 cellBack; const char* label; } cases[] = {
        {{40, 40}, 20, {40, 40}, "the layer origin is the grid centre, cells of 20"},
        {{41, 40}, 20, {41, 40}, "a point on a cell border falls into the higher cell"},
        {{20, 3}, 40, {20, 3}, "building cells"},
        {{800.5f, 799.5f}, 1, {800, 799}, "cells of 1 are only truncated"},
        {{-0.5f, 10.5f}, 1, {0, 10}, "negative grid values truncate toward zero"},
        {{-30.25f, 1700.75f}, 1, {-30, 1700}, "outside the base square"},
        {{5.5f, 6.5f}, 0, {5, 6}, "a cell of 0 counts as 1"},
        {{5.5f, 6.5f}, -20, {5, 6}, "so does a negative cell"},
    };
    for (const auto& c : cases) {
        const int size = c.cell < 1 ? 1 : c.cell;
        const Vec2 layer = director->gridToLayer(c.grid, size);
        const Vec2 cell = director->layerToGrid(layer, c.cell);
        EXPECT_EQ(c.cellBack.x, cell.x) << c.label;
        EXPECT_EQ(c.cellBack.y, cell.y) << c.label;
    }
    EXPECT_EQ(Vec2(40, 40), director->layerToGrid(Vec2(0, 0), 20));
    EXPECT_EQ(Vec2(800, 800), director->layerToGrid(Vec2(0, 0), 1));
    // grid x = 0.70710677 (y - x) + 800, grid y = 0.70710677 (x + y) + 800.
    expectNear(director->gridToLayer(Vec2(800, 800 + 0.70710677f * 200), 1), Vec2(100, 100), "a layer diagonal");
    for (const Vec2& layer : {Vec2(123, -45), Vec2(-600, 310), Vec2(0.5f, 0.25f)}) {
        expectNear(director->gridToLayer(director->layerToGrid(layer, 1), 1), layer, "round trip to whole units", 1.5f);
    }
}

TEST_F(RTSDirectorTest, ScreenAndGroundBothWaysForSeveralCameras) {
    const struct { Size window; Vec3 eye; float fieldOfView; int angle; const char* label; } cameras[] = {
        {{1024, 768}, {0, 600, 800}, 60, 53, "the default window"},
        {{960, 640}, {0, 1000, 400}, 45, 68, "steep and narrow"},
        {{1000, 500}, {200, 300, 900}, 75, 18, "low and off centre"},
    };
    RTSDirector* director = RTSDirector::getInstance();
    for (const auto& c : cameras) {
        Director& engine = Director::shared();
        engine.setWinSize(c.window);
        engine.setCameraEye(c.eye);
        engine.setAerialViewProjection(Mat4::perspective(c.fieldOfView, c.window.width / c.window.height, 10, 5000) *
                                       Mat4::lookAt(c.eye, Vec3(0, 0, 0), Vec3(0, 1, 0)));
        engine.setAerialViewAngle(c.angle);
        expectNear(director->convertToUI(Vec3(0, 0, 0)), Vec2(c.window.width / 2, c.window.height / 2), c.label);
        for (const Vec2& ground : {Vec2(0, 0), Vec2(150, -120), Vec2(-300, 200)}) {
            const Vec2 screen = director->convertToUI(Vec3(ground.x, 0, ground.y));
            expectNear(director->convertToGL(screen, nullptr), ground, c.label, 0.5f);
        }
        for (const Vec2& screen : {Vec2(100, 600), Vec2(c.window.width / 2, 10), Vec2(900, 300)}) {
            const Vec2 ground = director->convertToGL(screen, nullptr);
            expectNear(director->convertToUI(Vec3(ground.x, 0, ground.y)), screen, c.label, 0.05f);
        }
    }
}

TEST_F(RTSDirectorTest, DegenerateCamerasGiveFinitePoints) {
    RTSDirector* director = RTSDirector::getInstance();
    auto finite = [](const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    Director& engine = Director::shared();

    // A camera looking along the ground never meets it: the point under the eye answers.
    engine.setWinSize(Size(1000, 500));
    engine.setCameraEye(Vec3(0, 0, 800));
    engine.setAerialViewProjection(Mat4::perspective(60, 2, 10, 5000) *
                                   Mat4::lookAt(Vec3(0, 0, 800), Vec3(0, 0, 0), Vec3(0, 1, 0)));
    const Vec2 horizon = director->convertToGL(Vec2(500, 250), nullptr);
    EXPECT_TRUE(finite(horizon));
    expectNear(horizon, Vec2(0, 800), "the eye's foot point");
    EXPECT_TRUE(finite(director->convertToUI(Vec3(0, 0, 800))));   // the eye itself

    // An eye on the ground places upright nodes straight over their point.
    Node* node = Node::create();
    engine.setAerialViewAngle(60);
    director->setPosition(node, Vec2(30, 40), 100);
    expectNear(node->getPosition3D(), Vec3(30, 50, 40), "no perspective shift", 0.01f);

    // Without a visible area every screen point is the centre of the view.
    engine.setWinSize(Size(0, 0));
    useTiltedCamera();
    engine.setWinSize(Size(0, 0));
    EXPECT_TRUE(finite(director->convertToGL(Vec2(10, 10), nullptr)));
    EXPECT_TRUE(finite(director->convertToNodeSpace(node, Vec2(10, 10))));
}

} // namespace

// Grid x = 0.70710677 (y - x) + 800 and grid y = 0.70710677 (x + y) + 800; cells above 1
// first add 0.01 to both, so that a point a hair below a border (as float sums leave it)
// counts in the higher cell; cells of 1 only truncate, toward zero.
TEST(RTSDirectorGridTest, GridCellsOfLayerPoints) {
    const struct { Vec2 layer; int cell; Vec2 expected; const char* label; } cases[] = {
        {{0, 0}, 1, {800, 800}, "the layer origin is the grid centre"},
        {{0, 0}, 20, {40, 40}, "path cell of the centre"},
        {{0, 0}, 40, {20, 20}, "building cell of the centre"},
        // grid (819.995, 800): nudged to 820.005, the next path cell; a cell of 1 keeps 819
        {{-14.1386f, 14.1386f}, 20, {41, 40}, "just below a path border in x"},
        {{-14.1386f, 14.1386f}, 1, {819, 800}, "no nudge for whole grid units"},
        // grid (819.995, 819.995)
        {{0, 28.2772f}, 20, {41, 41}, "just below a path border in x and y"},
        {{0, 28.2772f}, 1, {819, 819}, "both truncated"},
        // grid (839.995, 800): 840.005 / 40 = 21.0001
        {{-28.28075f, 28.28075f}, 40, {21, 20}, "just below a building border"},
        // grid (-9.99994, 800): -9.98994 / 20 = -0.4995 truncates toward zero
        {{572.7565f, -572.7565f}, 20, {0, 40}, "outside the map, toward zero"},
        // A point from outside (a base answer, a recording) can lie anywhere: far beyond
        // every int a cell is the nearest int, and a point that is no number is cell 0.
        {{1e30f, 0}, 40, {-2147483648.0f, 2147483648.0f}, "far outside, both ways"},
        {{-1e30f, -1e30f}, 1, {800, -2147483648.0f}, "far outside on one axis"},
        {{std::nanf(""), 0}, 20, {0, 0}, "no number"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RTSDirector::getInstance()->layerToGrid(c.layer, c.cell), c.expected) << c.label;
    }
}
