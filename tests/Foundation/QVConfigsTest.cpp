/*
 * Sets up the shared configuration tables from JSON text and from a display file of items, then
 * reads items, store entries, flags and hashes back through the getters and compares them with the
 * values of the fixture asset. The tables are one shared object, so the fixture class purges them
 * around each test. A test usually installs a text with setup, or only the display items with
 * loadImageData, before it queries; reload then changes item records in place. The hash tests
 * mostly go another way: they save a text under a version through QVLocalFile and let the tables
 * find it.
 */
#include "Foundation/QVConfigs.h"

#include "Foundation/RTSConfiguration.h"

#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVLocalFile.h"
#include "Foundation/QVMD5.h"
#include "Foundation/QVStorage.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "support/TempFolder.h"

#include <climits>
#include <filesystem>

using Quarvel::QVConfigs;
using Quarvel::QVData;
using Quarvel::QVItem;

namespace {

// Reads the asset through the current search paths, so a test that redirects them must call this
// beforehand if it still needs the text.
std::string fallbackText() {
    return platform::FileUtils::shared().getStringFromFile("config/configs.json");
}

// Keeps the order of the list, so one comparison checks both which items were found and how they
// were sorted. The items must not be null.
std::vector<int> idsOf(const std::vector<QVItem*>& items) {
    std::vector<int> ids;
    for (const QVItem* item : items) ids.push_back(item->id);
    return ids;
}

// Works out the expected digest directly from the text, apart from the tables, so that the hash
// tests have something independent to compare with.
std::string md5(const std::string& text) {
    Quarvel::QVMD5 digest(text.data(), text.size());
    return digest.toString();
}

} // namespace

// Purges on both sides of a test: before it, so that tables left by other tests are not seen, and
// after it, so that its own do not reach the next one. The base class is set up first and torn
// down last, so both purges run inside its environment.
class QVConfigsTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        testsupport::PlatformTest::SetUp();
        QVConfigs::purge();
    }
    void TearDown() override {
        QVConfigs::purge();
        testsupport::PlatformTest::TearDown();
    }
    QVConfigs* setUpFromFixture() {
        QVConfigs* configs = QVConfigs::shared();
        configs->setup(fallbackText());
        return configs;
    }
};

TEST_F(QVConfigsTest, BeforeSetupEverythingIsAbsent) {
    QVConfigs* configs = QVConfigs::shared();
    EXPECT_EQ(configs->getConfigVersion(), "1.0.0");
    EXPECT_EQ(configs->getInteger("savedelay"), 0);
    EXPECT_EQ(configs->getUserExpConfig(), nullptr);
    EXPECT_EQ(configs->getGeneralConfig("user"), nullptr);
    EXPECT_EQ(configs->getIsLandConfig(1), nullptr);
    EXPECT_EQ(configs->getTerritoryFortsConfig(7), nullptr);
    EXPECT_EQ(configs->getItem(302), nullptr);
    EXPECT_EQ(configs->getStoreConfig("BR11"), nullptr);
    EXPECT_EQ(configs->getUnitMaxLevel(14), 0);
}

TEST_F(QVConfigsTest, VersionComesFromTheStoredSetting) {
    Quarvel::QVStorage::shared()->setValue("config_version", "3.2.1");
    EXPECT_EQ(QVConfigs::shared()->getConfigVersion(), "3.2.1");
}

