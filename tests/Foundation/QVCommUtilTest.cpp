/*
 * Checks static helpers for time, text, numbers, geometry and mirrored frame numbers, mostly by
 * running tables of inputs against worked-out results. Some helpers lean on shared state: the
 * platform clock, the time zone of the process, the game's own timeZone, the texts kept by itoa()
 * and the director. Tests that depend on the clock, a zone or the director set it before the call,
 * since another test in the same process may have changed it. In the tables a new case is simply a
 * new row.
 */
#include "Foundation/QVCommUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Foundation/RTSDirector.h"
#include "Foundation/QVGlobals.h"
#include "Platform/Core/Clock.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"

using namespace Quarvel;
using platform::Rect;
using platform::Vec2;

namespace {

// --- clocks -------------------------------------------------------------------------

class QVCommUtilClockTest : public ::testing::Test {
protected:
    // Drops any time an earlier test set on the shared clock.
    void SetUp() override { platform::Clock::reset(); }
};

TEST_F(QVCommUtilClockTest, WallClocksAgree) {
    platform::Clock::setMilliseconds(1767225600123LL);
    EXPECT_EQ(QVCommUtil::secondNow(), 1767225600);
    EXPECT_EQ(QVCommUtil::microSecondNow(), 1767225600123000ULL);
    EXPECT_EQ(QVCommUtil::millSecondNow(), 1767225600123LL);
}

TEST_F(QVCommUtilClockTest, DatesAreWrittenWithoutLeadingZeros) {
    // The texts are in local time, so the zone is fixed to UTC to get the same result on every
    // machine. tzset() makes the C library take up the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    // 2026-01-05 03:04:05 UTC
    EXPECT_EQ(QVCommUtil::getTime(1767582245), "2026-1-5  3:4:5   ");
    EXPECT_EQ(QVCommUtil::getTimeDate(1767582245), "2026-1-5 ");
}

TEST_F(QVCommUtilClockTest, TimeByAreaIsTodayAtTheGameZoneHour) {
    setenv("TZ", "UTC", 1);
    tzset();
    platform::Clock::setMilliseconds(1767582245000LL);   // 2026-01-05 03:04:05 UTC
    QVGlobals::shared()->timeZone = 8;
    // 1767571200 is midnight of that day, 03:04:05 or 11045 seconds before the time set. The game
    // zone is added to it as hours, so 8 gives 08:00 of the same day.
    EXPECT_EQ(QVCommUtil::getTimeByArea(), 1767571200 + 8 * 3600);
    QVGlobals::shared()->timeZone = 0;
    EXPECT_EQ(QVCommUtil::getTimeByArea(), 1767571200);
}

struct ColonCase {
    int32_t seconds;
    int maxParts;
    const char* text;
};

TEST(QVCommUtilTest, ColonDurations) {
    // 3725 is 1 x 3600 + 2 x 60 + 5 and becomes 1:2:05: seconds after a colon get two digits, the
    // higher parts do not. A negative duration or a limit of 0 parts gives an empty text.
    const ColonCase cases[] = {
        {3725, 3, "1:2:05"}, {125, 3, "2:05"},  {125, 1, "2:"},   {0, 3, "0"},
        {90061, 4, "1:1:1:01"}, {86400, 4, "1:0:00"}, {59, 2, "0:59"}, {-5, 3, ""},
        {125, 0, ""},
    };
    for (const ColonCase& c : cases) {
        EXPECT_EQ(QVCommUtil::getClockTimeString3(c.seconds, c.maxParts), c.text)
            << c.seconds << " in " << c.maxParts;
    }
}

// --- numbers and texts --------------------------------------------------------------

TEST(QVCommUtilTest, ItoaKeepsItsTextsButStaysBounded) {
    const char* seven = QVCommUtil::itoa(7);
    EXPECT_STREQ(seven, "7");
    // Compares pointers, not texts: asking again for a kept number returns the same storage.
    EXPECT_EQ(QVCommUtil::itoa(7), seven);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would
    // only be applied to it afterwards.
    EXPECT_STREQ(QVCommUtil::itoa(-2147483647 - 1), "-2147483648");
    // Far more numbers than the cache keeps: every text is still right, and the kept
    // ones keep their pointers.
    for (int32_t n = 100000; n < 120000; ++n) {
        ASSERT_EQ(QVCommUtil::int2String(n), QVCommUtil::itoa(n));
    }
    // 7 was asked for before the 20000 other numbers, so its pointer has to outlive them.
    EXPECT_EQ(QVCommUtil::itoa(7), seven);
    EXPECT_STREQ(seven, "7");
}

struct RoundCase {
    float value;
    int32_t rounded;
};

TEST(QVCommUtilTest, Float2IntRoundsHalvesToEven) {
    // An exact half goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Other values go
    // to the nearest integer, as -0.6 does to -1.
    const RoundCase cases[] = {
        {2.5f, 2},  {3.5f, 4},   {-2.5f, -2}, {-3.5f, -4}, {0.4999f, 0}, {0.5f, 0},
        {1.5f, 2},  {-0.6f, -1}, {1e9f, 1000000000}, {-7.0f, -7}, {0.0f, 0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(QVCommUtil::float2int(c.value), c.rounded) << c.value;
    }
}

TEST(QVCommUtilTest, TextHelpers) {
    // A lone sign passes, so a true result does not promise any digits to convert.
    EXPECT_TRUE(QVCommUtil::isNumber("-"));
    EXPECT_TRUE(QVCommUtil::isNumber("+12"));
    EXPECT_TRUE(QVCommUtil::isNumber("007"));
    EXPECT_FALSE(QVCommUtil::isNumber("12a"));
    EXPECT_FALSE(QVCommUtil::isNumber(""));
    EXPECT_FALSE(QVCommUtil::isNumber(nullptr));
    EXPECT_FALSE(QVCommUtil::isNumber("1-2"));

    std::string text = "aXbXX";
    // Searching the inserted XX again would find an X in it each time and never end.
    EXPECT_EQ(QVCommUtil::replaceAll(text, "X", "XX"), "aXXbXXXX");   // resumes after the copy
    EXPECT_EQ(QVCommUtil::replaceEdit("a&b+c"), "a*b*c");
    EXPECT_EQ(QVCommUtil::float2String(0.1f), "0.1");
    EXPECT_EQ(QVCommUtil::float2String(25.0f), "25");
    // Six significant digits are kept, so a seven-digit number is rounded and turns to exponent
    // form.
    EXPECT_EQ(QVCommUtil::float2String(1234567.0f), "1.23457e+06");

    std::vector<std::string> pieces;
    QVCommUtil::splitStr("a||b||||c", "||", pieces);
    // The four bars in a row are two separators with an empty piece between them, and that piece
    // is kept.
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", "", "c"}));
    pieces.clear();
    QVCommUtil::splitStr("", ",", pieces);
    EXPECT_TRUE(pieces.empty());
    QVCommUtil::splitStr("abc", ",", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"abc"}));
    QVCommUtil::splitStr(",x,", ",", pieces);
    // splitStr() appends without clearing the vector, so abc is still there from the call before;
    // callers that reuse a vector must clear it. Separators at both ends yield empty pieces.
    EXPECT_EQ(pieces, (std::vector<std::string>{"abc", "", "x", ""}));

