/*
 * Checks the game layer: its zoom and pan limits, focus, hit test, quake, scenery, sub-layers,
 * drop area, cursor, base range and grid. Panning moves a world root that holds the sub-layers,
 * while the quake moves the layer itself, so the tests read getPos() for the first and the base
 * class position for the second. Camera, map, textures and game layer are shared, so both fixtures
 * reset them before and after a test. Animated parts need onEnter() first and then run by frames
 * of 0.025 s.
 */
#include "View/UI/QVGameLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Game/RTSGame.h"
#include "Engine/Game/RTSMap.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVEntityManager.h"
#include "Game/QVInputManager.h"
#include "Game/QVPlaceMode.h"
#include "Foundation/QVTextureController.h"
#include "Game/QVBuilding.h"
#include "Foundation/QVMapManager.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/Sprite3D.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Scene/ActionRepeat.h"
#include "Platform/Scene/Director.h"
#include "Foundation/QVPolygon.h"
#include "View/UI/QVMaskBlackLayer.h"
#include "support/BaseWorld.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "support/TopDownCamera.h"

using namespace Quarvel;
using platform::Director;
using platform::Mat4;
using platform::Node;
using platform::Size;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kFrame = 0.025f;

// A 1000 x 500 window seen from (0, 600, 800) towards the ground origin, tilted.
void useTiltedCamera() {
    Director& director = Director::shared();
    director.setWinSize(Size(1000, 500));
    // The eye is 1000 from the origin, as 600, 800 and 1000 form a right triangle, well between
    // the near plane at 10 and the far plane at 5000. The eye, the angle and the matrix are set
    // separately and have to describe the same view, and the aspect of 2 has to match the 1000 x
    // 500 window.
    const Vec3 eye(0, 600, 800);
    director.setCameraEye(eye);
    director.setAerialViewProjection(Mat4::perspective(60, 2, 10, 5000) *
                                     Mat4::lookAt(eye, Vec3(0, 0, 0), Vec3(0, 1, 0)));
    director.setAerialViewAngle(60);
}

class QVGameLayerTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        resetAll();
        platform::FileUtils::shared().addSearchPath(assets_.path(), true);
    }
    void TearDown() override {
        resetAll();
        PlatformTest::TearDown();
    }
    // Brings the shared objects back to a fresh state. RTSGame itself is kept, so its building
    // cell size is put back to 40 by hand; the grid test sets it to 4, which would otherwise carry
    // over.
    static void resetAll() {
        Director::shared().reset();
        QVGlobals::purge();
        IQVGameLayer::purge();   // a fresh game layer
        QVEntityManager::shared()->clear();
        QVInputManager::purge();
        QVMapManager::purge();
        RTSTriggers::purge();
        QVTextureController::purge();
        platform::SpriteFrameCache::purge();
        platform::TextureCache::purge();
        RTSGame::shared()->getCurrentMap()->setBuildingCellSize(Size(40, 40));
    }
    static QVGameLayer* layer() { return QVGameLayer::shared(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) Director::shared().mainLoop(kFrame);
    }
    // Looks straight down from the height onto the ground origin, screen up being -z: with
    // a 90 degree field the window sees the height either side vertically, and the height
    // x the aspect either side horizontally.
    static void useTopDownCamera(const Size& window, float height) {
        testsupport::lookStraightDown(window, Vec3(0, height, 0), Vec3(0, 0, 0));
        Director::shared().setAerialViewAngle(90);
    }
    // Every file gets the same 16 x 16 PNG header, whatever its extension. That is enough for
    // tests that ask whether a picture or model was found and where its node went, not what it
    // looks like.
    void writeFile(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(assets_.path() + name).parent_path());
        platform::FileUtils::shared().writeDataToFile(testsupport::pngHeader(16, 16), assets_.path() + name);
    }
    // The scenery, icon and marker pictures the layer looks for.
    void writeAssets() {
        for (const char* name : {"3D/changjing/grass.pkm", "3D/changjing/changjing.pkm", "3D/changjing/shan1.obj",
                                 "3D/changjing/ground.obj", "3D/changjing/shu1.obj", "3D/changjing/shu4.obj",
                                 "images/drop_area.png", "images/icons2/icon_circle_move.png",
                                 "images/icons2/icon_arrow_move.png", "images/icons2/icon_quxiaobushu.png"}) {
            writeFile(name);
        }
    }
    static Vec2 ground(const Vec3& point) { return Vec2(point.x, point.z); }

    testsupport::TempFolder assets_;
};

// The default tolerance of half a unit takes up the rounding of the way through the camera
// matrices.
void expectNear(const Vec2& actual, const Vec2& expected, const std::string& label, float tolerance = 0.5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
}

