/*
 * Checks the matrix, rectangle and node geometry against values worked out by hand. The first
 * tests use the math types alone; the node tests place nodes by position, anchor, scale and
 * rotation and convert points between their spaces. Results are compared within small tolerances,
 * since the arithmetic is in floating point.
 */
#include "Platform/Core/Math.h"

#include <gtest/gtest.h>

#include "Platform/Scene/Node.h"

using namespace platform;

TEST(MathTest, MatrixInverseUndoesTheTransform) {
    // Move, turn and uneven scale together, so an inverse that undoes just one of them fails.
    Mat4 m = Mat4::translation(10, -4, 2) * Mat4::rotationZ(0.7f) * Mat4::scale(2, 3, 1);
    bool invertible = false;
    Mat4 inv = m.getInversed(&invertible);
    ASSERT_TRUE(invertible);
    EXPECT_TRUE((m * inv).approxEquals(Mat4()));
    Vec3 p(5, 6, 7);
    Vec3 back = inv.transformPoint(m.transformPoint(p));
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 6, 1e-4);
    EXPECT_NEAR(back.z, 7, 1e-4);
}

TEST(MathTest, SingularMatrixIsReported) {
    bool invertible = true;
    // A scale of 0 flattens x and cannot be undone. The flag starts as true, so the call has to
    // clear it, and the matrix returned is the identity.
    Mat4 inv = Mat4::scale(0, 1, 1).getInversed(&invertible);
    EXPECT_FALSE(invertible);
    EXPECT_TRUE(inv.isIdentity());
}

TEST(MathTest, CameraMatricesLookAndProject) {
    // The eye is sqrt(600² + 800²) = 1000 away from the target, and the view looks down its own
    // -z.
    const Mat4 view = Mat4::lookAt(Vec3(0, 600, 800), Vec3(0, 0, 0), Vec3(0, 1, 0));
    const Vec3 eye = view.transformPoint(Vec3(0, 600, 800));
    const Vec3 target = view.transformPoint(Vec3(0, 0, 0));
    EXPECT_NEAR(eye.length(), 0, 1e-3f);
    EXPECT_NEAR(target.x, 0, 1e-3f);
    EXPECT_NEAR(target.y, 0, 1e-3f);
    EXPECT_NEAR(target.z, -1000, 1e-2f);   // straight ahead, 1000 away

    // A view of 90 degrees is as high as 10 on either side at distance 10, and the aspect of 2
    // makes it 20 wide on either side. Depth runs from -1 at the near plane to 1 at the far one.
    const Mat4 projection = Mat4::perspective(90, 2, 10, 100);
    const struct { Vec3 point; Vec3 clip; } cases[] = {
        {{0, 0, -10}, {0, 0, -1}},     // near plane centre
        {{0, 0, -100}, {0, 0, 1}},     // far plane centre
        {{20, 10, -10}, {1, 1, -1}},   // corner of the near plane: 45 degrees up, twice as wide
    };
    for (const auto& c : cases) {
        const Vec3 clip = projection.transformPoint(c.point);
        EXPECT_NEAR(clip.x, c.clip.x, 1e-5f);
        EXPECT_NEAR(clip.y, c.clip.y, 1e-5f);
        EXPECT_NEAR(clip.z, c.clip.z, 1e-5f);
    }
}

TEST(MathTest, RectContainsAndIntersects) {
    Rect r(0, 0, 10, 20);
    // Edges belong to the rectangle, so its far corner is inside, and below two rectangles that
    // share just a corner intersect.
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
    EXPECT_FALSE(r.containsPoint(Vec2(10.1f, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 20, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(11, 0, 5, 5)));
}

class NodeTransformTest : public ::testing::Test {
protected:
    // Nodes from Node::create are held by the autorelease pool; draining it lets them go after
    // each test.
    void TearDown() override { AutoreleasePool::shared().drain(); }
};

TEST_F(NodeTransformTest, AnchorScaleAndRotationPlaceTheContent) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    // The child's centre sits at its position, in the parent's doubled space.
    Vec2 centre = child->convertToWorldSpace(Vec2(20, 10));
    // The parent's position plus the child's, doubled: 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70.
    EXPECT_NEAR(centre.x, 120, 1e-4);
    EXPECT_NEAR(centre.y, 70, 1e-4);
    Vec2 local = child->convertToNodeSpace(Vec2(120, 70));
    EXPECT_NEAR(local.x, 20, 1e-4);
    EXPECT_NEAR(local.y, 10, 1e-4);
    // The AR form measures from the anchor, which is the centre here, so the result is 0.
    EXPECT_NEAR(child->convertToNodeSpaceAR(Vec2(120, 70)).x, 0, 1e-4);

    Rect box = child->getBoundingBox();
    // The box is in the parent's space, so the parent's scale does not count: 10 - 20 = -10, and
    // at the top 10 + 10 = 20.
    EXPECT_NEAR(box.getMinX(), -10, 1e-4);
    EXPECT_NEAR(box.getMaxY(), 20, 1e-4);

    // A clockwise quarter turn maps the content's +x edge onto the parent's -y.
    child->setRotation(90);
    Vec2 right = child->convertToWorldSpaceAR(Vec2(20, 0));
    EXPECT_NEAR(right.x, 120, 1e-3);
    // (20, 0) turns to (0, -20), the parent doubles it to -40, and 70 - 40 = 30.
    EXPECT_NEAR(right.y, 30, 1e-3);
    EXPECT_TRUE((child->getNodeToWorldTransform() * child->getWorldToNodeTransform()).approxEquals(Mat4()));
}

TEST_F(NodeTransformTest, ThreeDRotationsTurnXAndYCounterClockwiseAndZClockwise) {
    // What a camera looking down on the ground relies on: a node laid flat by (-90, 0, 0)
    // keeps its picture the right way up (+y to the far side, -z), and a node stood up by
    // (-a, 0, 0) leans its top away from a camera on the +z side.
    const struct { Vec3 rotation; Vec3 local, world; const char* label; } cases[] = {
        {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}, "laid flat: +y goes far"},
        {{-90, 0, 0}, {1, 0, 0}, {1, 0, 0}, "laid flat: +x stays"},
        {{-60, 0, 0}, {0, 1, 0}, {0, 0.5f, -0.8660254f}, "stood up: leans back"},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, "a quarter turn about y"},
        {{0, 0, 90}, {1, 0, 0}, {0, -1, 0}, "z as the 2D rotation"},
        {{-90, 45, 0}, {1, 0, 0}, {0.70710677f, 0, -0.70710677f}, "x first, then y"},
    };
    // The last case fixes the order of the turns. About x first, +x stays put and the turn about y
    // takes it to (0.707, 0, -0.707); about y first it would end at (0.707, -0.707, 0).
    for (const auto& c : cases) {
        Node* node = Node::create();
        node->setRotation3D(c.rotation);
        const Vec3 world = node->getNodeToParentTransform().transformPoint(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-5f) << c.label;
        EXPECT_NEAR(world.y, c.world.y, 1e-5f) << c.label;
        EXPECT_NEAR(world.z, c.world.z, 1e-5f) << c.label;
    }
}

TEST_F(NodeTransformTest, IgnoringTheAnchorMakesThePositionTheOrigin) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    // If the anchor counted, the origin would lie half the size lower, at (-15, -5).
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(5, 5);
    Vec2 origin = node->convertToWorldSpace(Vec2(0, 0));
    EXPECT_NEAR(origin.x, 5, 1e-4);
    EXPECT_NEAR(origin.y, 5, 1e-4);
}