TEST_F(QVConfigsTest, SetupReadsFlagsGeneralItemsAndStore) {
    QVConfigs* configs = setUpFromFixture();
    EXPECT_EQ(configs->getInteger("savedelay"), 2);
    EXPECT_EQ(configs->getInteger("gzip_size"), 2048);
    EXPECT_EQ(configs->getInteger("absent"), 0);
    ASSERT_NE(configs->getUserExpConfig(), nullptr);
    EXPECT_EQ(configs->getUserExpConfig()->getInteger(2), 300);
    EXPECT_EQ(configs->getUserAttackConfig()->getInteger(0), 50);
    EXPECT_EQ(configs->getUnionConfig("create_cost")->getInteger(), 50000);
    EXPECT_EQ(configs->getUnionConfig("absent"), nullptr);

    const struct { int id; int x; } islands[] = {{1, 0}, {2, 1200}, {3, 2400}};
    for (const auto& c : islands) {
        ASSERT_NE(configs->getIsLandConfig(c.id), nullptr) << c.id;
        EXPECT_EQ(configs->getIsLandConfig(c.id)->getInteger(1), c.x);
    }
    EXPECT_EQ(configs->getIsLandConfig(9), nullptr);
    EXPECT_EQ(configs->getDebrisConfig("tree", 1002)->getInteger(2), 200);
    EXPECT_EQ(configs->getDebrisConfig("tree", 1101), nullptr);
    EXPECT_EQ(configs->getDebrisConfig("absent", 1001), nullptr);
    // This getter hands over a reference, so the caller releases the result. After setup an
    // unknown id gives an empty record, not null, and that has to be released too.
    QVData* forts = configs->getTerritoryFortsConfig(7);
    ASSERT_NE(forts, nullptr);
    EXPECT_EQ(forts->count(), 2);
    forts->release();
    QVData* none = configs->getTerritoryFortsConfig(99);
    EXPECT_EQ(none->count(), 0);
    none->release();

    // Items the display file began are completed by the server's records.
    QVItem* soldier = configs->getItem(302);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->category, "unit");
    EXPECT_EQ(soldier->get("productionCostR1", 1), 60);
    EXPECT_NE(soldier->getState("static"), nullptr);
    // A record the display file did not know makes an item without display states.
    EXPECT_EQ(configs->getItem(702)->itemData.category, "effect");   // display only
    QVItem* research = configs->getItem(2101);
    ASSERT_NE(research, nullptr);
    EXPECT_TRUE(research->itemData.states.empty());
    EXPECT_EQ(configs->getGroupIdByUnitId(310), 2);
    EXPECT_EQ(configs->getGroupIdByUnitId(99999), 0);
}

TEST_F(QVConfigsTest, StorePriceFallsBackToValue) {
    QVConfigs* configs = setUpFromFixture();
    const struct { const char* key; int price; } cases[] = {
        {"BR11", 250},           // price 0, value 250
        {"BR12", 100},           // price 100 wins over value 250
        {"BR21", 30},
        {"CREDITS_PICKAX", 0},   // price 0 and no value
        {"INSTANT", 1},
    };
    for (const auto& c : cases) {
        ASSERT_NE(configs->getStoreConfig(c.key), nullptr) << c.key;
        EXPECT_EQ(configs->getStoreConfig(c.key)->price, c.price) << c.key;
    }
    const QVConfigs::STORE_ITEM_DATA* iup = configs->getStoreConfig("IUP");
    EXPECT_EQ(iup->id, (std::vector<int>{302, 303}));
    EXPECT_EQ(iup->hero_cost, (std::vector<int>{10, 20}));
    EXPECT_EQ(iup->c, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(iup->du, 1800);
    EXPECT_EQ(iup->vip, 1);
    EXPECT_EQ(iup->st, 2);
    EXPECT_EQ(iup->instant, 1);
    EXPECT_EQ(iup->r1 + iup->r2 + iup->r3 + iup->r4 + iup->r5, 15);
    EXPECT_EQ(configs->getStoreConfig("BHEROT")->hero_cost, (std::vector<int>{5, 10, -2}));
    EXPECT_EQ(configs->getStoreConfig("absent"), nullptr);
}

// Numbers beyond 32 bits in the per-level and store lists and the single production time
// were once converted to int undefined (3e9 came out as a negative cost); they saturate.
TEST_F(QVConfigsTest, NumbersBeyondTheIntRangeSaturate) {
    QVConfigs* configs = QVConfigs::shared();
    configs->setup(R"({"configs": [
        {"id": 56, "productionCostR1": [3e9, -3e9, 1e39, -1e39, 2147483520, 7.9, -7.9, "12"],
         "productionTime": 3000000000},
        {"id": 57, "productionTime": -1e300}],
      "store": {"BIG": {"id": [3e9, -3e9, 302, 4294967296], "hero_cost": [4294967296],
                        "c": [1e300, 2.9, -4294967296, 5]}}})");

    const QVItem* barracks = configs->getItem(56);
    ASSERT_NE(barracks, nullptr);
    // 2147483520 is the largest float below 2^31, so it has to come through unchanged even if it
    // passes through a float, and 1e39 lies beyond the float range altogether. Fractions are cut
    // towards zero, 7.9 to 7 and -7.9 to -7, and the text "12" is read as a number.
    const std::vector<int> expected = {INT_MAX, INT_MIN, INT_MAX, INT_MIN, 2147483520, 7, -7, 12};
    EXPECT_EQ(barracks->productionCostR1, expected);
    EXPECT_EQ(barracks->productionTime, std::vector<int>{INT_MAX});
    ASSERT_NE(configs->getItem(57), nullptr);
    EXPECT_EQ(configs->getItem(57)->productionTime, std::vector<int>{INT_MIN});

    const QVConfigs::STORE_ITEM_DATA* big = configs->getStoreConfig("BIG");
    ASSERT_NE(big, nullptr);
    // 4294967296 is 2^32, whose low 32 bits are zero; cutting it to 32 bits would give 0, so
    // INT_MAX shows that the range is respected.
    EXPECT_EQ(big->id, (std::vector<int>{INT_MAX, INT_MIN, 302, INT_MAX}));
    EXPECT_EQ(big->hero_cost, (std::vector<int>{INT_MAX}));
    EXPECT_EQ(big->c, (std::vector<int>{INT_MAX, 2, INT_MIN, 5}));
}

