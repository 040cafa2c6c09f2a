/*
 * Checks the degree tables for sine and cosine, the point-in-polygon test and the point-in-sector
 * test against small literal inputs. The helpers are called statically and the tests share no
 * fixture, so each one stands alone.
 */
#include "Engine/State/RTSTrigonometricUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quarvel;
using platform::Vec2;

namespace {

TEST(RTSTrigonometricUtilTest, DegreesAreFoldedOntoTheTables) {
    // An angle is brought into -179..180 and then shifted by 179: 540 becomes 180 and lands on
    // 359, while 359 becomes -1 and lands on 178.
    struct Case {
        int degrees, index;
    } cases[] = {{0, 179}, {180, 359}, {-179, 0}, {-180, 359}, {540, 359}, {720, 179}, {-360, 179}, {361, 180},
                 {-721, 178}, {359, 178}, {-181, 358}};
    for (const Case& c : cases) EXPECT_EQ(c.index, RTSTrigonometricUtil::tableIndex(c.degrees)) << c.degrees;
    EXPECT_EQ(RTSTrigonometricUtil::cos(180), RTSTrigonometricUtil::cos(540));
    EXPECT_EQ(RTSTrigonometricUtil::cos(180), RTSTrigonometricUtil::cos(-180));
    EXPECT_EQ(RTSTrigonometricUtil::sin(0), RTSTrigonometricUtil::sin(720));
    EXPECT_EQ(std::cos(90 * 0.017453292f), RTSTrigonometricUtil::cos(90));
    EXPECT_EQ(std::sin(-45 * 0.017453292f), RTSTrigonometricUtil::sin(-45));
    EXPECT_FLOAT_EQ(-1, RTSTrigonometricUtil::cos(180));
}

TEST(RTSTrigonometricUtilTest, PolygonsCountByTheEvenOddRule) {
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Edges are half open: (5, 0) on the edge y = 0 counts as inside, (5, 10) on the edge y = 10
    // does not.
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{5, 5}, true}, {{15, 5}, false}, {{5, 0}, true}, {{5, 10}, false}, {{-1, 5}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.inside, RTSTrigonometricUtil::isPointInsidePolygon(square, 4, c.p)) << c.p.x << "," << c.p.y;
    }
    EXPECT_FALSE(RTSTrigonometricUtil::isPointInsidePolygon(square, 2, Vec2(5, 5))) << "two points are no polygon";
}

TEST(RTSTrigonometricUtilTest, SectorsLieBetweenTheirDirectionsAndWithinTheRadius) {
    const Vec2 centre(0, 0);
    const Vec2 start(1, 0), end(0, 1);   // the quarter from +x to +y
    EXPECT_TRUE(RTSTrigonometricUtil::isPointInsideSector(centre, Vec2(3, 3), 100, start, end));
    EXPECT_FALSE(RTSTrigonometricUtil::isPointInsideSector(centre, Vec2(-3, 3), 100, start, end));
    // The radius argument is already squared: 8 * 8 + 8 * 8 = 128 exceeds 100, though the point is
    // only about 11.3 from the centre.
    EXPECT_FALSE(RTSTrigonometricUtil::isPointInsideSector(centre, Vec2(8, 8), 100, start, end)) << "too far";
}

} // namespace
