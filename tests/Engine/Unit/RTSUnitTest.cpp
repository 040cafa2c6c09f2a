/*
 * Checks how one unit behaves on the field and on screen: its attack line, the states that hold it
 * still, the event on entering the battle, and how taps find it. The first tests step the unit
 * frame by frame and read its mover, the shared guideline or the ability factory. The later ones
 * give it a drawing first, because a tap is tested against the drawn frame and a unit without one
 * cannot be hit. Mode, camera and guideline are shared state, so the order of set-up and taps
 * matters.
 */
#include "Engine/Unit/RTSUnit.h"

#include "support/fixtures/RTSUnitFixture.h"

using namespace Quarvel;
using platform::Vec2;
using platform::Vec3;

namespace {

using RTSUnitTest = RTSUnitFixture;

TEST_F(RTSUnitTest, AnAttackOrderPointsARedLineNearTheTarget) {
    RTSUnit* tank = spawn(attacker(), R"({"id": 5, "t": "303"})");
    RTSUnit* tower = spawn(defender(), R"({"id": 9, "t": "52", "x": 400, "y": 300})");
    tank->order(tower, false);
    ASSERT_TRUE(tank->hasAttackMarker());
    const Vec2 marker = tank->getAttackMarker();
    // The marker lies 20 to 39 away from the target on each axis. The absolute value allows it on
    // either side.
    for (float offset : {std::fabs(marker.x - 400), std::fabs(marker.y - 300)}) {
        EXPECT_GE(offset, 20);
        EXPECT_LE(offset, 39);
    }
    // One frame is needed before the line can be read, as the unit updates its segment while it
    // ticks.
    frames(tank, 1);
    Vec3 from, to;
    ASSERT_TRUE(RTSUnit::getMoveGuideline()->getSegment(5, from, to));
    // The line is filed under the unit's id, 5. The marker is a point on the flat field, so its y
    // becomes the z of the line in space.
    EXPECT_EQ(Vec3(marker.x, 0, marker.y), to);
    EXPECT_EQ(1.0f, RTSUnit::getMoveGuideline()->getLineColour().r);
    tank->adjustHealth(-1000, false);
    // After death the segment may either be gone or end at the origin; both count as no line.
    EXPECT_FALSE(RTSUnit::getMoveGuideline()->getSegment(5, from, to) && !(to == Vec3()));
}

TEST_F(RTSUnitTest, SkillStatesHoldTheMoverOrTheBehaviour) {
    RTSUnit* soldier = spawn(attacker(), R"({"id": 5, "t": "302"})");
    RTSSkillStateEmpty* root = RTSSkillStateEmpty::create();
    root->setSkillStateType(3);
    root->setTime(10);
    soldier->addSkillState(root);
    soldier->order(Vec2(100, 0), false);
    // Counted after the order, so that the comparison covers just the five frames that follow it.
    const int moverTicks = soldier->getMover()->getTickCount();
    frames(soldier, 5);
    EXPECT_EQ(moverTicks, soldier->getMover()->getTickCount()) << "a rooted unit's mover does not step";
    // Removal goes by the state's type. The mover then steps once per frame again, 5 times in 5
    // frames, which shows that the root was what held it.
    soldier->removeSkillState(3);
    frames(soldier, 5);
    EXPECT_EQ(moverTicks + 5, soldier->getMover()->getTickCount());
}

TEST_F(RTSUnitTest, AttachingRaisesTheEnteringEventOnce) {
    QVData* data = record(R"({"t": "302"})");
    RTSUnit* soldier = RTSUnitFactory::shared()->create(attacker(), data, false, 0, 0);
    data->release();
    // The shield and the event cooldown are set before attaching, since attach() has to clear both
    // to 0.
    soldier->getModel()->setLifeShield(40);
    soldier->getModel()->setUnitEventCD(3, 99);
    // The factory is shared and may have counted events already, so the check compares with this
    // number and not with 0.
    const unsigned events = RTSAbilityFactory::shared()->getEventCount();
    soldier->attach();
    EXPECT_EQ(events + 1, RTSAbilityFactory::shared()->getEventCount());
    EXPECT_EQ(1, RTSAbilityFactory::shared()->getLastEvent());
    EXPECT_EQ(0, soldier->getModel()->getLifeShield());
    EXPECT_EQ(0, soldier->getModel()->getUnitEventCD(3));
    delete soldier;
}

} // namespace