    int rgb[3];
    QVCommUtil::getRGB(0x12A4FF, rgb);
    EXPECT_EQ(rgb[0], 0x12);
    EXPECT_EQ(rgb[1], 0xA4);
    EXPECT_EQ(rgb[2], 0xFF);
}

struct CheckCase {
    const char* text;
    bool valid;
};

TEST(QVCommUtilTest, EmailCheck) {
    // The check searches for an address and does not demand that the whole text be one. The part
    // after the last dot needs more than one letter, so example.c fails.
    const CheckCase cases[] = {
        {"ann@example.com", true},       {"a.b+c_d%e-f@mail-1.example.org", true},
        {"see ann@example.com here", true},   // found anywhere in the text
        {"ann@example", false},          {"@example.com", false},
        {"ann@example.c", false},        {"", false},
        {"ann example.com", false},      {"ANN@EXAMPLE.INFO", true},
    };
    for (const CheckCase& c : cases) {
        EXPECT_EQ(QVCommUtil::isEmail(c.text), c.valid) << c.text;
    }
}

TEST(QVCommUtilTest, PasswordCheck) {
    // The rows bracket the length: 7 and 17 characters fail, 8 and 16 pass. Letters, digits and
    // the underscore are accepted; the space, the exclamation mark and the accented letter are
    // not.
    const CheckCase cases[] = {
        {"abcdefgh", true},          {"abcdefg", false},          {"abcdefghijklmnopq", false},
        {"abcdefghijklmnop", true},  {"abcd efgh", false},        {"Pass_word_1", true},
        {"passwörd1", false},        {"password!", false},        {"", false},
    };
    for (const CheckCase& c : cases) {
        EXPECT_EQ(QVCommUtil::isPassword(c.text), c.valid) << c.text;
    }
}

// --- geometry -----------------------------------------------------------------------

struct AngleCase {
    float degrees;
    float normalized;
};

