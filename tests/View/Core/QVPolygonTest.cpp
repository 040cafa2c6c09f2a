/*
 * Checks the point list behind a drawn shape, which can be filled as a plain list of points or as
 * line segments under caller-chosen ids. Each segment takes two neighbouring points, so the ids
 * are tied to places in the list, and setting a plain list drops them.
 */
#include "View/Core/QVPolygon.h"

#include <gtest/gtest.h>

#include "Platform/Core/Ref.h"

using namespace Quarvel;
using platform::Vec2;
using platform::Vec3;

namespace {

TEST(QVPolygonTest, KeyedSegmentsAreReplacedAndRemoved) {
    QVPolygon* line = QVPolygon::create();
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(QVPolygon::CLOSED, line->getRenderMode());
    line->updateLineData(Vec3(1, 0, 1), Vec3(2, 0, 2), 7);
    line->updateLineData(Vec3(3, 0, 3), Vec3(4, 0, 4), 9);
    EXPECT_EQ(QVPolygon::LINES, line->getRenderMode());
    line->updateLineData(Vec3(5, 0, 5), Vec3(6, 0, 6), 7);
    // Three updates under two ids make 2 x 2 = 4 points, as the second update of id 7 overwrites
    // its pair instead of adding one.
    ASSERT_EQ(4u, line->getPoints().size());
    Vec3 from, to;
    ASSERT_TRUE(line->getSegment(7, from, to));
    EXPECT_EQ(Vec3(5, 0, 5), from);
    EXPECT_EQ(Vec3(6, 0, 6), to);

    line->removeLineData(7);
    // Taking the pair out would shift the points of id 9, so a removed segment is set to the
    // origin and the list shrinks only when nothing else is left.
    ASSERT_TRUE(line->getSegment(7, from, to));
    EXPECT_EQ(Vec3(), from) << "a removed segment keeps its place at the origin";
    line->removeLineData(9);
    EXPECT_TRUE(line->getPoints().empty()) << "nothing but the origin left: emptied";
    EXPECT_TRUE(line->getSegmentIds().empty());
    line->removeLineData(42);   // unknown ids change nothing
    EXPECT_TRUE(line->getPoints().empty());
    platform::AutoreleasePool::shared().drain();
}

TEST(QVPolygonTest, PointListsForgetTheSegmentIds) {
    QVPolygon* polygon = QVPolygon::create();
    polygon->updateLineData(Vec3(1, 1, 1), Vec3(2, 2, 2), 1);
    polygon->setPointList(std::vector<Vec2>{Vec2(1, 2), Vec2(3, 4), Vec2(5, 6)});
    EXPECT_TRUE(polygon->getSegmentIds().empty());
    EXPECT_EQ(Vec3(3, 4, 0), polygon->getPoints()[1]);
    // A keyed segment after a plain point list starts a list of pairs.
    polygon->updateLineData(Vec3(7, 0, 7), Vec3(8, 0, 8), 3);
    // The three plain points are thrown away first. Appending to them would give 5 points, and the
    // pairs would no longer line up.
    EXPECT_EQ(2u, polygon->getPoints().size());
    polygon->setLinePoint(Vec2(0, 0), Vec2(10, 0));
    EXPECT_EQ(QVPolygon::LINES, polygon->getRenderMode());
    EXPECT_EQ(2u, polygon->getPoints().size());
    // A zero-length segment is a segment like any other.
    polygon->updateLineData(Vec3(5, 0, 5), Vec3(5, 0, 5), 4);
    Vec3 from, to;
    EXPECT_TRUE(polygon->getSegment(4, from, to));
    platform::AutoreleasePool::shared().drain();
}

} // namespace