TEST_F(QVGameLayerTest, ZoomStaysWithinTheMapsRange) {
    // The range is 0.5 to 5.5. Values outside are set to the nearer end, and the ends themselves
    // pass unchanged.
    const struct { float asked, applied; } cases[] = {{0, 0.5f}, {100, 5.5f}, {2, 2}, {0.5f, 0.5f}, {5.5f, 5.5f}};
    for (const auto& c : cases) {
        layer()->setScale(c.asked);
        EXPECT_FLOAT_EQ(layer()->getScale(), c.applied) << c.asked;
    }
}

// The root moves against the view: a root at x 750 puts ground point -750 in the middle of the
// screen. With 2000 units visible either side, the left edge is then at -2750, the end of the map,
// so 1000 is cut to 750.
TEST_F(QVGameLayerTest, PanningStopsWhereTheScreenCornerReachesTheMapEdge) {
    const struct { Size window; float height; Vec2 asked, root; bool edge; const char* label; } cases[] = {
        // Height 1000 and aspect 2: the screen sees x within 2000 and z within 1000.
        {{1000, 500}, 1000, {0, 0}, {0, 0}, false, "the centre needs no correction"},
        {{1000, 500}, 1000, {1000, 0}, {750, 0}, true, "the left corner would pass -2750"},
        {{1000, 500}, 1000, {-1000, 500}, {-750, 500}, true, "the right corner would pass 2750"},
        {{1000, 500}, 1000, {0, -2000}, {0, -1750}, true, "the bottom corner would pass 2750"},
        {{800, 800}, 1000, {1800, 1800}, {1750, 1750}, true, "both axes at the top-left corner"},
        {{1000, 500}, 2000, {0, 0}, {1250, 0}, false, "a view wider than the map: the far corner wins"},
    };
    for (const auto& c : cases) {
        useTopDownCamera(c.window, c.height);
        layer()->setPosition(c.asked);
        expectNear(layer()->getPos(), c.root, c.label);
        // The corner check is left out where nothing was corrected for it: in the centre case, and
        // in the wide view, whose left edge lies beyond the map.
        if (!c.edge) continue;
        // No ground beyond 2750 from the centre is in view.
        RTSDirector* director = RTSDirector::getInstance();
        const Vec2 a = director->convertToGL(Vec2(0, 0), nullptr);
        const Vec2 b = director->convertToGL(Vec2(c.window.width, c.window.height), nullptr);
        for (float v : {a.x, a.y, b.x, b.y}) EXPECT_LE(std::fabs(v), 2750.5f) << c.label;
    }
}

TEST_F(QVGameLayerTest, FocusBringsAPointUnderTheCentre) {
    useTopDownCamera(Size(1000, 500), 1000);
    RTSDirector* director = RTSDirector::getInstance();
    layer()->focus(Vec2(300, 200), false, 0);
    expectNear(director->convertToGL(Vec2(500, 250), nullptr), Vec2(300, 200), "at once");
    // Bringing 2700 to the middle would need a root of -2700. The pan limit stops it at -750,
    // where the screen reaches from -1250 to 2750.
    layer()->focus(Vec2(2700, 0), false, 0);   // clamped: the right corner stops at 2750
    expectNear(layer()->getPos(), Vec2(-750, 0), "clamped at once");

    RTSTriggers::notify("Startup");
    // The layer is in no scene here, so it is entered and left by hand; its actions would not run
    // in the frames below otherwise.
    layer()->onEnter();
    layer()->focus(Vec2(-400, 100), true, 0.5f);
    EXPECT_EQ(RTSTriggers::shared()->getNotifyCount("onToBegin"), 1u);
    EXPECT_EQ(RTSTriggers::shared()->getNotifyCount("onToEnd"), 0u);
    // The move lasts 0.5 s, or 20 frames. After 10 it is half way and onToEnd must not have been
    // sent; 22 leave two frames to spare.
    frames(10);
    EXPECT_EQ(RTSTriggers::shared()->getNotifyCount("onToEnd"), 0u);   // still moving
    frames(12);
    EXPECT_EQ(RTSTriggers::shared()->getNotifyCount("onToEnd"), 1u);
    expectNear(director->convertToGL(Vec2(500, 250), nullptr), Vec2(-400, 100), "animated");

    // The animated move is not clamped.
    layer()->focus(Vec2(2700, 0), true, 0.25f);
    frames(12);
    expectNear(layer()->getPos(), Vec2(-2700, 0), "animated, unclamped");
    EXPECT_EQ(RTSTriggers::shared()->getNotifyCount("onToEnd"), 2u);
    layer()->onExit();
}