TEST(QVCommUtilTest, NormalizeAngle) {
    // Everything below a hundredth is cut off toward zero before the angle is wrapped: -45.678
    // becomes -45.67 and then 314.33, where wrapping first would give 314.32. Cutting instead of
    // rounding also keeps 359.999 from reaching 360.
    const AngleCase cases[] = {
        {-0.004f, 0.0f}, {-90.0f, 270.0f}, {720.5f, 0.5f}, {360.0f, 0.0f},
        {359.999f, 359.99f}, {45.678f, 45.67f}, {-45.678f, 314.33f}, {0.0f, 0.0f},
    };
    for (const AngleCase& c : cases) {
        float result = QVCommUtil::normalizeAngle(c.degrees);
        EXPECT_NEAR(result, c.normalized, 1e-4f) << c.degrees;
        EXPECT_GE(result, 0.0f);
        EXPECT_LT(result, 360.0f);
    }
    // Far beyond any 32-bit count of hundredths: still an angle, not undefined behaviour.
    float far = QVCommUtil::normalizeAngle(1e20f);
    EXPECT_GE(far, 0.0f);
    EXPECT_LT(far, 360.0f);
}

TEST(QVCommUtilTest, LayerAndGridConvertBothWays) {
    EXPECT_EQ(QVCommUtil::layer2Grid(Vec2(0, 0)), Vec2(800, 800));
    Vec2 grid = QVCommUtil::layer2Grid(Vec2(100, 300));
    EXPECT_EQ(grid, Vec2(941, 1082));   // 800 + 0.7071 x 200, 800 + 0.7071 x 400, truncated
    Vec2 back = QVCommUtil::grid2Layer(Vec2(800, 800));
    EXPECT_NEAR(back.x, 0, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
    back = QVCommUtil::grid2Layer(grid);
    // Truncation loses up to 1 on each grid axis, and turning back mixes the two losses by 0.7071
    // each, so the error can reach about 1.42. Hence the tolerance of 1.5.
    EXPECT_NEAR(back.x, 100, 1.5f);
    EXPECT_NEAR(back.y, 300, 1.5f);
}

TEST(QVCommUtilTest, HitTestOfANodeOnScreen) {
    // A node laid flat on the ground of a 3D layer at the centre of a 1024 x 768 window,
    // under the default camera: its local (x, y) shows at (612 + x, 434 - y).
    platform::Director::shared().reset();
    EXPECT_FALSE(QVCommUtil::hitTest(nullptr, Vec2(0, 0)));
    platform::Node* layer = platform::Node::create();
    layer->set3D(true);
    layer->setPosition(Vec2(512, 384));
    platform::Node* node = platform::Node::create();
    node->setContentSize(platform::Size(50, 40));
    node->setPosition3D(platform::Vec3(100, 0, 50));
    RTSDirector::getInstance()->setAerialView(node, 90);
    EXPECT_FALSE(QVCommUtil::hitTest(node, Vec2(622, 424))) << "a node without parent is never hit";
    layer->addChild(node);

    // The 50 x 40 node covers x from 612 to 662 and y from 394 to 434 on the screen. So (661, 395)
    // is local (49, 39) and inside, while (663, 424) has a local x of 51 and is outside.
    const struct { Vec2 screen; bool hit; const char* label; } cases[] = {
        {{622, 424}, true, "inside"},
        {{637, 414}, true, "middle"},
        {{661, 395}, true, "by the top-right corner"},
        {{611, 424}, false, "left of it"},
        {{663, 424}, false, "right of it"},
        {{622, 436}, false, "below it"},
        {{622, 393}, false, "above it"},
    };
    for (const auto& c : cases) EXPECT_EQ(QVCommUtil::hitTest(node, c.screen), c.hit) << c.label;

    // This is local (90, 70), outside 50 x 40 but inside the 100 x 80 that a scale of 2 gives.
    EXPECT_FALSE(QVCommUtil::hitTest(node, Vec2(702, 364)));
    node->setScale(2);   // the content rectangle grows with the node's scale
    EXPECT_TRUE(QVCommUtil::hitTest(node, Vec2(702, 364)));
    // The director is shared, so it is reset again for whichever test runs next.
    platform::Director::shared().reset();
}

struct CrossCase {
    // The first segment runs from p1 to p2, the second from p3 to p4.
    Vec2 p1, p2, p3, p4;
    Vec2 crossing;
    const char* label;
};

TEST(QVCommUtilTest, SegmentCrossings) {
    const Vec2 none = QVCommUtil::NO_INTERSECTION;
    // Both segments must reach the crossing. In the third row the lines meet at (5, 5), but the
    // first segment ends at (4, 4). Touching exactly at an end point does count.
    const CrossCase cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}, "an X"},
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, none, "parallel"},
        {{0, 0}, {4, 4}, {0, 10}, {10, 0}, none, "the lines cross beyond the first segment"},
        {{0, 0}, {10, 0}, {5, -5}, {5, 0}, {5, 0}, "touching at an end point"},
        {{0, 0}, {10, 0}, {5, 1}, {5, 9}, none, "beyond the second segment"},
        {{0, 0}, {0, 0}, {1, 0}, {1, 1}, none, "a point is parallel to everything"},
    };
    for (const CrossCase& c : cases) {
        Vec2 result = QVCommUtil::lineIntersectLine(c.p1, c.p2, c.p3, c.p4);
        EXPECT_NEAR(result.x, c.crossing.x, 1e-4f) << c.label;
        EXPECT_NEAR(result.y, c.crossing.y, 1e-4f) << c.label;
    }
}

