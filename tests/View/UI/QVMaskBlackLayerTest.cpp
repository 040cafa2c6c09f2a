/*
 * Checks the fog layer over the fixture base: which tile a cell shows, which buildings hide, and
 * how sight clears the cloud. The setup call covers the points around fog buildings and hides what
 * stands there; update opens points within a soldier's sight, and openFog opens those round a
 * given point. An opened point adds to the totals of the cells that touch it, and the total picks
 * the tile. Tests change the shared unit configuration to set building sizes, so they do that
 * before calling setup.
 */
#include "View/UI/QVMaskBlackLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/RTSMapCoordinate.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Model/QVAcademy.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/TiledMap.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Scene.h"
#include "support/BaseWorld.h"

namespace Quarvel {
namespace {

class QVMaskBlackLayerTest : public testsupport::BaseWorldTest {
protected:
    void SetUp() override {
        BaseWorldTest::SetUp();
        loadFixtureBase();
    }
    void TearDown() override {
        // The units go first, while the world they stand in still exists.
        RTSUnitManager::shared()->clear();
        BaseWorldTest::TearDown();
    }
    // The fog layer on a running scene, as the game layer shows it.
    QVMaskBlackLayer* shownFog() {
        // The scene is entered before the fog is added, so the layer becomes active as it joins.
        // The scene is retained here and TearDown does not let it go, so a test that calls this
        // has to end with TearDownScene.
        QVMaskBlackLayer* fog = QVMaskBlackLayer::create();
        scene_ = platform::Scene::create();
        scene_->retain();
        scene_->onEnter();
        scene_->addChild(fog);
        return fog;
    }
    // Returns the first building of the type, or null if there is none. Units that are not
    // buildings, or that have no model or configuration, are passed over. Configuration ids are
    // text, hence the conversion.
    static QVBuilding* buildingOfType(int type) {
        for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
            auto* building = dynamic_cast<QVBuilding*>(unit);
            if (building && building->getModel() && building->getModel()->getConfig() &&
                building->getModel()->getConfig()->id() == std::to_string(type))
                return building;
        }
        return nullptr;
    }
    static platform::Vec2 cellOf(IRTSUnit* unit) {
        return RTSMapCoordinate::shared()->screen2CellByNewZero(unit->getModel()->getPosition());
    }
    static bool contains(const std::vector<QVBuilding*>& list, QVBuilding* building) {
        return std::find(list.begin(), list.end(), building) != list.end();
    }
    // An attacking soldier standing on a layer point.
    IRTSUnit* soldierAt(const platform::Vec2& at) {
        // The position is written into the record before the factory builds the unit, and the unit
        // belongs to the attacking player.
        QVData* data = record(R"({"id": 900, "t": "302", "c": 1})");
        data->set("x", static_cast<double>(at.x));
        data->set("y", static_cast<double>(at.y));
        IRTSUnit* unit = RTSUnitFactory::shared()->create(RTSGame::shared()->getAttackPlayer(), data, true, 0, 0);
        data->release();
        return unit;
    }
    // Does nothing without a scene. The scene is left before it is released, and the pointer is
    // cleared, so a second call finds nothing to do.
    void TearDownScene() {
        if (!scene_) return;
        scene_->onExit();
        platform::releaseAndNull(scene_);
    }
    platform::Scene* scene_ = nullptr;
};

TEST_F(QVMaskBlackLayerTest, TheTileTableAndItsBorderRules) {
    QVMaskBlackLayer* fog = QVMaskBlackLayer::create();
    ASSERT_EQ(50, fog->getMapWidth());
    // The table equals 1 + 4 * (total % 4) + total / 4: total 9 gives 1 + 4 + 2 = 7.
    const int table[16] = {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16};
    // At total 15 all four corners are open, so the cell shows no tile, although the table has 16
    // there.
    for (int total = 0; total < 16; ++total) {
        EXPECT_EQ(total == 15 ? 0 : table[total], fog->gidFor(3, 4, total)) << "inside, total " << total;
    }
    struct Case { int column, row, total, gid; const char* what; };
    // On the first row and column some tiles are swapped. Total 4 means gid 2 inside the map, but
    // it becomes 0 at the corner, 15 along the first row and 12 down the first column.
    const Case cases[] = {
        {0, 0, 0, 12, "the covered corner tile closes the cloud"},
        {0, 0, 4, 0, "gid 2 at the corner is no tile"},
        {0, 0, 1, 5, "other corner pictures stay"},
        {5, 0, 4, 15, "gid 2 on the first row"},
        {5, 0, 8, 11, "gid 3 on the first row"},
        {5, 0, 12, 0, "gid 4 on the first row"},
        {0, 5, 1, 15, "gid 5 in the first column"},
        {0, 5, 5, 0, "gid 6 in the first column"},
        {0, 5, 4, 12, "gid 2 in the first column"},
        {0, 0, 15, 0, "all open"},
        {7, 0, 15, 0, "all open"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.gid, fog->gidFor(c.column, c.row, c.total)) << c.what;
    // Corners and the tiles they reach.
    fog->Open(platform::Vec2(49, 0));   // column 0, row 0
    // The column runs against x: 50 - 49 - 1 = 0. One opened point touches four cells and adds a
    // different bit to each, 4, 8, 1 and 2. A cell whose four corners are all open therefore
    // reaches 15.
    EXPECT_EQ(4, fog->getCell(0, 0)->getiTotalNum());
    EXPECT_EQ(8, fog->getCell(1, 0)->getiTotalNum());
    EXPECT_EQ(1, fog->getCell(0, 1)->getiTotalNum());
    EXPECT_EQ(2, fog->getCell(1, 1)->getiTotalNum());
    // Total 4 would be gid 2, but the border rule turns that into no tile at the corner.
    EXPECT_EQ(0, fog->getTileGid(0, 0));
    const int before = fog->getTileGid(1, 1);
    fog->Open(platform::Vec2(49, 0));
    EXPECT_EQ(before, fog->getTileGid(1, 1)) << "opening a point twice changes nothing";
    // Adding the bit again would make this 4, so an open point must be remembered as open.
    EXPECT_EQ(2, fog->getCell(1, 1)->getiTotalNum());
    // The two keys stay unique over the whole map.
    std::set<int> tileKeys, flagKeys;
    // Both keys are unique because column and row stay under 50: in the first, column 0 ends at 49
    // and column 1 starts at 50.
    for (int column = 0; column < 50; ++column)
        for (int row = 0; row < 50; ++row) {
            tileKeys.insert(50 * column + row);
            flagKeys.insert(column + row * 50);
        }
    EXPECT_EQ(2500u, tileKeys.size());
    EXPECT_EQ(2500u, flagKeys.size());
}

TEST_F(QVMaskBlackLayerTest, WithoutTheResearchNothingIsHiddenAndNoCloudShows) {
    QVMaskBlackLayer* fog = QVMaskBlackLayer::create();
    // -1 means that there is no fog at all, which differs from a radius of 0.
    EXPECT_EQ(-1, QVMaskBlackLayer::getFogRadius());
    fog->setup();
    EXPECT_TRUE(fog->getHiddenBuildings().empty());
    EXPECT_TRUE(fog->getCoveredPoints().empty());
    // An untouched inner cell has total 0 and would show gid 1, so a count of zero means that
    // setup opened the whole map.
    int clouds = 0;
    for (int column = 0; column < 50; ++column)
        for (int row = 0; row < 50; ++row) clouds += fog->getTileGid(column, row) != 0;
    EXPECT_EQ(0, clouds);
    EXPECT_FALSE(buildingOfType(14)->isHidden());
}

TEST_F(QVMaskBlackLayerTest, FogBuildingsAndTheirNeighboursHideUnderACircleOfCloud) {
    // Research 201 at level 1 gives the radius of 3 that the sizes below rely on.
    QVAcademy::shared()->setLevel(201, 1, false);
    ASSERT_EQ(3, QVMaskBlackLayer::getFogRadius());
    // A power plant of 2 x 2 cells.
    RTSConfiguration::shared()->getUnit("6")->set_radius(1);
    QVBuilding* plant = buildingOfType(6);
    QVBuilding* centre = buildingOfType(14);
    ASSERT_NE(nullptr, plant);
    ASSERT_NE(nullptr, centre);
    EXPECT_TRUE(QVMaskBlackLayer::isFogBuilding(plant));
    EXPECT_TRUE(QVMaskBlackLayer::isFogBuilding(centre));
    EXPECT_FALSE(QVMaskBlackLayer::isFogBuilding(buildingOfType(1)));
    // Set before setup, which works out the covered area from these sizes.
    RTSConfiguration::shared()->getUnit("14")->set_radius(0);   // the centre covers only its own square
    QVMaskBlackLayer* fog = QVMaskBlackLayer::create();
    fog->setup();
    EXPECT_TRUE(plant->isHidden());
    EXPECT_TRUE(centre->isHidden());
    ASSERT_NE(nullptr, fog->getMarker(plant));
    EXPECT_EQ(2u, fog->getMarker(plant)->getChildrenCount());

    // Square of side 2R + n = 8 from the cell origin less (3, 3), circle of radius 4 round its middle.
    const platform::Vec2 o = cellOf(plant);
    const int x0 = static_cast<int>(o.x) - 3;
    const int y0 = static_cast<int>(o.y) - 3;
    int inside = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            // The middle of cells 0 to 7 is 3.5. Cell (0, 2) lies about 3.8 away and is covered,
            // while (0, 1) lies about 4.3 away and is not. Three cells drop out at each corner, so
            // 64 - 12 = 52 stay covered.
            const bool expected = std::hypot(i - 3.5, j - 3.5) <= 4.0;
            inside += expected;
            EXPECT_EQ(expected, fog->isCovered(x0 + i, y0 + j)) << i << "," << j;
        }
    EXPECT_EQ(52, inside);
    EXPECT_FALSE(fog->isCovered(x0 - 1, y0 + 3));
    // Tiles count their columns against x, so the covered cell x0 + 4 is found at column 50 - (x0
    // + 4) - 1.
    EXPECT_NE(0, fog->getTileGid(50 - (x0 + 4) - 1, y0 + 4)) << "the middle stays under cloud";
    EXPECT_EQ(0, fog->getTileGid(2, 45)) << "far away the ground is open";

    // Ordinary buildings near a fog building hide too, traps never.
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        auto* building = dynamic_cast<QVBuilding*>(unit);
        // Fog buildings have been checked above. Of the rest the loop asserts something for type
        // 50 alone, since whether the others hide depends on their distance.
        if (!building || QVMaskBlackLayer::isFogBuilding(unit)) continue;
        const std::string type = building->getModel()->getConfig()->id();
        if (type == "50") {
            EXPECT_FALSE(building->isHidden()) << "trap";
        }
    }
    EXPECT_FALSE(buildingOfType(3)->isHidden()) << "six cells from a centre that reaches three";