// A ground point in the middle of a building cell.
Vec2 cellCentre(float x, float y) {
    // Adding 0.5 moves from the cell's corner to its middle, so rounding cannot tip the point into
    // a neighbour. The 40 has to equal the building cell size that the fixtures set.
    return RTSDirector::getInstance()->gridToLayer(Vec2(x + 0.5f, y + 0.5f), 40);
}

// The hit test over buildings of the fixture data, made from base records: the grid cell
// is the record's position, the footprint that of the type's battle data.
class QVGameLayerHitTest : public testsupport::BaseWorldTest {
protected:
    void SetUp() override {
        BaseWorldTest::SetUp();
        resetLayer();
    }
    void TearDown() override {
        resetLayer();
        BaseWorldTest::TearDown();
    }
    static void resetLayer() {
        Director::shared().reset();
        QVGlobals::purge();
        IQVGameLayer::purge();   // a fresh game layer
        QVInputManager::purge();
        RTSGame::shared()->getCurrentMap()->setBuildingCellSize(Size(40, 40));
    }
    static QVGameLayer* layer() { return QVGameLayer::shared(); }
    // A building of the type with the id at the grid cell, on the map.
    static QVBuilding* building(unsigned id, int type, const Vec2& cell) {
        const std::string json = "{\"id\": " + std::to_string(id) + ", \"t\": " + std::to_string(type) + ", \"l\": 1}";
        QVBuilding* made = place(json, cell.x, cell.y);
        // A function that returns a value cannot use ASSERT, so a failed placement is recorded
        // here and the null goes back to the caller, who checks it.
        EXPECT_NE(made, nullptr) << type;
        return made;
    }
};

// Fixture types by footprint.
constexpr int kOneByOne = 50;     // trap mine
constexpr int kTwoByTwo = 52;     // sentry tower
constexpr int kThreeByThree = 1;  // metal factory

struct HitCase {
    Vec2 cell;
    bool collide;
    bool stopAtFirst;
    int expected;   // the building's index, -1 for none
    const char* label;
};

