/*
 * Checks how a unit's display turns game state into a picture: heading into frame and mirroring,
 * movement into animation row, flight speed into hovering, and life into a health bar. The tests
 * lay out a sheet, spawn a unit on it, change its model, mover or heading, and read the display
 * back. Where time matters, the test drives the display itself with ticks of 0.025 s.
 */
#include "Engine/Display/RTSUnitDisplay.h"

#include "support/fixtures/RTSUnitDisplayFixture.h"

using namespace Quarvel;
using platform::Vec2;
using platform::Vec3;

namespace {

using RTSUnitDisplayTest = RTSUnitDisplayFixture;

// With 8 directions a row stores 5 frames, and the headings 135, 180 and 225 reuse those of 45, 0
// and 315 with scale -1. A negative flipped frame marks a mirrored one; since 0 has no usable
// sign, 135 is expected as -0.1, which still truncates to frame 0.
TEST_F(RTSUnitDisplayTest, TheHeadingPicksTheStoredFrameAndMirrorsTheRest) {
    unitSheet(302, 2, 0, 0);
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302", "x": 10, "y": 20})");
    RTSUnitDisplay* display = displayOf(soldier);
    ASSERT_NE(nullptr, display->getDisplaySprite());
    const struct { float angle; float flipped; int frame; float scaleX; } cases[] = {
        {45, 0, 0, 1},   {90, 1, 1, 1},     {270, 2, 2, 1},   {315, 3, 3, 1},
        {0, 4, 4, 1},    {180, -4, 4, -1},  {225, -3, 3, -1}, {135, -0.1f, 0, -1},
    };
    for (const auto& c : cases) {
        display->setMoveAngle(c.angle);
        display->setAnimation(1);
        EXPECT_FLOAT_EQ(c.flipped, display->getFlippedFrame()) << c.angle;
        EXPECT_EQ(c.frame, frameOf(soldier)) << c.angle;
        EXPECT_EQ(c.scaleX, display->getDisplaySprite()->getBody()->getScaleX()) << c.angle;
    }
    // Row 2 starts after the 5 stored directions of row 1.
    display->setMoveAngle(90);
    // Row 2 begins at frame 5 and heading 90 is stored direction 1, hence frame 5 + 1 = 6.
    display->setAnimation(2);
    EXPECT_EQ(6, frameOf(soldier));
}

TEST_F(RTSUnitDisplayTest, ThirtyTwoDirectionsDrawSeventeenStoredFramesAndMirrorTheRest) {
    unitSheet(302, 1, 0, 0);
    QVConfigs::shared()->getItem(302)->loopLength = 32;
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302"})");
    RTSUnitDisplay* display = displayOf(soldier);
    display->setConfig(display->getConfig());   // the direction map of 32 directions
    std::set<int> stored;
    int mirrored = 0;
    for (int d = 0; d < 32; ++d) {
        display->setMoveAngle(d * 11.25f);
        // The sign tells a mirrored frame from a stored one, and dropping the fraction gives the
        // index. Of 32 directions, 32 / 2 + 1 = 17 are stored, so the indices end at 16.
        const float f = display->getFlippedFrame();
        const int frame = static_cast<int>(std::fabs(f));
        EXPECT_LE(frame, 16) << d;
        if (f < 0) ++mirrored;
        else stored.insert(frame);
    }
    EXPECT_EQ(17u, stored.size()) << "each stored direction drawn once as it is";
    EXPECT_EQ(15, mirrored);
}

TEST_F(RTSUnitDisplayTest, HeadingsSnapToTheSheetsDirections) {
    unitSheet(302, 1, 0, 0);
    QVConfigs::shared()->getItem(302)->loopLength = 16;
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302"})");
    // A sheet of 16 directions has steps of 22.5 degrees: 30 / 22.5 = 1.33 goes to 1 step, 34 /
    // 22.5 = 1.51 to 2. A heading exactly halfway moves away from zero, so 11.25 gives 22.5 and
    // -11.25 gives -22.5.
    const struct { float angle, shown; } cases[] = {
        {30, 22.5f}, {34, 45}, {11.25f, 22.5f}, {-11.25f, -22.5f}, {200, 202.5f}, {0, 0},
    };
    for (const auto& c : cases) {
        soldier->getDisplay()->setMoveAngle(c.angle);
        EXPECT_FLOAT_EQ(c.shown, soldier->getDisplay()->getMoveAngle()) << c.angle;
    }
}