    // A centre of 8 x 8 cells reaches 7 cells: the metal store 6 cells away hides with it.
    RTSConfiguration::shared()->getUnit("14")->set_radius(4);
    // Running setup again on the same layer has to work from the new size. The square's side is
    // now 2 * 3 + 8 = 14, so the circle reaches 7 cells from its middle.
    fog->setup();
    QVBuilding* store = buildingOfType(3);
    EXPECT_TRUE(store->isHidden());
    EXPECT_TRUE(contains(fog->getHiddenBuildings(), store));
    ASSERT_NE(nullptr, fog->getMarker(store));
    EXPECT_FALSE(buildingOfType(52)->isHidden()) << "the sentry tower stands far from both";
}

TEST_F(QVMaskBlackLayerTest, SightOpensTheCloudAtItsRangeAndRevealsAllButTraps) {
    QVAcademy::shared()->setLevel(201, 1, false);
    QVMaskBlackLayer* fog = shownFog();
    fog->setup();
    ASSERT_FALSE(fog->getCoveredPoints().empty());
    QVBuilding* centre = buildingOfType(14);
    // A covered point exactly at the rifleman's sight (160) is opened.
    const platform::Vec2 point = fog->getCoveredPoints().front();
    // Distance is measured from this shifted point, not from the cell's own screen point, so the
    // soldier is placed relative to it.
    const platform::Vec2 ground =
        RTSMapCoordinate::shared()->cell2ScreenByNewZero(point) + platform::Vec2(20, 20);
    IRTSUnit* soldier = soldierAt(ground);
    ASSERT_NE(nullptr, soldier);
    // The soldier is moved to exactly 160 away, the very edge of sight. A comparison that left out
    // the edge itself would keep the point covered.
    soldier->getModel()->setPosition(platform::Vec2(ground.x, ground.y + 160));
    // Compared exactly on purpose: if rounding pushed the distance past 160, the check after
    // update would no longer test the edge.
    ASSERT_EQ(160.0f, soldier->getModel()->getPosition().distance(ground)) << "the rifleman's sight";
    const size_t before = fog->getCoveredPoints().size();
    fog->update();
    EXPECT_FALSE(fog->isCovered(static_cast<int>(point.x), static_cast<int>(point.y)));
    EXPECT_LT(fog->getCoveredPoints().size(), before);

    // A hidden trap is revealed by openFog only.
    QVBuilding* trap = buildingOfType(50);
    // Setup does not hide traps, so this one is hidden by hand and added to the layer's list,
    // where update and openFog look for buildings to reveal.
    fog->setBuildingVisible(trap, false);
    const_cast<std::vector<QVBuilding*>&>(fog->getHiddenBuildings()).push_back(trap);
    // The first soldier goes, so the sight tested next is that of the scout alone.
    RTSUnitManager::shared()->clear();
    IRTSUnit* scout = soldierAt(trap->getModel()->getPosition());
    ASSERT_NE(nullptr, scout);
    // The scout stands right on the trap, so distance cannot be the reason why it stays hidden.
    fog->update();
    EXPECT_TRUE(trap->isHidden()) << "sight does not find traps";
    fog->openFog(trap->getModel()->getPosition(), 10);
    EXPECT_FALSE(trap->isHidden());
    // The marker has to go along with the hidden state, not just become invisible.
    EXPECT_EQ(nullptr, fog->getMarker(trap));
    (void)centre;
    TearDownScene();
}

