/*
 * Tests a polygon node that holds either a plain list of points or line segments keyed by id, and
 * the draw commands it turns them into. The first tests follow the stored points and ids through
 * updates and removals. The later ones render the node through drawn() and compare the recorded
 * primitive, points, widths and colours. Nodes come from create() and are not released by hand;
 * each test ends by draining the autorelease pool.
 */
#include "Foundation/QVPolygon.h"

#include <gtest/gtest.h>

#include "Platform/Core/Ref.h"
#include "Platform/Draw/Renderer.h"
#include "Foundation/QVDrawUtils.h"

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
    // Id 7 is already known, so its two points are overwritten in place and the count stays at
    // four: two segments of two points.
    line->updateLineData(Vec3(5, 0, 5), Vec3(6, 0, 6), 7);
    ASSERT_EQ(4u, line->getPoints().size());
    Vec3 from, to;
    ASSERT_TRUE(line->getSegment(7, from, to));
    EXPECT_EQ(Vec3(5, 0, 5), from);
    EXPECT_EQ(Vec3(6, 0, 6), to);

    // Removing 7 sets its points to the origin and keeps the slot, so segment 9 does not move.
    // Once 9 is removed too, every point is at the origin, and then both points and ids are
    // emptied.
    line->removeLineData(7);
    ASSERT_TRUE(line->getSegment(7, from, to));
    EXPECT_EQ(Vec3(), from) << "a removed segment keeps its place at the origin";
    line->removeLineData(9);
    EXPECT_TRUE(line->getPoints().empty()) << "nothing but the origin left: emptied";
    EXPECT_TRUE(line->getSegmentIds().empty());
    line->removeLineData(42);   // unknown ids change nothing
    EXPECT_TRUE(line->getPoints().empty());
    // The polygon is not touched after this, since draining lets go of the objects the pool holds.
    platform::AutoreleasePool::shared().drain();
}