// Places eleven buildings and asks what lies under single cells. A 1 x 1 or 2 x 2 footprint is
// widened by one cell on each side, so that small buildings are easier to touch; a 3 x 3 one is
// not. Among several hits the smaller footprint wins, then the nearer origin, then the one found
// first.
TEST_F(QVGameLayerHitTest, HitTestFindsTheBuildingUnderAPoint) {
    const struct { Vec2 cell; int type, footprint; bool attached, alive; } buildings[] = {
        {{30, 30}, kThreeByThree, 3, true, true},   // 0
        {{10, 10}, kOneByOne, 1, true, true},       // 1
        {{20, 20}, kTwoByTwo, 2, true, true},       // 2
        {{6, 4}, kThreeByThree, 3, true, true},     // 3, beside
        {{5, 5}, kOneByOne, 1, true, true},         // 4
        {{15, 15}, kOneByOne, 1, false, true},      // 5, off the map
        {{16, 16}, kOneByOne, 1, true, false},      // 6, destroyed
        {{25, 10}, kOneByOne, 1, true, true},       // 7
        {{27, 10}, kOneByOne, 1, true, true},       // 8
        {{35, 10}, kOneByOne, 1, true, true},       // 9
        {{36, 10}, kOneByOne, 1, true, true},       // 10
    };
    useTiltedCamera();
    std::vector<QVBuilding*> made;
    unsigned id = 1;   // the walk goes by id: the table's order
    for (const auto& b : buildings) {
        QVBuilding* one = building(id++, b.type, b.cell);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->getGridCellPosition(), b.cell);
        EXPECT_EQ(one->getFootprintSize(), b.footprint);
        // Buildings 5 and 6 both cover cell (15, 15), 6 through its widened block from 15 to 17. A
        // hit there would show that detached or destroyed buildings still count.
        if (!b.attached) one->dettach();
        if (!b.alive) one->getModel()->setAlive(false);
        made.push_back(one);
    }
    // A tall picture, leaning back from the camera: the 3 x 3 building's touch triangle
    // reaches over the cells beyond its far corner.
    made[0]->getItem()->getState("static")->frameH = 400;

    const HitCase cases[] = {
        {{10, 10}, false, false, 1, "1 x 1 on its cell"},
        {{9, 9}, false, false, 1, "1 x 1 from below left"},
        {{10, 9}, false, false, 1, "1 x 1 from below"},
        {{11, 9}, false, false, 1, "1 x 1 from below right"},
        {{9, 10}, false, false, 1, "1 x 1 from the left"},
        {{11, 10}, false, false, 1, "1 x 1 from the right"},
        {{9, 11}, false, false, 1, "1 x 1 from above left"},
        {{10, 11}, false, false, 1, "1 x 1 from above"},
        {{11, 11}, false, false, 1, "1 x 1 from above right"},
        {{12, 10}, false, false, -1, "two cells off a 1 x 1"},
        {{10, 8}, false, false, -1, "two cells below a 1 x 1"},
        {{19, 19}, false, false, 2, "2 x 2 from its 4 x 4 block, one corner"},
        {{22, 22}, false, false, 2, "2 x 2, the other corner"},
        {{19, 22}, false, false, 2, "2 x 2, a third corner"},
        {{23, 20}, false, false, -1, "beyond the 4 x 4 block"},
        {{20, 18}, false, false, -1, "below the 4 x 4 block"},
        {{30, 30}, false, false, 0, "3 x 3 on its first cell"},
        {{32, 32}, false, false, 0, "3 x 3 on its last cell"},
        {{29, 31}, false, false, -1, "3 x 3 is not enlarged"},
        {{33, 30}, false, false, -1, "beside the 3 x 3"},
        {{27, 27}, true, false, 0, "the touch area with the collide test"},
        {{27, 27}, false, false, -1, "the touch area counts only with the collide test"},
        {{6, 5}, false, false, 4, "the smaller footprint wins"},
        {{6, 5}, false, true, 3, "stop at first takes the first found"},
        {{26, 10}, false, false, 7, "equally near: the earlier stays"},
        {{36, 10}, false, false, 10, "the nearer origin wins"},
        {{15, 15}, false, false, -1, "neither detached nor destroyed buildings count"},
    };
    for (const HitCase& c : cases) {
        // Cell (6, 5) lies in building 3, which covers 6 to 8 by 4 to 6, and in the widened block
        // of building 4, 4 to 6 either way. The smaller 4 wins, but with stop at first the walk
        // ends at 3. Cell (26, 10) is one cell from both 7 and 8, so the earlier 7 stays.
        QVBuilding* hit = layer()->hitTestByGL(cellCentre(c.cell.x, c.cell.y), false, c.collide, c.stopAtFirst);
        QVBuilding* expected = c.expected < 0 ? nullptr : made[c.expected];
        EXPECT_EQ(hit, expected) << c.label;
    }

    // The building being placed comes first, even over a smaller one; its own test takes
    // its footprint only, not enlarged.
    QVBuilding* placing = building(20, 56, Vec2(4, 4));
    ASSERT_NE(placing, nullptr);
    EXPECT_EQ(placing->getFootprintSize(), 3);
    QVInputManager::shared()->addMode(QVPlaceMode::create(placing));
    EXPECT_EQ(layer()->hitTestByGL(cellCentre(5, 5), false, false, false), placing);
    EXPECT_EQ(layer()->hitTestByGL(cellCentre(10, 10), false, false, false), made[1]);   // not on it
    QVInputManager::shared()->exitCurrentMode();
    // With the mode gone, the same point falls back to the usual rules and gives building 4.
    EXPECT_EQ(layer()->hitTestByGL(cellCentre(5, 5), false, false, false), made[4]);
}

// Goes the way of a real touch: a ground point is projected to the screen with convertToUI and
// handed to hitTest, which has to find its way back under a tilted camera and three pans. An error
// in either direction, or a pan counted twice, would miss the factory.
TEST_F(QVGameLayerHitTest, TouchesFindBuildingsThroughTheBattleCamera) {
    useTiltedCamera();
    QVBuilding* factory = building(1, kThreeByThree, Vec2(18, 18));
    ASSERT_NE(factory, nullptr);
    RTSDirector* director = RTSDirector::getInstance();
    for (const Vec2& pan : {Vec2(0, 0), Vec2(300, -200), Vec2(-500, 400)}) {
        layer()->setPosition(pan);
        const Vec2 onFactory = cellCentre(19, 19);
        const Vec2 screen = director->convertToUI(Vec3(onFactory.x, 0, onFactory.y));
        EXPECT_EQ(layer()->hitTest(screen, false, false, false), factory) << pan.x << "," << pan.y;
        // The factory covers cells 18 to 20, so column 22 leaves one free cell between and has to
        // miss.
        const Vec2 beside = cellCentre(22, 19);
        const Vec2 away = director->convertToUI(Vec3(beside.x, 0, beside.y));
        EXPECT_EQ(layer()->hitTest(away, false, false, false), nullptr) << pan.x << "," << pan.y;
    }
}