TEST_F(QVConfigsTest, GroupQueriesLeaveOutBlockedItemsAndSortByOrder) {
    QVConfigs* configs = setUpFromFixture();
    std::vector<QVItem*> list;
    configs->getUnitsByGroup(1, list);
    EXPECT_EQ(idsOf(list), (std::vector<int>{302, 303, 304}));   // unit 0 only in the partner build
    // The queries append to the list they are given, so it is emptied between them.
    list.clear();
    configs->getUnitsByGroup(5, list);   // the transport and the worker are blocked
    EXPECT_TRUE(list.empty());
    list.clear();
    configs->getBuildingsByGroup(1, list);   // resources: factories, stores, power, the green mine
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 2, 8, 3, 4, 7, 6, 48}));
    list.clear();
    configs->getBuildingsByGroup(2, list);   // army: barracks, technology centre, hero altar
    EXPECT_EQ(idsOf(list), (std::vector<int>{56, 57, 44}));
    list.clear();
    configs->getBuildingsByGroup(4, list);   // the union centre is blocked
    EXPECT_EQ(idsOf(list), (std::vector<int>{14}));
    list.clear();
    configs->getTechnolog(list);
    EXPECT_EQ(idsOf(list), (std::vector<int>{2102, 2101}));
    list.clear();
    configs->getMines(list);
    EXPECT_EQ(idsOf(list), (std::vector<int>{50, 51}));
    list.clear();
    configs->getBuildingsByGroup(3, list);   // the trap mines are buildings of the server's "mine"
    EXPECT_EQ(idsOf(list), (std::vector<int>{50, 51, 11, 54, 52, 53, 55, 58, 59}));

    // What the list held before is sorted together with what is appended.
    list.clear();
    // 310 belongs to group 2 and so can only come from this push; it starts in front and ends
    // behind 304.
    list.push_back(configs->getItem(310));
    configs->getUnitsByGroup(1, list);
    EXPECT_EQ(idsOf(list), (std::vector<int>{302, 303, 304, 310}));
}

