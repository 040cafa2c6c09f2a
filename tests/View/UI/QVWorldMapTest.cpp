/*
 * Checks the world map, its territories and its forts by feeding them small records and reading
 * back colours, states, lists and sent notifications. A territory and a fort are tried alone
 * first, then the whole map. The map tests load the configuration, put an opponent list into
 * QVPreloadedData and only then bring the map up, because its forts and their states come from
 * those shared objects. In the records "ld" is the fort id, "id" the record's own id and "st" the
 * state: -1 locked, 1 captured, 0 neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/RTSDirector.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "Game/QVPreloadedData.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Clock.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/UI/QVFort.h"
#include "View/UI/QVMapFloatingBox.h"
#include "View/UI/QVTerritory.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/RTSWaterShaderLayer.h"
#include "tests/support/UIWorld.h"
#include "support/TopDownCamera.h"

using namespace Quarvel;
using platform::Vec2;
using platform::Vec3;

namespace {

QVData* json(const std::string& text) {
    return QVJson::decode(text);
}

// The fixture world: the configuration's forts (own position 0, player base 31 and
// computer base 32 on territory 3; computer base 41 and player base 42 on territory 4)
// and an opponent list, seen through a straight-down camera over a 1000 x 500 window.
class QVWorldMapTest : public testsupport::UITest {
protected:
    void SetUp() override {
        testsupport::UITest::SetUp();
        // 800 x 400 ground points of the viewer seen at scale 1.
        testsupport::lookStraightDown(platform::Size(1000, 500), Vec3(500, 450, 0), Vec3(500, 250, 0));
    }
    // The configuration has to be in place before a territory or the map looks for its forts. A
    // failed assertion leaves this helper alone; the calling test would still run on.
    void loadConfigs() {
        QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
        ASSERT_NE(nullptr, QVConfigs::shared()->getIsLandConfig(31));
    }
    // Wraps the list as the "attacklist" of a preload record and gives up the test's own reference
    // once setup() has run. Call it before showMap(), or before clear() and setup() on a map that
    // is already up.
    void preload(const std::string& attackList) {
        QVData* record = json("{\"attacklist\": " + attackList + "}");
        QVPreloadedData::shared()->setup(record);
        record->release();
    }
    QVWorldMap* showMap() {
        // A fresh map in place of the one the first use of the registry brought up.
        IQVWorldMap::purge();
        QVWorldMap* map = QVWorldMap::shared();
        scene_->addChild(map);
        map->setVisible(true);
        return map;
    }
    // The index is a place in the list, not a fort id; the merge test relies on that order.
    static QVData* recordOf(QVWorldMap* map, int index) { return map->getAttackList()->getItem(index); }
};

TEST_F(QVWorldMapTest, TerritoryNameGivesItsPlaceAndItsFortsColourIt) {
    loadConfigs();
    QVTextureController::shared()->addSpriteFramesWithFile("images/worldmap_territory.plist",
                                                           "images/worldmap_territory.png");
    QVTerritory territory;
    // Id and place are read from the picture's name: 3, then x 120 and y 450, with y negated to
    // -450 on the ground.
    territory.initData("territory_3_120_450.png");
    EXPECT_EQ(3, territory.getId());
    EXPECT_EQ(Vec2(120, -450), territory.getPosition());
    ASSERT_EQ(3u, territory.getForts().size());
    ASSERT_NE(nullptr, territory.getSprite());
    // Kept before the first update() as the colour that a wholly held territory has to show.
    const platform::Color3B own = territory.getSprite()->getColor();

    // Three forts at -1 give grey, three at 1 give the sprite's own colour, and a single fort that
    // is not captured among captured ones is enough for red. The rows share one territory, so the
    // second also proves that the grey tint comes off again.
    const struct {
        int states[3];
        platform::Color3B colour;
        bool occupied;
    } cases[] = {
        {{-1, -1, -1}, QVTerritory::GREY, false},
        {{1, 1, 1}, own, true},
        {{1, 0, 1}, QVTerritory::RED, false},
        {{1, -1, 1}, QVTerritory::RED, false},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            QVData* record = json("{\"st\": " + std::to_string(c.states[i]) + ", \"id\": 5}");
            territory.getForts()[i]->setData(record);
            record->release();
        }
        territory.update();
        EXPECT_EQ(c.colour, territory.getSprite()->getColor()) << c.states[1];
        EXPECT_EQ(c.occupied, territory.isOccupied()) << c.states[1];
    }
}

TEST_F(QVWorldMapTest, FortClickBoxAndStoredLevel) {
    QVFort* fort = QVFort::create();
    // The last two values give the place. Ground x stays 200, while y comes out as -440, which is
    // 80 more than the -520 in the entry.
    QVData* entry = json("[31, 1, 0, 1, 3600, 0, 3, 200, -520]");
    fort->initData(entry);
    entry->release();
    EXPECT_EQ(Vec2(200, -440), fort->getGroundPosition());
    fort->update();
    EXPECT_FALSE(fort->isClick(200, -440)) << "hidden until its record arrives";

    // The key holds the record's id, 7, and not the fort id 31. The stored 12 wins over the
    // record's 5 and is also written into the record itself, as the second check shows.
    QVStorage::shared()->setValue("pvp_7_level", "12");
    QVData* record = json(R"({"ld": 31, "st": 0, "l": 5, "id": 7, "bt": 1})");
    fort->setData(record);
    EXPECT_EQ(12, fort->getShownLevel());
    EXPECT_EQ(12, record->getInteger("l"));
    record->release();

    // The click box reaches 25 to the sides and 30 up and down from (200, -440), edges included: x
    // 175 hits and 174 misses, y -410 hits and -409 misses.
    const struct {
        float x, y;
        bool hit;
    } taps[] = {{200, -440, true}, {175, -470, true}, {225, -410, true}, {174, -440, false}, {200, -409, false}};
    for (const auto& t : taps) EXPECT_EQ(t.hit, fort->isClick(t.x, t.y)) << t.x << "," << t.y;
}

TEST_F(QVWorldMapTest, MapShowsTheOpponentListAndATapOpensTheFortBox) {
    loadConfigs();
    preload(R"([{"ld": 31, "st": 0, "l": 3, "id": 7001, "n": "Rival", "bt": 1},
                {"ld": 32, "st": 1, "l": 2, "id": 7002, "bt": 2}])");
    QVWorldMap* map = showMap();
    EXPECT_TRUE(map->getIsVisible());
    ASSERT_NE(nullptr, map->getWaterLayer());
    EXPECT_FLOAT_EQ(4, map->getScale());
    ASSERT_EQ(3u, map->getTerritories().size());
    EXPECT_EQ(0, map->getFort(31)->getState());
    EXPECT_EQ(1, map->getFort(32)->getState());
    EXPECT_EQ(1, map->getFort(0)->getState()) << "the own position";
    // One captured fort is enough for isOccupiedFort(), but getOccupiedForts() stays empty while
    // fort 31 of the same territory is still at 0.
    EXPECT_TRUE(map->isOccupiedFort());
    EXPECT_TRUE(map->getOccupiedForts().empty()) << "territory 3 is not wholly held";

    const Vec2 at = map->getFort(31)->getGroundPosition();
    // The offset of 20 and -25 lies off the centre but inside the click box of 25 by 30 to each
    // side.
    map->onTouchClick(at.x + 20, at.y - 25);
    EXPECT_TRUE(map->getLastClick());
    ASSERT_NE(nullptr, QVMapFloatingBox::shared()->getRecord());
    EXPECT_EQ(7001, QVMapFloatingBox::shared()->getRecord()->getInteger("id"));

    map->onTouchClick(at.x + 400, at.y);
    EXPECT_FALSE(map->getLastClick());
}

TEST_F(QVWorldMapTest, RefreshMergesByFortIdAndQueuesOnlyVisibleFortsForTheSweep) {
    loadConfigs();
    // Fort 31 stands in the list twice, both times locked, so that one record of the answer has
    // two entries to replace.
    preload(R"([{"ld": 31, "st": -1, "id": 1}, {"ld": 31, "st": -1, "id": 2}, {"ld": 32, "st": 0, "id": 3},
                {"ld": 41, "st": 0, "id": 4}])");
    QVWorldMap* map = showMap();
    // Fort 32 stands in the window, fort 41 far outside it.
    map->setScale(1);
    const Vec2 f32 = map->getFort(32)->getGroundPosition();
    // The x term comes down to -f32.x, so the container moves by the opposite of the fort's place,
    // ground y being the z axis here. The assertion below makes sure that the fort really lands in
    // the window, as the sweep check depends on it.
    map->getContainer()->setPosition3D(Vec3(500 - f32.x - 500, 0, -f32.y));
    const Vec2 seen = RTSDirector::getInstance()->convertToUI(Vec3(f32.x, 0, f32.y), map->getContainer());
    ASSERT_TRUE(seen.x > 0 && seen.x < 1000 && seen.y > 0 && seen.y < 500) << seen.x << "," << seen.y;

    // Fort 31 replaces both locked entries, 32 and 41 replace one each, and 42 matches nothing and
    // is added at the end: four entries become five.
    QVData* answer = json(R"({"refresh_num": 2, "islands": [{"ld": 31, "st": 0, "id": 11}, {"ld": 32, "st": 1, "id": 12},
                             {"ld": 41, "st": 1, "id": 14}, {"ld": 42, "st": -1, "id": 15}]})");
    // Cleared by hand so that the check below shows refreshForts() setting it again.
    map->setScanningEnd(false);
    map->refreshForts(answer, true);
    answer->release();
    EXPECT_EQ(2, QVPreloadedData::shared()->getMapCostRefreshNum());
    ASSERT_EQ(5, map->getAttackList()->count());
    EXPECT_EQ(11, recordOf(map, 0)->getInteger("id")) << "a locked entry keeps the search going";
    EXPECT_EQ(11, recordOf(map, 1)->getInteger("id"));
    EXPECT_EQ(12, recordOf(map, 2)->getInteger("id"));
    EXPECT_EQ(14, recordOf(map, 3)->getInteger("id"));
    EXPECT_EQ(15, recordOf(map, 4)->getInteger("id")) << "a new locked record is appended";
    // Forts 32 and 41 both go from 0 to 1, but 41 lies outside the window and is not queued. For
    // 32 the list already holds the new record while the fort still shows its old state.
    ASSERT_EQ(1u, map->getPendingScan().size());
    EXPECT_EQ(32, map->getPendingScan()[0]->getFortId());
    EXPECT_TRUE(map->getScanningEnd());
    EXPECT_EQ(0, map->getFort(32)->getState()) << "shown when the light passes it";

    // The sweep: the light crosses 1000 + 2 x 1500 points of radar layer in 2 s.
    map->waitToRefresh();
    // The queue is emptied as soon as the sweep starts, although the fort changes its state only
    // while the frames run.
    EXPECT_TRUE(map->getPendingScan().empty());
    frames(80);   // 2 s
    EXPECT_EQ(1, map->getFort(32)->getState());
}

TEST_F(QVWorldMapTest, FortBattleNotificationWaitsForTheBattleHourItself) {
    loadConfigs();
    preload(R"([{"ld": 32, "st": 1, "id": 3}])");
    QVWorldMap* map = showMap();
    // Each delay ends on a full battle hour: 10:40 plus 80 minutes is 12:00, 23:10 plus 50 is
    // midnight, and 7:00 plus 60 is 8:00.
    const struct {
        int minutes;   // since the start of the game's day
        int delay;     // seconds
    } cases[] = {{10 * 60 + 40, 80 * 60}, {23 * 60 + 10, 50 * 60}, {7 * 60, 60 * 60}};
    platform::Clock::setMilliseconds(platform::Clock::kVirtualStartMs + 12 * 3600 * 1000LL);
    // The day's start is taken once, and the minutes of the rows count from it. The assertion in
    // the loop makes sure that moving the clock has not slipped into another game day.
    const int32_t dayStart = QVCommUtil::getTimeByArea();
    for (const auto& c : cases) {
        // Forgets the calls of the row before, so that exactly one send is counted for each row.
        platform::JavaBridge::shared().reset();
        // The seconds are widened before the multiplication, since an epoch time in milliseconds
        // does not fit into 32 bits.
        platform::Clock::setMilliseconds((static_cast<int64_t>(dayStart) + c.minutes * 60) * 1000);
        ASSERT_EQ(dayStart, QVCommUtil::getTimeByArea());
        map->dealNotification();
        const auto sends = platform::JavaBridge::shared().callsOf("sendNotify");
        ASSERT_EQ(1u, sends.size()) << c.minutes;
        // The delay is the last argument and may arrive as an int or as a string, so both forms
        // are compared as text.
        const platform::JavaArg& delay = sends[0].arguments.back();
        EXPECT_EQ(std::to_string(c.delay),
                  delay.type == platform::JavaArg::Type::Int ? std::to_string(delay.intValue) : delay.stringValue)
            << c.minutes;
    }

    preload(R"([{"ld": 32, "st": 0, "id": 3}])");
    // The same map object takes up the new list through clear() and setup(). Fort 32 is now at 0,
    // so nothing may be sent.
    map->clear();
    map->setup();
    platform::JavaBridge::shared().reset();
    map->dealNotification();
    EXPECT_TRUE(platform::JavaBridge::shared().callsOf("sendNotify").empty()) << "no captured fort";
}

} // namespace
