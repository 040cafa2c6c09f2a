/*
 * Checks the conversion between screen points and cells of an isometric map, with tiles of 40 by
 * default. With a screen point in tiles, the cell is (x - y, -(x + y)), cut toward zero; the way
 * back multiplies by half a tile. A second pair of conversions counts building cells from another
 * origin and must agree with the director.
 */
#include "Engine/RTSMapCoordinate.h"

#include <gtest/gtest.h>

#include "Platform/Scene/Node.h"

#include "Foundation/RTSDirector.h"
#include "Engine/RTSMapToolkit.h"

using namespace Quarvel;
using platform::Size;
using platform::Vec2;

namespace {

class RTSMapCoordinateTest : public ::testing::Test {
protected:
    // The map is a shared object, so the tile size set by a test would otherwise reach the next
    // one.
    void TearDown() override {
        RTSMapCoordinate::shared()->clear();
        RTSMapToolkit::purge();
    }
};

TEST_F(RTSMapCoordinateTest, IsometricTilesOf40) {
    RTSMapCoordinate* map = RTSMapCoordinate::shared();
    EXPECT_EQ(40u, map->getTileWidth());
    EXPECT_EQ(20u, map->getHalfTileHeight());
    const struct { Vec2 screen; Vec2 cell; const char* label; } cases[] = {
        {{0, 0}, {0, 0}, "origin"},
        {{100, -20}, {3, -2}, "(2.5 + 0.5, -(2.5 - 0.5)) truncated"},
        {{-50, -70}, {0, 3}, "truncated toward zero on both sides"},
        {{39.9f, 0}, {0, 0}, "just short of a tile"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.cell, map->screen2Cell(c.screen)) << c.label;
    }
    // Whole cells survive the round trip, negative ones too: (-4, 7) gives the point (-220, -60),
    // then -5.5 + 1.5 = -4 and -(-5.5 - 1.5) = 7.
    for (const Vec2& cell : {Vec2(0, 0), Vec2(3, 5), Vec2(-4, 7), Vec2(12, -12)}) {
        EXPECT_EQ(cell, map->screen2Cell(map->cell2Screen(cell))) << cell.x << "," << cell.y;
    }
    // x is (3 - 5) x 20 and y is -(3 + 5) x 20. The map size takes both counts for either side: (4
    // + 6) x 20 = 200.
    EXPECT_EQ(Vec2(-40, -160), map->cell2Screen(Vec2(3, 5)));
    EXPECT_EQ(Size(200, 200), map->getMapSize(4, 6));
}

TEST_F(RTSMapCoordinateTest, BuildingCellsComeFromTheDirector) {
    RTSMapCoordinate* map = RTSMapCoordinate::shared();
    EXPECT_EQ(Vec2(20, 20), map->screen2CellByNewZero(Vec2(0, 0)));
    const Vec2 corner = map->cell2ScreenByNewZero(Vec2(20, 21));
    EXPECT_EQ(RTSDirector::getInstance()->gridToLayer(Vec2(20, 21), 40), corner);
    EXPECT_EQ(Vec2(20, 21), map->screen2CellByNewZero(corner));
}

TEST_F(RTSMapCoordinateTest, AZeroTileSizeKeepsTheSizeItHad) {
    RTSMapCoordinate* map = RTSMapCoordinate::shared();
    map->setTileSize(0, 0);
    EXPECT_EQ(40u, map->getTileWidth());
    EXPECT_EQ(Vec2(3, -2), map->screen2Cell(Vec2(100, -20)));
    // Width and height are judged separately: 64 is taken and the zero height leaves 40.
    map->setTileSize(64, 0);
    EXPECT_EQ(64u, map->getTileWidth());
    EXPECT_EQ(32u, map->getHalfTileWidth());
    EXPECT_EQ(40u, map->getTileHeight());
}

} // namespace