TEST_F(QVGameLayerTest, QuakeRoundsAndMoves) {
    // Each row gives the factor, the amplitude, and the rounds and offset expected. The rounds are
    // twice the factor and at least 2: 1.5 gives 3, while 0.5 gives 2 and not 1. The offset is the
    // amplitude and at least 1, so 0.5 is taken as 1.
    const struct { float factor, amplitude; unsigned rounds; float c; } cases[] = {
        {1, 1, 2, 1}, {2, 1, 4, 1}, {0.5f, 0.5f, 2, 1}, {1.5f, 5, 3, 5}, {0.99f, 8, 2, 8},
    };
    QVGameLayer* gameLayer = layer();
    gameLayer->onEnter();
    for (const auto& c : cases) {
        // The qualified call goes past the game layer's own positioning, which pans the world
        // root, and sets the place of the layer itself, the one the quake shakes.
        gameLayer->platform::Layer::setPosition3D(Vec3(100, 0, 50));
        gameLayer->doQuakeEffect(c.factor, c.amplitude);
        auto* quake = dynamic_cast<platform::Repeat*>(gameLayer->getActionByTag(QVGameLayer::QUAKE_ACTION_TAG));
        ASSERT_NE(quake, nullptr);
        EXPECT_EQ(quake->getTimes(), c.rounds) << c.factor;
        // Each round reaches p + (c, 0) once.
        unsigned right = 0;
        // The limit of 200 frames, 5 s, ends the loop if the quake never stops. The comparison
        // gives 0 or 1, so the sum counts the frames spent exactly at the right-hand point, one a
        // round.
        for (int i = 0; i < 200 && gameLayer->getNumberOfRunningActions() > 0; ++i) {
            frames(1);
            right += gameLayer->platform::Layer::getPosition3D().x == 100 + c.c;
        }
        EXPECT_EQ(right, c.rounds) << c.factor;
        // It stays at the last point.
        EXPECT_EQ(gameLayer->platform::Layer::getPosition3D(), Vec3(100, 0, 50 - c.c / 2)) << c.factor;
    }
    // A new quake stops the one running.
    gameLayer->doQuakeEffect(2, 1);
    frames(3);
    gameLayer->doQuakeEffect(1, 1);
    // Two quakes at once would add their moves together, so starting one has to leave a single
    // action.
    EXPECT_EQ(gameLayer->getNumberOfRunningActions(), 1u);
    gameLayer->onExit();
}

TEST_F(QVGameLayerTest, SceneryTexturesLoadInTheBackground) {
    const std::string folder = "3D/changjing/";
    // Every texture there already cached: loaded at once.
    writeFile(folder + "changjing.pkm");
    writeFile(folder + "kuangjing.pkm");
    writeFile(folder + "shan1.pkm");
    platform::TextureCache& cache = platform::TextureCache::shared();
    for (const char* name : {"changjing", "kuangjing", "shan1"}) ASSERT_NE(cache.addImage(folder + name + ".pkm"), nullptr);
    layer()->loadImagesAsync();
    // Nothing was left to load, so no request is made and the layer must report the images as
    // loaded at once. Waiting for a completion here would wait for ever.
    EXPECT_EQ(layer()->getImagesRequested(), 0u);
    EXPECT_TRUE(layer()->hasImagesLoaded());

    // Two not yet cached: false until both completions ran on the main thread.
    cache.removeTextureForKey(cache.getTextureForKey(folder + "kuangjing.pkm")->getPath());
    cache.removeTextureForKey(cache.getTextureForKey(folder + "shan1.pkm")->getPath());
    layer()->loadImagesAsync();
    EXPECT_EQ(layer()->getImagesRequested(), 2u);
    EXPECT_FALSE(layer()->hasImagesLoaded());
    // Asked again before they arrive: the completions of the first round do not count.
    layer()->loadImagesAsync();
    EXPECT_EQ(layer()->getImagesRequested(), 2u);
    for (int i = 0; i < 5 && !layer()->hasImagesLoaded(); ++i) frames(1);
    EXPECT_TRUE(layer()->hasImagesLoaded());
    EXPECT_NE(cache.getTextureForKey(folder + "shan1.pkm"), nullptr);
    // The extra frames let any late completion arrive, and the loaded state has to hold through
    // it.
    frames(3);
    EXPECT_TRUE(layer()->hasImagesLoaded());
}