namespace {

// A battle drawing whose body holds one clip with a frame of the size.
RTSSprite* drawingOf(float width, float height) {
    // The frame is cut out of a 128 x 128 texture, so neither side may be larger than that.
    // Sprite, body and clip are nested as below because the unit's hit test takes its size from
    // the frame inside.
    platform::Texture2D* texture = platform::Texture2D::createWithSize(128, 128);
    platform::SpriteFrame* frame = platform::SpriteFrame::createWithTexture(texture, platform::Rect(0, 0, width, height));
    QVMovieClip* clip = QVMovieClip::create();
    clip->setAnimFrames({frame});
    platform::Node* body = platform::Node::create();
    body->addChild(clip, 0, 1);
    RTSSprite* sprite = RTSSprite::create();
    sprite->addChild(body, 0, 0);
    return sprite;
}

class RTSUnitHitTest : public RTSUnitTest {
protected:
    void TearDown() override {
        // The window size and camera set by a test live in the shared director and would otherwise
        // reach the tests after it.
        platform::Director::shared().reset();
        RTSUnitTest::TearDown();
    }
};

TEST_F(RTSUnitHitTest, TapsHitTheDrawingAroundTheUnitsFeet) {
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302", "x": 100, "y": 200})");
    EXPECT_FALSE(soldier->hitTest(Vec2(100, 200))) << "no drawing, no hit";
    // The area is 40 x 50 with 12.5 below the feet, so for a unit at (100, 200) it runs from 80 to
    // 120 across and from 187.5 to 237.5 upward. The points below lie just inside or outside those
    // edges.
    soldier->getDisplay()->setDisplaySprite(drawingOf(30, 40));
    // A 30 x 40 frame, 10 larger each way, a quarter of it below the feet.
    const struct { Vec2 point; bool hit; const char* label; } cases[] = {
        {{100, 200}, true, "the feet"},
        {{81, 188}, true, "near the lower left corner"},
        {{79, 200}, false, "left of the drawing"},
        {{100, 187}, false, "below it"},
        {{119, 237}, true, "near the upper right corner"},
        {{100, 238}, false, "above it"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.hit, soldier->hitTest(c.point)) << c.label;

    RTSUnit* tower = spawn(defender(), R"({"t": "52", "x": 100, "y": 200})");
    // The same drawing as the soldier's, so it is the kind of unit that makes the difference here.
    tower->getDisplay()->setDisplaySprite(drawingOf(30, 40));
    EXPECT_FALSE(tower->hitTest(Vec2(100, 200))) << "structures are not hit-tested";
}

// A unit's drawing stands in front of those behind it by its depth; a depth beyond every
// int orders as the nearest int, one that is no number as 0.
TEST_F(RTSUnitHitTest, TheDrawingOrderOfAFarDepthIsTheNearestInt) {
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302", "x": 100, "y": 200})");
    ASSERT_NE(nullptr, soldier->getDisplay());
    soldier->getDisplay()->setDisplaySprite(drawingOf(30, 40));
    RTSSprite* sprite = soldier->getDisplay()->getDisplaySprite();
    ASSERT_NE(nullptr, sprite);
    // A depth of 50 gives 100050, so 100000 is added to it. Converting a float beyond the range of
    // int, or one that is no number, is undefined in C++, so such depths must be caught before the
    // conversion. The smallest int is written as a subtraction because 2147483648 itself does not
    // fit an int.
    const struct {
        float depth;
        int order;
    } cases[] = {
        {50, 100050}, {1e30f, 2147483647}, {-1e30f, -2147483647 - 1}, {std::nanf(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        // The depth has to be set first, since reorder() works out the order from it.
        sprite->setPositionZ(c.depth);
        soldier->reorder(0);
        EXPECT_EQ(c.order, sprite->getLocalZOrder());
    }
}

TEST_F(RTSUnitHitTest, TheNearestUnitUnderATapIsFound) {
    platform::Director& engine = platform::Director::shared();
    const Vec3 eye(0, 600, 800);
    engine.setWinSize(platform::Size(1000, 500));
    engine.setCameraEye(eye);
    // The aspect of 2 matches the 1000 x 500 window. Units are found through this projection, so
    // it must be set before a tap is converted.
    engine.setAerialViewProjection(platform::Mat4::perspective(60, 2, 10, 5000) *
                                   platform::Mat4::lookAt(eye, Vec3(0, 0, 0), Vec3(0, 1, 0)));
    RTSUnit* near = spawn(attacker(), R"({"t": "302", "x": 0, "y": 0})");
    RTSUnit* beside = spawn(attacker(), R"({"t": "302", "x": 15, "y": 0})");
    RTSUnit* far = spawn(attacker(), R"({"t": "302", "x": 300, "y": 0})");
    for (RTSUnit* unit : {near, beside, far}) unit->getDisplay()->setDisplaySprite(drawingOf(30, 40));
    RTSUnitManager* units = manager();
    const Vec2 tap = RTSDirector::getInstance()->convertToUI(Vec3(3, 0, 0));
    // The areas of the first two units overlap, from -5 to 20 across. A tap at 3 is 3 away from
    // one and 12 from the other, while at 13 the distances are 13 and 2, so the second one wins.
    EXPECT_EQ(near, units->getUnitByPosition(tap));
    EXPECT_EQ(beside, units->getUnitByPosition(RTSDirector::getInstance()->convertToUI(Vec3(13, 0, 0))));
    // 150 lies outside all three areas, the last of which starts at 280, so the nearest unit alone
    // is not enough.
    EXPECT_EQ(nullptr, units->getUnitByPosition(RTSDirector::getInstance()->convertToUI(Vec3(150, 0, 0))));
    IRTSBattleWorld::shared()->setCurrentModeName(1);
    EXPECT_EQ(nullptr, units->getUnitByPosition(tap)) << "the own base taps buildings only";
}

TEST_F(RTSUnitHitTest, ATapSelectsTheWholeGroupInAnAttack) {
    buildBattle();
    IRTSUnit* soldier = manager()->getUnit(10);
    RTSSprite* drawing = drawingOf(30, 40);
    soldier->getDisplay()->setDisplaySprite(drawing);
    // Just one soldier has a drawing and is clicked, yet its whole group becomes selected.
    soldier->onClick();
    EXPECT_EQ(1u, drawing->getNumberOfRunningActions()) << "the drawing bounces";
    EXPECT_TRUE(manager()->getUnit(11)->isSelected()) << "the other soldier of group 1";
    EXPECT_FALSE(manager()->getUnit(12)->isSelected());
    IRTSBattleWorld::shared()->setCurrentModeName(2);
    // The selection from the first click has to be cleared, or the check below would see that one
    // instead of the effect of the second click.
    manager()->setSelect(false, 0);
    soldier->onClick();
    EXPECT_FALSE(manager()->getUnit(11)->isSelected()) << "visits select nothing";
}

} // namespace