TEST_F(QVMaskBlackLayerTest, AMissingOrBrokenTileMapLeavesTheFogEmpty) {
    const std::string folder = writablePath() + "fogmaps/";
    std::filesystem::create_directories(folder + "images");
    // An empty file, a map cut off in its first tag, and a complete map with a letter among its
    // tile numbers: they fail at different stages of loading.
    const char* broken[] = {"", "<map width=\"3\">", "<map width=\"2\" height=\"2\" tilewidth=\"4\" tileheight=\"4\">"
                                                     "<layer name=\"cloudLayer\"><data encoding=\"csv\">1,1,x,1</data>"
                                                     "</layer></map>"};
    for (const char* text : broken) {
        platform::FileUtils::shared().writeStringToFile(text, folder + "images/blackCloud.tmx");
        // The search path is replaced, not extended, so that no intact map elsewhere can be found
        // instead.
        platform::FileUtils::shared().setSearchPaths({folder});
        // Emptied in each round, so the message found below belongs to this map.
        platform::LogBuffer::clear();
        QVMaskBlackLayer* fog = QVMaskBlackLayer::create();
        ASSERT_NE(nullptr, fog);
        EXPECT_EQ(nullptr, fog->getTiledMap());
        EXPECT_NE(std::string::npos, platform::LogBuffer::text().find("the fog stays empty")) << text;
        // These calls have no tile map behind them and must come back without touching one.
        fog->setup();
        fog->update();
        fog->openFog(platform::Vec2(0, 0), 100);
        EXPECT_EQ(0, fog->getTileGid(0, 0));
    }
}

} // namespace
} // namespace Quarvel
