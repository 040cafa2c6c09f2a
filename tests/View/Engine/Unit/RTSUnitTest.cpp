#include "Engine/Unit/RTSUnit.h"

#include "View/UI/QVGameLayer.h"
#include "support/fixtures/RTSUnitFixture.h"

using namespace Quarvel;
using platform::Vec2;
using platform::Vec3;

namespace {

// The guide lines of orders, drawn on the game's own game layer.
class RTSUnitTest : public RTSUnitFixture {
protected:
    void TearDown() override {
        QVGameLayer::shared()->removeAllChildren();
        RTSUnitFixture::TearDown();
    }
};

TEST_F(RTSUnitTest, APlayersMoveOrderShowsAGreenLineForASecondOfTravel) {
    RTSUnit* soldier = spawn(attacker(), R"({"id": 5, "t": "302", "x": 10, "y": 20})");
    soldier->order(Vec2(300, -100), false);
    frames(soldier, 1);
    QVPolygon* line = RTSUnit::getMoveGuideline();
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(QVGameLayer::shared()->getBelowBuildingEffectLayer(0), line->getParent());
    EXPECT_TRUE(line->is3D());
    Vec3 from, to;
    ASSERT_TRUE(line->getSegment(5, from, to));
    // The line runs from where the unit has got to after its first step.
    const Vec2 at = soldier->getModel()->getPosition();
    EXPECT_NE(Vec2(10, 20), at);
    EXPECT_EQ(Vec3(at.x, 0, at.y), from);
    EXPECT_EQ(Vec3(300, 0, -100), to);
    EXPECT_EQ(1.0f, line->getLineColour().g);
    frames(soldier, 40);   // more than a second of travel
    EXPECT_FALSE(line->getSegment(5, from, to) && !(from == Vec3() && to == Vec3()));

    // Moves the battle starts itself draw nothing.
    RTSUnit* other = spawn(attacker(), R"({"id": 6, "t": "302"})");
    other->order(Vec2(50, 50), true);
    frames(other, 1);
    EXPECT_FALSE(line->getSegment(6, from, to));
}

} // namespace