TEST_F(QVGameLayerTest, SubLayersByZOrderKeptThroughClear) {
    // The files are written before the layer is built, because it looks for its scenery while it
    // sets itself up.
    writeAssets();
    QVGameLayer* gameLayer = layer();
    gameLayer->clear();   // before any render: the layer is built first
    EXPECT_TRUE(gameLayer->isSetUp());
    EXPECT_FLOAT_EQ(gameLayer->getScale(), 1.0f);
    const Size& visible = Director::shared().getVisibleSize();
    EXPECT_EQ(gameLayer->platform::Layer::getPosition(), Vec2(visible.width / 2, visible.height / 2));

    gameLayer->showDropableArea();
    gameLayer->showBaseRange();
    gameLayer->showCurorMove(Vec2(10, 10), false);
    platform::Layer* below = gameLayer->getBelowBuildingEffectLayer(0);
    platform::Layer* upper = gameLayer->getUpperBuildingEffectLayer();
    platform::Layer* smoke = gameLayer->getParticleLayer(770, 1, true);
    platform::Layer* fire = gameLayer->getParticleLayer(770, 771, false);
    // The layer is found by its first two numbers. The third argument counts when the layer is
    // made: smoke was made below, at 90, and stays there although it is asked for with false now.
    EXPECT_EQ(gameLayer->getParticleLayer(770, 1, false), smoke);   // one per blend key
    const struct { Node* node; int z; const char* label; } table[] = {
        {gameLayer->getGroundLayer(), 0, "ground"},
        {gameLayer->getDropArea(), 10, "drop area"},
        {gameLayer->getGridLayer(), 20, "grid"},
        {gameLayer->getBaseRange(), 20, "base range"},
        {below, 30, "below-building effects"},
        {gameLayer->getBodiesLayer(), 40, "bodies"},
        {gameLayer->getDebrisLayer(), 50, "debris"},
        {gameLayer->getSceneryLayer(), 55, "scenery"},
        {gameLayer->getTreeLayer(), 56, "trees"},
        {gameLayer->getUnitLayer(), 60, "units"},
        {upper, 70, "upper-building effects"},
        {gameLayer->getAirLayer(), 80, "air"},
        {smoke, 90, "particles below"},
        {gameLayer->getMaskBlackLayer(), 99, "fog"},
        {fire, 100, "particles"},
        {gameLayer->getFogMarkerLayer(), 100, "fog markers"},
        {gameLayer->getCursorLayer(), 110, "cursor"},
    };
    // The scenery: the grass tiled over the ground, the ground model, a hill, two trees.
    ASSERT_EQ(gameLayer->getGroundLayer()->getChildrenCount(), 2u);
    auto* grass = dynamic_cast<platform::Sprite*>(gameLayer->getGroundLayer()->getChildren()[0]);
    ASSERT_NE(grass, nullptr);
    // The rectangle is far larger than the 16 x 16 picture, so the wrap mode has to be REPEAT for
    // the grass to tile. Turned by -90 degrees about x, the upright sprite lies flat on the
    // ground.
    EXPECT_EQ(grass->getTextureRect(), platform::Rect(0, 0, 8192, 8192));
    EXPECT_EQ(grass->getTexture()->getTexParameters().wrapS, platform::Texture2D::REPEAT);
    EXPECT_EQ(grass->getRotation3D(), Vec3(-90, 0, 0));
    EXPECT_EQ(gameLayer->getGroundLayer()->getChildren()[1]->getLocalZOrder(), 100);
    EXPECT_EQ(gameLayer->getSceneryLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(gameLayer->getTreeLayer()->getChildrenCount(), 2u);

    // The second round looks at the same pointers after a clear, so a sub-layer that was thrown
    // away and rebuilt, or that lost its place in the order, would be noticed.
    for (int round = 0; round < 2; ++round) {
        for (const auto& row : table) {
            ASSERT_NE(row.node, nullptr) << row.label;
            EXPECT_EQ(row.node->getParent(), gameLayer->getWorldRoot()) << row.label << " round " << round;
            EXPECT_EQ(row.node->getLocalZOrder(), row.z) << row.label;
            EXPECT_TRUE(row.node->is3D()) << row.label;
        }
        // Three sub-layers get a child and the scale is changed, to show that clear() empties the
        // moving content and puts the scale back to 1. The scenery has to survive, and so do the
        // cursor, the drop area and the base range, which are hidden but kept.
        gameLayer->getUnitLayer()->addChild(Node::create());
        fire->addChild(Node::create());
        upper->addChild(Node::create());
        gameLayer->setScale(3);
        gameLayer->clear();
        EXPECT_EQ(gameLayer->getUnitLayer()->getChildrenCount(), 0u);
        EXPECT_EQ(fire->getChildrenCount(), 0u);
        EXPECT_EQ(upper->getChildrenCount(), 0u);
        EXPECT_EQ(gameLayer->getCursorLayer()->getChildrenCount(), 1u);   // the cursor, hidden
        EXPECT_FALSE(gameLayer->getCursor()->isVisible());
        EXPECT_FALSE(gameLayer->getDropArea()->isVisible());
        EXPECT_FALSE(gameLayer->getBaseRange()->isVisible());
        EXPECT_EQ(gameLayer->getSceneryLayer()->getChildrenCount(), 1u);   // scenery stays
        EXPECT_FLOAT_EQ(gameLayer->getScale(), 1.0f);
    }
    // The layer that something took off comes back with the next request.
    below->removeFromParent();
    // A removed sub-layer is not lost for good, so callers should ask for it each time rather than
    // keep the pointer.
    EXPECT_EQ(gameLayer->getBelowBuildingEffectLayer(0)->getParent(), gameLayer->getWorldRoot());
}

TEST_F(QVGameLayerTest, DropAreaPulsesOnTheGround) {
    writeAssets();
    QVGameLayer* gameLayer = layer();
    gameLayer->setup();
    // Entering the layer lets the pulse run; without it the opacity would stand still and the
    // counts below would reach their limit.
    gameLayer->onEnter();
    gameLayer->hideDropableArea();   // nothing to hide yet
    gameLayer->showDropableArea();
    platform::Sprite* area = gameLayer->getDropArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getPosition3D(), Vec3(-800, 0, 800));
    EXPECT_EQ(area->getRotation3D(), Vec3(-90, 0, 0));
    EXPECT_FLOAT_EQ(area->getScaleX(), 2);
    EXPECT_FLOAT_EQ(area->getScaleZ(), 2);
    // Down to 77 in 1 s, back to 255 in 2 s, and again: counted in frames of 0.025 s.
    auto framesUntil = [area](uint8_t opacity, int limit) {
        int count = 0;
        while (area->getOpacity() != opacity && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    };
    const int down = framesUntil(77, 100);
    // 1 s is 40 frames and 2 s are 80. Up to two more are allowed for the frames in which the
    // steps of the pulse change over.
    EXPECT_GE(down, 40);
    EXPECT_LE(down, 42);
    const int up = framesUntil(255, 100);
    EXPECT_GE(up, 80);
    EXPECT_LE(up, 82);
    EXPECT_GE(framesUntil(77, 100), 40);
    // A count of at least 40 would also come from running into the limit, so the opacity itself is
    // checked to prove that the pulse repeats.
    EXPECT_EQ(area->getOpacity(), 77);
    gameLayer->hideDropableArea();
    EXPECT_FALSE(area->isVisible());
    gameLayer->clear();
    gameLayer->showDropableArea();
    EXPECT_TRUE(area->isVisible());
    // One action and not two: showing the area again must not lay a second pulse over the first.
    EXPECT_EQ(area->getNumberOfRunningActions(), 1u);   // pulsing again after the clear
    gameLayer->onExit();
}

TEST_F(QVGameLayerTest, MoveCursorShowsArrowsOrTheBlockedSign) {
    writeAssets();
    QVGameLayer* gameLayer = layer();
    gameLayer->onEnter();
    // With true the place is blocked: the arrows and the circle, tags 1 to 5, are hidden and the
    // red sign, tag 6, is shown. With false it is the other way round, on the same cursor node.
    gameLayer->showCurorMove(Vec2(100, 200), true);
    Node* cursor = gameLayer->getCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->getParent(), gameLayer->getCursorLayer());
    EXPECT_EQ(cursor->getRotation3D(), Vec3(-90, 0, 0));
    for (int tag = 1; tag <= 5; ++tag) EXPECT_FALSE(cursor->getChildByTag(tag)->isVisible()) << tag;
    EXPECT_TRUE(cursor->getChildByTag(6)->isVisible());
    EXPECT_EQ(cursor->getChildByTag(6)->getColor(), platform::Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(cursor->getChildByTag(6)->getScale(), 1.5f);

    gameLayer->showCurorMove(Vec2(-50, 30), false);
    for (int tag = 1; tag <= 5; ++tag) EXPECT_TRUE(cursor->getChildByTag(tag)->isVisible()) << tag;
    EXPECT_FALSE(cursor->getChildByTag(6)->isVisible());
    EXPECT_FLOAT_EQ(cursor->getChildByTag(2)->getRotation(), 90);
    EXPECT_TRUE(cursor->isVisible());
    frames(10);
    EXPECT_TRUE(cursor->isVisible());
    // The arrows close in from 30 towards 15 on both ground axes.
    const Vec3 signs[] = {{-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, -1}};
    for (int tag = 1; tag <= 4; ++tag) {
        const Vec3 at = cursor->getChildByTag(tag)->getPosition3D();
        EXPECT_GT(at.x * signs[tag - 1].x, 15) << tag;
        EXPECT_LT(at.x * signs[tag - 1].x, 30) << tag;
        EXPECT_FLOAT_EQ(at.x * signs[tag - 1].x, at.z * signs[tag - 1].z) << tag;
    }
    // Together these are 22 frames, or 0.55 s, after which the cursor has hidden itself without a
    // call.
    frames(12);
    EXPECT_FALSE(cursor->isVisible());
    gameLayer->hideCurorMove();   // has no effect
    gameLayer->onExit();
}

TEST_F(QVGameLayerTest, BaseRangeAndTheGridOfASmallBuildingArea) {
    // The cell size is set before the layer is built, since the grid is drawn from it. Cells of 4
    // in place of 40 keep the grid down to 20 points, few enough to compare one by one.
    RTSGame::shared()->getCurrentMap()->setBuildingCellSize(Size(4, 4));
    QVGameLayer* gameLayer = layer();
    gameLayer->hideBaseRange();   // nothing to hide yet
    gameLayer->showBaseRange();
    QVPolygon* range = gameLayer->getBaseRange();
    ASSERT_NE(range, nullptr);
    // Four corners are enough for the outline, because the closed mode joins the last to the
    // first.
    EXPECT_EQ(range->getPoints(), (std::vector<Vec3>{{-1131, 0, 0}, {0, 0, 1131}, {1131, 0, 0}, {0, 0, -1131}}));
    EXPECT_EQ(range->getLineSize(), 2u);
    EXPECT_EQ(range->getRenderMode(), QVPolygon::CLOSED);
    EXPECT_EQ(range->getLineColour().r, 1);

    ASSERT_EQ(gameLayer->getGridLayer()->getChildrenCount(), 1u);
    auto* grid = dynamic_cast<QVPolygon*>(gameLayer->getGridLayer()->getChildren()[0]);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getRenderMode(), QVPolygon::CLOSED);
    EXPECT_FLOAT_EQ(grid->getLineColour().r, 0.8f);
    EXPECT_EQ(grid->getLineSize(), 1u);
    // (x, z) in steps of 20 x the square root of 2: one zig-zag along each diagonal.
    const float steps[][2] = {
        {-4, 0}, {0, 4}, {1, 3}, {-3, -1}, {-2, -2}, {-2, -2}, {2, 2}, {3, 1}, {-1, -3}, {0, -4},
        {-4, 0}, {0, -4}, {1, -3}, {-3, 1}, {-2, 2}, {-2, 2}, {2, -2}, {3, -1}, {-1, 3}, {0, 4},
    };
    ASSERT_EQ(grid->getPoints().size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_FLOAT_EQ(grid->getPoints()[i].x, steps[i][0] * 28.284271f) << i;
        EXPECT_FLOAT_EQ(grid->getPoints()[i].y, 0) << i;
        EXPECT_FLOAT_EQ(grid->getPoints()[i].z, steps[i][1] * 28.284271f) << i;
    }

    // Range and grid are shown and hidden together, and the same objects come back when they are
    // shown again.
    gameLayer->hideBaseRange();
    EXPECT_FALSE(range->isVisible());
    EXPECT_FALSE(gameLayer->getGridLayer()->isVisible());
    gameLayer->showBaseRange();
    EXPECT_TRUE(range->isVisible());
    EXPECT_TRUE(gameLayer->getGridLayer()->isVisible());
}

TEST_F(QVGameLayerTest, NodesInTheGameLayersSpace) {
    QVGameLayer* gameLayer = layer();
    gameLayer->setPosition(Vec2(300, 400));   // panning moves the world root, not its content's space
    Node* parent = Node::create();
    parent->setPosition3D(Vec3(100, 0, 20));
    gameLayer->getUnitLayer()->addChild(parent);
    Node* child = Node::create();
    child->setPosition(Vec2(10, 20));
    parent->addChild(child);
    // The positions add up along the parents: x is 1 + 10 + 100 = 111, y is 2 + 20 = 22 and z is
    // the parent's 20. The pan of (300, 400) is not in the result, so a place computed this way
    // stays right while the player pans.
    const Vec3 p = gameLayer->getNodeToGameLayerTransform(child).transformPoint(Vec3(1, 2, 0));
    EXPECT_EQ(p, Vec3(111, 22, 20));
    EXPECT_FLOAT_EQ(QVGameLayer::get2PointsDistance(Vec2(1, 2), Vec2(4, 6)), 5);
    EXPECT_TRUE(gameLayer->isInDropArea(Vec2(-800, 900)));
    EXPECT_FALSE(gameLayer->isInDropArea(Vec2(0, 0)));
}

} // namespace