TEST_F(QVConfigsTest, MaxLevelCountsUpgradeTimesElseCosts) {
    QVConfigs* configs = setUpFromFixture();
    // The level is the length of a list, so item 14 with five entries reaches level 5. An id with
    // nothing to count gives 0, and so does an unknown one.
    const struct { int id, levels; } cases[] = {
        {14, 5}, {54, 4}, {1, 3},
        {50, 3},                     // the mine's costs are made from its production times
        {51, 1},                     // a single production time
        {320, 0}, {77777, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(configs->getUnitMaxLevel(c.id), c.levels) << c.id;
}

TEST_F(QVConfigsTest, MineTextsComeFromTheBuildingTable) {
    QVConfigs* configs = setUpFromFixture();
    QVItem* mine = configs->getItem(51);
    EXPECT_EQ(mine->category, "building");
    // One production time makes one cost record, which carries that time, 45, beside the resource
    // amount 20.
    ASSERT_EQ(mine->costs.size(), 1u);
    EXPECT_EQ(mine->costs[0]->time, 45);
    EXPECT_EQ(mine->costs[0]->r3, 20);
}

TEST_F(QVConfigsTest, ReloadReplacesRecordsAndKeepsDisplayAndStore) {
    QVConfigs* configs = setUpFromFixture();
    // The pointer is taken before the reload and used after it: reload must fill the existing item
    // and not put a new one in its place.
    QVItem* tower = configs->getItem(54);
    ASSERT_NE(tower->getState("fire"), nullptr);
    EXPECT_EQ(tower->getState("fire")->subStates.size(), 1u);   // the particles of the record
    ASSERT_NE(tower->getState("smoke"), nullptr);

    configs->reload(R"({"configs": [
        {"id": 54, "category": "building", "group": 3, "order": 20, "quantity": [9, 9],
         "costs": [{"r1": 1}], "particles": {"fire": ["p_other"]}},
        {"id": 8000, "category": "unit", "group": 1, "order": 9}],
      "flags": {"savedelay": 99}, "store": {"NEW": {"price": 1}}})");
    EXPECT_EQ(tower->quantity, (std::vector<int>{9, 9}));
    // The new record is not merged with the old one: costs holds just the one new entry, and
    // range, which the new text leaves out, becomes empty.
    ASSERT_EQ(tower->costs.size(), 1u);
    EXPECT_EQ(tower->costs[0]->r1, 1);
    EXPECT_TRUE(tower->range.empty());
    EXPECT_EQ(tower->getState("fire")->subStates.size(), 1u);   // particles are not re-read
    ASSERT_NE(configs->getItem(8000), nullptr);
    // The text also carries flags and a store, but reload does not take them over, so the delay
    // stays 2 rather than 99 and NEW is not found.
    EXPECT_EQ(configs->getInteger("savedelay"), 2);
    EXPECT_EQ(configs->getStoreConfig("NEW"), nullptr);

    configs->reload("");
    EXPECT_EQ(tower->quantity.size(), 2u);
}

TEST_F(QVConfigsTest, TextThatIsNotAnObjectLeavesOnlyTheDisplayItems) {
    QVConfigs* configs = QVConfigs::shared();
    // This is valid JSON but a list, so it offers no records, flags or store; setup loads the
    // display file all the same.
    configs->setup("[1, 2, 3]");
    EXPECT_EQ(configs->getFlags(), nullptr);
    EXPECT_EQ(configs->getStoreConfig("BR11"), nullptr);
    ASSERT_NE(configs->getItem(302), nullptr);   // from the display file
    EXPECT_TRUE(configs->getItem(302)->costs.empty());
    EXPECT_EQ(configs->getItem(2101), nullptr);
    configs->reload("{not json");
    EXPECT_EQ(configs->getItem(2101), nullptr);
}