TEST(QVCommUtilTest, RectangleCrossingsComeEdgeByEdge) {
    const Rect box(0, 0, 10, 20);
    // Left to right through the middle: the left edge, then the right edge.
    std::vector<Vec2> crossings = QVCommUtil::lineIntersectRect(Vec2(-5, 10), Vec2(15, 10), box);
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_EQ(crossings[0], Vec2(0, 10));
    EXPECT_EQ(crossings[1], Vec2(10, 10));

    // Bottom to top: the top edge first, as the edges are walked left, top, right, bottom.
    crossings = QVCommUtil::lineIntersectRect(Vec2(5, -5), Vec2(5, 25), box);
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_EQ(crossings[0], Vec2(5, 20));
    EXPECT_EQ(crossings[1], Vec2(5, 0));

    // A segment wholly inside crosses no edge, so an empty result does not mean that it misses the
    // box.
    EXPECT_TRUE(QVCommUtil::lineIntersectRect(Vec2(2, 2), Vec2(8, 18), box).empty());

    // Through a corner: both edges that meet there.
    crossings = QVCommUtil::lineIntersectRect(Vec2(-5, 25), Vec2(5, 15), box);
    // The single point (0, 20) is listed twice, once for the left edge and once for the top, so
    // the size of the result is not the number of distinct points.
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_NEAR(crossings[0].x, 0, 1e-4f);
    EXPECT_NEAR(crossings[0].y, 20, 1e-4f);
    EXPECT_NEAR(crossings[1].x, 0, 1e-4f);
    EXPECT_NEAR(crossings[1].y, 20, 1e-4f);
}

TEST(QVCommUtilTest, DirectionFrameFlipMap) {
    const std::map<int, int> eight = {{0, 0}, {1, 1}, {2, -8}, {3, -4},
                                      {4, -3}, {5, 2}, {6, 3}, {7, 4}};
    EXPECT_EQ(QVCommUtil::getXFlipFrameIdxMap(8), eight);

    // Worked out by hand from the mirror table and the stored directions (28 / (32 / n)
    // down to -4 / (32 / n) + 1, taken where 0 <= c <= 90, 270 <= c < 360 or c < 0).
    const std::map<int, int> sixteen = {{0, 0},   {1, 1},   {2, 2},   {3, -1},  {4, -16}, {5, -8},
                                        {6, -7},  {7, -6},  {8, -5},  {9, -4},  {10, 3},  {11, 4},
                                        {12, 5},  {13, 6},  {14, 7},  {15, 8}};
    // For n = 16 the step 32 / n is 2, so the stored directions run from 28 / 2 = 14 down to -4 /
    // 2 + 1 = -1, sixteen in all.
    EXPECT_EQ(QVCommUtil::getXFlipFrameIdxMap(16), sixteen);
    const std::map<int, int> thirtyTwo = {
        {0, 0},    {1, 1},    {2, 2},    {3, 3},    {4, 4},    {5, -3},   {6, -2},   {7, -1},
        {8, -32},  {9, -16},  {10, -15}, {11, -14}, {12, -13}, {13, -12}, {14, -11}, {15, -10},
        {16, -9},  {17, -8},  {18, -7},  {19, -6},  {20, 5},   {21, 6},   {22, 7},   {23, 8},
        {24, 9},   {25, 10},  {26, 11},  {27, 12},  {28, 13},  {29, 14},  {30, 15},  {31, 16}};
    EXPECT_EQ(QVCommUtil::getXFlipFrameIdxMap(32), thirtyTwo);

    // Counts without a mirror table give an empty map, so a caller must be ready to find no entry.
    // 0 has to be caught before it is used as a divisor in 32 / n.
    EXPECT_TRUE(QVCommUtil::getXFlipFrameIdxMap(0).empty());
    EXPECT_TRUE(QVCommUtil::getXFlipFrameIdxMap(12).empty());
    EXPECT_TRUE(QVCommUtil::getXFlipFrameIdxMap(64).empty());
}

} // namespace