TEST(QVPolygonTest, PointListsForgetTheSegmentIds) {
    QVPolygon* polygon = QVPolygon::create();
    polygon->updateLineData(Vec3(1, 1, 1), Vec3(2, 2, 2), 1);
    polygon->setPointList(std::vector<Vec2>{Vec2(1, 2), Vec2(3, 4), Vec2(5, 6)});
    EXPECT_TRUE(polygon->getSegmentIds().empty());
    // Flat points take z = 0, so (3, 4) becomes (3, 4, 0).
    EXPECT_EQ(Vec3(3, 4, 0), polygon->getPoints()[1]);
    // A keyed segment after a plain point list starts a list of pairs.
    polygon->updateLineData(Vec3(7, 0, 7), Vec3(8, 0, 8), 3);
    // The three plain points are dropped rather than kept in front of the pair: an odd count would
    // put the later pairs out of step.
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

namespace {

using platform::CustomCommand;

// The commands one drawing pass of the polygon records.
std::vector<CustomCommand> drawn(QVPolygon* polygon) {
    // The cases below are rendered one after another without clearing, and each expects its own
    // commands alone, so a pass has to start a new list. The list is returned by value and can
    // still be read after the renderer is cleared.
    platform::Renderer::shared().render(polygon);
    return platform::Renderer::shared().getCommands();
}

TEST(QVPolygonTest, DrawsByItsMode) {
    using P = CustomCommand::Primitive;
    // A square of side 10 lying on the ground, with y = 0 throughout.
    const std::vector<Vec3> four{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    struct Case {
        const char* label;
        std::vector<Vec3> points;
        int mode;
        bool filled;
        size_t commands;
        P primitive;
        std::vector<Vec3> expected;
    } cases[] = {
        {"no points", {}, QVPolygon::CLOSED, false, 0, P::LINES, {}},
        {"one point", {{1, 2, 3}}, QVPolygon::CLOSED, false, 0, P::LINES, {}},
        {"two points: one line", {{1, 0, 1}, {5, 0, 5}}, QVPolygon::OPEN, true, 1, P::LINES, {{1, 0, 1}, {5, 0, 5}}},
        {"pairs", four, QVPolygon::LINES, false, 1, P::LINES, four},
        {"fan", four, QVPolygon::FAN, false, 1, P::LINES,
         {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {10, 0, 10}, {0, 0, 0}, {0, 0, 10}}},
        {"open", four, QVPolygon::OPEN, false, 1, P::LINE_STRIP, four},
        {"closed", four, QVPolygon::CLOSED, false, 1, P::LINE_LOOP, four},
        {"filled", four, QVPolygon::CLOSED, true, 1, P::TRIANGLE_FAN, four},
    };
    for (const Case& c : cases) {
        QVPolygon* polygon = QVPolygon::create();
        polygon->setPointList(c.points);
        polygon->setRenderMode(c.mode);
        polygon->setLineSize(3);
        polygon->setColor(QVPolygon::Colour{1, 0, 0, 1});
        if (c.filled) polygon->setFillColor(QVPolygon::Colour{0, 0, 1, 0.5f});
        const std::vector<CustomCommand> commands = drawn(polygon);
        ASSERT_EQ(c.commands, commands.size()) << c.label;
        // Calling front() on an empty vector is undefined, so the cases that draw nothing stop
        // here.
        if (commands.empty()) continue;
        const CustomCommand& command = commands.front();
        EXPECT_EQ(c.primitive, command.primitive) << c.label;
        EXPECT_EQ(c.expected, command.points) << c.label;
        EXPECT_FLOAT_EQ(3, command.lineWidth) << c.label;
        EXPECT_FLOAT_EQ(3, command.pointSize) << c.label;
        // The filled case must use the blue fill colour with alpha 0.5; the others use the opaque
        // red line colour. Red and alpha are enough to tell the two apart.
        const bool solid = c.primitive == P::TRIANGLE_FAN;
        EXPECT_FLOAT_EQ(solid ? 0.0f : 1.0f, command.colour.r) << c.label;
        EXPECT_FLOAT_EQ(solid ? 0.5f : 1.0f, command.colour.a) << c.label;
    }
    platform::Renderer::shared().clear();
    platform::AutoreleasePool::shared().drain();
}

TEST(QVPolygonTest, TheBaseRangeIsAWhiteClosedOutlineInTheAerialView) {
    QVPolygon* range = QVDrawUtils::drawBaseRange();
    range->set3D(true);
    range->setGlobalZOrder(20);
    const std::vector<CustomCommand> commands = drawn(range);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(CustomCommand::Primitive::LINE_LOOP, commands[0].primitive);
    // The range is a diamond whose corners lie on the x and z axes, each 1131 from the origin.
    EXPECT_EQ((std::vector<Vec3>{{-1131, 0, 0}, {0, 0, 1131}, {1131, 0, 0}, {0, 0, -1131}}), commands[0].points);
    EXPECT_FLOAT_EQ(2, commands[0].lineWidth);
    EXPECT_FLOAT_EQ(1, commands[0].colour.g);
    EXPECT_TRUE(commands[0].aerialProjection);
    EXPECT_FLOAT_EQ(20, commands[0].globalZOrder);
    range->setVisible(false);
    EXPECT_TRUE(drawn(range).empty()) << "a hidden polygon draws nothing";
    platform::Renderer::shared().clear();
    platform::AutoreleasePool::shared().drain();
}

TEST(QVPolygonTest, RemovingTheOnlySegmentEmptiesANewIdAppends) {
    QVPolygon* guide = QVPolygon::create();
    guide->updateLineData(Vec3(1, 0, 1), Vec3(9, 0, 9), 3);
    // With a single segment, removal leaves nothing but origin points, so the list is emptied at
    // once and there is nothing to draw.
    guide->removeLineData(3);
    EXPECT_TRUE(guide->getPoints().empty());
    EXPECT_TRUE(drawn(guide).empty());
    guide->updateLineData(Vec3(1, 0, 1), Vec3(2, 0, 2), 4);
    guide->updateLineData(Vec3(3, 0, 3), Vec3(4, 0, 4), 5);
    // Ids keep the order in which they were added, and the second segment goes behind the first.
    EXPECT_EQ((std::vector<unsigned>{4, 5}), guide->getSegmentIds());
    EXPECT_EQ(Vec3(1, 0, 1), guide->getPoints()[0]) << "the others are kept";
    platform::Renderer::shared().clear();
    platform::AutoreleasePool::shared().drain();
}

} // namespace