TEST_F(QVConfigsTest, DisplayFileSkipsBadLinesAndKeepsTheFirstOfAnId) {
    const std::string folder = writablePath() + "assets/";
    std::filesystem::create_directories(folder + "config");
    platform::FileUtils::shared().writeStringToFile(
        "\xEF\xBB\xBF"
        "0$first,N,1$static\n"
        "$empty,N,1$static\n"
        "21$first,N,1$static\n"
        "21$second,N,1$static\n"
        "22$only two fields\n"
        "23$crlf,N,7,7$N,N,N,N,N,N,static\r\n",
        folder + "config/game.prop.regrouped");
    platform::FileUtils::shared().setSearchPaths({folder});
    QVConfigs* configs = QVConfigs::shared();
    configs->loadImageData();
    // Of the six lines two make items: the first line of 21 and the line of 23. The id 0, the
    // empty id, the second 21 and the line with two fields are dropped.
    EXPECT_EQ(configs->getItems().size(), 2u);
    ASSERT_NE(configs->getItem(21), nullptr);
    EXPECT_EQ(configs->getItem(21)->itemData.name, "first");
    EXPECT_EQ(configs->getItem(22), nullptr);
    ASSERT_NE(configs->getItem(23), nullptr);
    // The line of 23 ends in a carriage return and a line feed; with the carriage return left on,
    // the state would not be found as static.
    ASSERT_NE(configs->getItem(23)->getState("static"), nullptr);
}

TEST_F(QVConfigsTest, MissingDisplayFileLeavesNoDisplayItems) {
    platform::FileUtils::shared().setSearchPaths({writablePath()});
    QVConfigs* configs = QVConfigs::shared();
    configs->loadImageData();
    EXPECT_TRUE(configs->getItems().empty());
}

TEST_F(QVConfigsTest, ConfigHashIsTheDigestOfTheSavedTextAndTheNumber) {
    const std::string saved = fallbackText() + " ";   // differs from the fallback asset
    QVConfigs* configs = QVConfigs::shared();
    // The text is saved under the version the tables report, since getConfigHash looks it up by
    // that version.
    ASSERT_TRUE(Quarvel::QVLocalFile::shared()->saveConfig(configs->getConfigVersion(), saved));
    const struct { int number; const char* digits; } cases[] = {{7, "7"}, {0, "0"}, {-12, "-12"}, {1700000000, "1700000000"}};
    for (const auto& c : cases) {
        // The digits are appended to the text before digesting, sign included, so -12 adds three
        // characters.
        const std::string expected = md5(saved + c.digits);
        EXPECT_EQ(configs->getConfigHash(c.number), expected) << c.number;
        EXPECT_TRUE(platform::LogBuffer::contains("cfgh:" + expected));
        EXPECT_EQ(configs->getConfigHash(c.number), expected) << "asked again";
    }
}

TEST_F(QVConfigsTest, ConfigHashFollowsANewSavedConfiguration) {
    QVConfigs* configs = QVConfigs::shared();
    const std::string first = fallbackText() + "1";
    const std::string second = fallbackText() + "22";
    ASSERT_TRUE(Quarvel::QVLocalFile::shared()->saveConfig("4.0", first));
    configs->setConfigVersion("4.0");
    EXPECT_EQ(configs->getConfigHash(5), md5(first + "5"));
    // A newer configuration arrives, is saved and installed.
    ASSERT_TRUE(Quarvel::QVLocalFile::shared()->saveConfig("4.1", second));
    configs->setConfigVersion("4.1");
    // With a text remembered from version 4.0 this would still be the digest of first.
    EXPECT_EQ(configs->getConfigHash(5), md5(second + "5"));
    // The same version saved again with another text, then reloaded.
    ASSERT_TRUE(Quarvel::QVLocalFile::shared()->saveConfig("4.1", first));
    // The version does not change here, so reload has to be what makes the tables drop a
    // remembered text.
    configs->reload(first);
    EXPECT_EQ(configs->getConfigHash(5), md5(first + "5"));
}