TEST_F(RTSUnitDisplayTest, RowsCycleWhileMovingAndRestWhileStill) {
    unitSheet(302, 1, 2, 0);
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302"})");
    soldier->setWeapon(nullptr);
    RTSUnitDisplay* display = displayOf(soldier);
    IRTSMoveModel* move = soldier->getMover()->getModel();
    move->setAngle(45);
    move->moving = true;
    std::vector<int> rows;
    for (int frame = 0; frame < 30; ++frame) {
        display->tick(0.025f);
        // One sample per 0.125 s: the first still shows row 1, then rows 2 and 3 alternate, and
        // row 1 does not come back until the unit stops.
        if (frame % 5 == 4) rows.push_back(display->getCurRow());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 2, 3, 2}), rows);
    move->moving = false;
    for (int frame = 0; frame < 10; ++frame) display->tick(0.025f);
    EXPECT_EQ(1, display->getCurRow());
    EXPECT_EQ(0, frameOf(soldier)) << "row 1, heading 45";
}

TEST_F(RTSUnitDisplayTest, SlowAircraftHoverAndFastOnesDoNot) {
    unitSheet(310, 1, 0, 0);
    for (float speed : {8.0f, 12.0f}) {
        RTSUnit* aircraft = spawn(attacker(), R"({"t": "310"})");
        aircraft->getModel()->getConfig()->mutable_mover()->set_speed(speed);
        auto* display = dynamic_cast<RTSAirUnitDisplay*>(aircraft->getDisplay());
        display->setConfig(display->getConfig());
        // Starting beyond both ends lets the first sample replace both extremes. The 200 ticks
        // cover 5 s, enough for the slow aircraft to reach 10 below and 10 above its height of
        // 300.
        float low = 1e9f, high = -1e9f;
        for (int frame = 0; frame < 200; ++frame) {
            display->tick(0.025f);
            const float y = display->getDisplaySprite()->getPositionY();
            low = std::min(low, y);
            high = std::max(high, y);
        }
        if (speed < 10) {
            EXPECT_TRUE(display->isHover());
            EXPECT_NEAR(290, low, 0.01);
            EXPECT_NEAR(310, high, 0.01);
        } else {
            EXPECT_FALSE(display->isHover());
            EXPECT_EQ(300, low);
            EXPECT_EQ(300, high);
        }
    }
}

TEST_F(RTSUnitDisplayTest, TheHealthBarShowsTheLifeLeft) {
    unitSheet(302, 1, 0, 0);
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302", "x": 10, "y": 20})");
    RTSUnitDisplay* display = displayOf(soldier);
    ASSERT_NE(nullptr, display->getHealthClip());
    EXPECT_EQ(10, display->getHealthClip()->getAnimFrameCount()) << "radius 1: the short bar";
    EXPECT_FALSE(display->getHeaderInfoHolder()->isVisible()) << "hidden at full life";
    // The frame grows by one per tenth of the life lost: at 55 of 100 points, 4.5 tenths are gone
    // and truncate to 4. Life 0 would give 10, past the last of the 10 frames, so it shares frame
    // 9 with life 1.
    const struct { float life; int frame; } cases[] = {{55, 4}, {99, 0}, {1, 9}, {0, 9}};
    for (const auto& c : cases) {
        soldier->getModel()->setLife(c.life);
        display->tick(0.025f);
        EXPECT_TRUE(display->getHeaderInfoHolder()->isVisible()) << c.life;
        EXPECT_EQ(c.frame, display->getHealthClip()->getCurrentFrame()) << c.life;
    }
    soldier->getModel()->setLife(100);
    display->tick(0.025f);
    EXPECT_FALSE(display->getHeaderInfoHolder()->isVisible());
}

} // namespace