TEST_F(QVConfigsTest, ConfigHashOfTheFallbackAndOfNothing) {
    QVConfigs* configs = QVConfigs::shared();
    EXPECT_EQ(configs->getConfigHash(7), md5(fallbackText() + "7"));
    platform::FileUtils::shared().setSearchPaths({writablePath()});
    configs->setConfigVersion("9.9");
    // With neither a saved text nor the asset the answer is an empty string, not the digest of 7
    // alone.
    EXPECT_EQ(configs->getConfigHash(7), "");
}

TEST_F(QVConfigsTest, BattleDefinitionsSetFireKeyRowsAndGroundSizes) {
    // The battle definitions have to be there before setup, which takes fire rows and ground sizes
    // from them.
    Quarvel::RTSConfiguration::shared()->load();
    QVConfigs* configs = setUpFromFixture();
    // A cell of 40 makes the numbers of the structures: 14 comes to 4 * 40 = 160, 54 to 2 * 40 =
    // 80 and 50 to 40. Units use the radius itself, so 302 gets 10.
    const struct { int id; int fireKeyRow, sizeX, fileSizeX; } cases[] = {
        {302, 3, 10, 30},     // three fire rows, attack frame 3; radius 10
        {303, 1, 10, 30},     // three fire rows, no attack frame
        {310, 0, 20, 60},     // one fire row
        {14, 0, 160, 120},    // a structure's radius counts building cells of 40
        {54, 0, 80, 80},
        {50, 0, 40, 40},
        {701, 0, 8, 8},       // no battle definition: the file's size
    };
    for (const auto& c : cases) {
        QVItem* item = configs->getItem(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->fireKeyRow, c.fireKeyRow) << c.id;
        EXPECT_EQ(item->sizeX, c.sizeX) << c.id;
        EXPECT_EQ(item->sizeY, c.sizeX) << c.id;
        // itemData keeps the size from the display file; the battle definition changes only the
        // item's own size.
        EXPECT_EQ(item->itemData.sizeX, c.fileSizeX) << c.id;
    }
}

TEST_F(QVConfigsTest, EveryBuildingAndUnitOfTheFixtureHasItsDisplayAndBattleDefinition) {
    Quarvel::RTSConfiguration::shared()->load();
    Quarvel::QVLanguage::purge();
    // Setup takes the building names from the text table, so the table is loaded before it and can
    // be dropped right after; the names checked at the end are those stored in the items.
    Quarvel::QVLanguage::shared()->init();
    QVConfigs* configs = setUpFromFixture();
    Quarvel::QVLanguage::purge();
    // The building types of the base, the units, the base's drones and two debris.
    const int ids[] = {1,  2,  3,  4,  6,  7,  8,  11, 14,  28,  44,  48,  50,  51,  52,  53,   54,  55, 56,
                       57, 58, 59, 302, 303, 304, 310, 314, 320, 330, 350, 400, 401, 6009, 1000, 1001};
    for (int id : ids) {
        SCOPED_TRACE(id);
        const QVItem* item = configs->getItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->getState("static"), nullptr);
        const RTSConfig::RTSCfgUnit* unit = Quarvel::RTSConfiguration::shared()->getUnit(std::to_string(id));
        ASSERT_NE(unit, nullptr);
        const bool debris = id >= 1000 && id <= 1999;
        const bool structure = (unit->attributes() & RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE) != 0;
        // Ids below 300 and debris must carry the structure bit and the others must not: 59 and
        // 1000 do, 302 and 6009 do not.
        EXPECT_EQ(structure, id < 300 || debris);
        // Debris lives only in the general table; every other id has a server record.
        if (!debris) {
            EXPECT_EQ(item->category, structure ? "building" : "unit");
        }
    }
    // Buildings take their names from the text table by their type (in the device's
    // language of the tests, Chinese).
    EXPECT_EQ(configs->getItem(54)->name, "机枪塔");
    EXPECT_EQ(configs->getItem(50)->name, "地雷");
    // The debris table names debris types.
    EXPECT_EQ(configs->getDebrisConfig("rock", 1000)->getInteger(2), 300);
    ASSERT_NE(configs->getItem(1000), nullptr);
}
