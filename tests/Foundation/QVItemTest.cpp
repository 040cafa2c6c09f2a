/*
 * Checks QVItem, which is filled from two sources: a line of the display file, given to the
 * constructor, and a server record, read in by QVConfigs::readDataToItem. The first group covers
 * the record, with its level lists, costs and particles. The next covers the line, with its
 * properties, states, frames and sub-states. The last covers what is made from both, namely clips,
 * layered nodes, battle sprites and names. Items go to the autorelease pool, while decoded records
 * are released by the test that made them.
 */
#include "Foundation/QVItem.h"

#include "Foundation/RTSSprite.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Scene/Director.h"
#include "Foundation/QVMovieClip.h"
#include "support/BattleData.h"
#include "support/ParticleFiles.h"
#include "support/TempFolder.h"

#include <filesystem>

using Quarvel::QVConfigs;
using Quarvel::QVData;
using Quarvel::QVItem;
using Quarvel::QVJson;
using Quarvel::QVMovieClip;

namespace {

// An item read from one server record given as JSON text.
QVItem* itemFromRecord(const char* json) {
    // The pool owns the item, so callers use the pointer within the test and do not release it.
    QVItem* item = new QVItem();
    item->autorelease();
    QVData* record = QVJson::decode(json);
    QVConfigs::readDataToItem(item, record);
    record->release();
    return item;
}

// An item read from one line of the display file.
QVItem* itemFromLine(const std::string& line) {
    // Only the first two dollar signs are cut here: the id stands before the first and the
    // properties before the second. The rest goes on whole, with the dollar signs that separate
    // its states.
    const size_t first = line.find('$');
    const size_t second = line.find('$', first + 1);
    QVItem* item = new QVItem(std::atoi(line.substr(0, first).c_str()), line.substr(first + 1, second - first - 1),
                              line.substr(second + 1));
    item->autorelease();
    return item;
}

// 28 state fields from a few named ones; every other field is "N".
std::string stateFields(const std::vector<std::pair<int, std::string>>& set) {
    // Positions must lie in 0 to 27, they are not checked. If one is named twice the later text
    // stays.
    std::vector<std::string> fields(28, "N");
    for (const auto& f : set) fields[static_cast<size_t>(f.first)] = f.second;
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
    return text;
}

// Seventeen fields with a size of 10 by 10 and the category last, for tests that care only about
// states.
const char* kPlainProperties = "N,N,10,10,N,N,N,N,N,N,N,N,N,N,N,N,effect";

} // namespace

class QVItemTest : public testsupport::PlatformTest {
protected:
    void TearDown() override {
        // Both caches outlive a test, and a frame or picture left in them could answer for the
        // next one.
        platform::SpriteFrameCache::purge();
        platform::TextureCache::purge();
        testsupport::PlatformTest::TearDown();
    }
};

TEST_F(QVItemTest, PerLevelPropertiesClampTheLevel) {
    QVItem* item = itemFromRecord(R"({"id": 3, "quantity": [1, 2, 3], "capacityR1": [2.9, -2.9], "range": [5]})");
    // A level past the end takes the last value and a negative one the first: quantity at 5 gives
    // 3 and at -2 gives 1. An empty list and an unknown name both give 0.
    const struct { const char* name; int level; int value; } cases[] = {
        {"quantity", 0, 1}, {"quantity", 2, 3}, {"quantity", 5, 3}, {"quantity", -2, 1},
        {"capacity", 0, 0},                       // empty list
        {"capacityR1", 0, 2}, {"capacityR1", 1, -2},   // read as floats, truncated toward zero
        {"range", 9, 5},
        {"upgradeAcademyLevel", 0, 0},           // not a property that get() answers
        {"nonsense", 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(item->get(c.name, c.level), c.value) << c.name << " " << c.level;
}

TEST_F(QVItemTest, LevelListsAndProductionTimesBeyondThirtyTwoBitsSaturate) {
    // On the machine a plain cast made 3e9 a negative cost.
    QVItem* item = itemFromRecord(R"({"id": 4, "upgradeCostR1": [3e9, -3e9, 100], "upgradeTime": [1e40],
        "productionTime": 5e9})");
    // The lowest int is written as a difference because 2147483648 does not fit an int literal.
    EXPECT_EQ(item->upgradeCostR1, (std::vector<int>{2147483647, -2147483647 - 1, 100}));
    EXPECT_EQ(item->upgradeTime, (std::vector<int>{2147483647}));
    EXPECT_EQ(item->productionTime, (std::vector<int>{2147483647}));
}

TEST_F(QVItemTest, CostRecordsCarryTheirRequirements) {
    QVItem* item = itemFromRecord(R"({"id": 52, "category": "building", "costs": [
        {"r1": 1000, "time": 120, "re": [[14, 1, 2], "bad", [56, 1, 1]], "items": [[1, 2]]},
        "not a record", {"r2": 5}]})");
    // The text between the two records is skipped and leaves no gap, so costs[1] is the third
    // entry of the list.
    ASSERT_EQ(item->costs.size(), 2u);
    EXPECT_EQ(item->costs[0]->r1, 1000);
    EXPECT_EQ(item->costs[0]->time, 120);
    // The bad entry among the requirements is dropped in the same way, and the one after it is
    // kept.
    EXPECT_EQ(item->costs[0]->requirements, (std::vector<std::vector<int>>{{14, 1, 2}, {56, 1, 1}}));
    EXPECT_EQ(item->costs[0]->items, (std::vector<std::vector<int>>{{1, 2}}));
    EXPECT_EQ(item->costs[1]->r2, 5);
    EXPECT_TRUE(item->costs[1]->requirements.empty());
}

TEST_F(QVItemTest, MinesGetOneCostPerProductionTimeGatedByTheBaseCentre) {
    // There are three production times, so three costs are made, however short the price lists
    // are.
    QVItem* item = itemFromRecord(R"({"id": 50, "category": "mine",
        "productionTime": [30, 60, 90], "productionCostR1": [100, 300], "productionCostR2": [50]})");
    EXPECT_EQ(item->category, "building");
    ASSERT_EQ(item->costs.size(), 3u);
    // A list that ends early repeats its last price: [100, 300] is read as 100, 300, 300 and [50]
    // as 50 three times. The missing third list counts as 0.
    const int r1[] = {100, 300, 300};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(item->costs[i]->r1, r1[i]);
        EXPECT_EQ(item->costs[i]->r2, 50);
        EXPECT_EQ(item->costs[i]->r3, 0);
        EXPECT_EQ(item->costs[i]->time, 30 * (i + 1));
        // The last number of the requirement rises with the level, so the first cost asks for 1
        // and the third for 3.
        EXPECT_EQ(item->costs[i]->requirements, (std::vector<std::vector<int>>{{14, 1, i + 1}}));
    }
    // Another id keeps its category and gets no costs made for it.
    QVItem* other = itemFromRecord(R"({"id": 49, "category": "mine", "productionTime": [30]})");
    EXPECT_EQ(other->category, "mine");
    EXPECT_TRUE(other->costs.empty());
}

TEST_F(QVItemTest, ClearEmptiesTheConfigurationHalfOnly) {
    QVItem* item = itemFromLine("7$" + std::string(kPlainProperties) + "$" + stateFields({{6, "static"}}));
    QVData* record = QVJson::decode(R"({"id": 7, "quantity": [1, 2], "costs": [{"r1": 1}]})");
    QVConfigs::readDataToItem(item, record);
    QVConfigs::readDataToItem(item, record);   // reading again appends
    // Two readings of two quantities make four. A caller that reads a record again has to call
    // clear() first.
    EXPECT_EQ(item->quantity.size(), 4u);
    EXPECT_EQ(item->costs.size(), 2u);
    item->clear();
    EXPECT_TRUE(item->quantity.empty());
    EXPECT_TRUE(item->costs.empty());
    // States come from the display line and not from the record, so clear() must leave them alone.
    EXPECT_NE(item->getState("static"), nullptr);
    record->release();
}

TEST_F(QVItemTest, PropertiesFieldsByPosition) {
    // An "N" in the name field gives an empty name, not the letter.
    QVItem* item = itemFromLine("12$N,N,2,2,N,N,N,N,N,N,N,N,N,N,N,N,building$" + stateFields({{6, "static"}}));
    EXPECT_EQ(item->itemData.id, 12);
    EXPECT_EQ(item->itemData.sizeX, 2);
    EXPECT_EQ(item->itemData.sizeY, 2);
    EXPECT_EQ(item->itemData.name, "");
    EXPECT_EQ(item->itemData.category, "building");
    EXPECT_EQ(item->sizeX, 2);

    // Every position gets a value that shows where it lands. The order is not regular: radiusY and
    // shootY stand before radiusX and shootX.
    QVItem* full = itemFromLine("9$tank,RTSUnit,60,61,20,2,4,unit,1,2,8,3,99,31,30,5,unit$" + stateFields({{6, "static"}}));
    const QVItem::ITEM_DATA& d = full->itemData;
    EXPECT_EQ(d.name, "tank");
    EXPECT_EQ(d.cls, "RTSUnit");
    EXPECT_EQ(d.sizeY, 61);
    EXPECT_EQ(d.shootY, 20);
    EXPECT_EQ(d.row, 2);
    EXPECT_EQ(d.column, 4);
    EXPECT_EQ(d.type, "unit");
    EXPECT_EQ(d.moveRows, 1);
    EXPECT_EQ(d.idleRows, 2);
    EXPECT_EQ(d.loopLength, 8);
    EXPECT_EQ(d.fireRows, 3);
    EXPECT_EQ(d.radiusY, 31);
    EXPECT_EQ(d.radiusX, 30);
    EXPECT_EQ(d.shootX, 5);
    // The 99 in the line is not taken as the frame rate, which stays 0.
    EXPECT_EQ(d.fps, 0);
    EXPECT_EQ(full->displayName, "tank");
    EXPECT_EQ(full->fireRows, 3);
    EXPECT_EQ(full->loopLength, 8);
}

TEST_F(QVItemTest, FireKeyRowNeedsSeveralFireRows) {
    // Item ids the battle data does not define.
    const struct { const char* fireRows; int fireKeyRow; } cases[] = {{"N", 0}, {"1", 0}, {"2", 1}, {"3", 1}};
    for (const auto& c : cases) {
        QVItem* item = itemFromLine(std::string("77001$N,N,N,N,N,N,N,N,N,N,N,") + c.fireRows +
                                    ",N,N,N,N,unit$" + stateFields({{6, "static"}}));
        EXPECT_EQ(item->fireKeyRow, c.fireKeyRow) << c.fireRows;
    }
}

class QVItemBattleDefinitionTest : public testsupport::BattleDataTest {};

TEST_F(QVItemBattleDefinitionTest, SizeAndFireKeyRowFollowTheBattleDefinition) {
    // Three ids cover a structure, a unit with nothing but a radius, and a unit that is not
    // defined at all.
    RTSConfig::RTSCfgFile file;
    RTSConfig::RTSCfgUnit* structure = file.add_units();
    structure->set_id("77101");
    structure->set_radius(3);
    structure->set_attributes(RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE);
    structure->set_attackframeindex(4);
    // No attributes and no attack frame: absent means none, not the unmasked image of 0.
    RTSConfig::RTSCfgUnit* bare = file.add_units();
    bare->set_id("77102");
    bare->set_radius(3);
    // The definitions must be loaded before the items are made, because size and key row are
    // worked out in the constructor.
    loadDataFile(file);

    // The line has three fire rows, which alone would give key row 1, so the 4 of the first case
    // can only come from the definition.
    const std::string properties = "N,N,10,11,N,N,N,N,N,N,N,3,N,N,N,N,unit$" + stateFields({{6, "static"}});
    // A structure's radius is turned into a size at 40 for each unit, so 3 becomes 120. Without
    // the structure attribute the radius is the size.
    const struct { const char* id; int size; int fireKeyRow; } cases[] = {
        {"77101", 120, 4},
        {"77102", 3, 1},
        {"77103", 10, 1},   // no definition: the file's sizes
    };
    for (const auto& c : cases) {
        QVItem* item = itemFromLine(std::string(c.id) + "$" + properties);
        EXPECT_EQ(item->sizeX, c.size) << c.id;
        EXPECT_EQ(item->sizeY, c.id == std::string("77103") ? 11 : c.size) << c.id;
        // The values of the line are kept unchanged in itemData; only the item's own size follows
        // the definition.
        EXPECT_EQ(item->itemData.sizeX, 10) << c.id;
        EXPECT_EQ(item->fireKeyRow, c.fireKeyRow) << c.id;
    }
}

TEST_F(QVItemTest, StateFieldsFramesAndSubStates) {
    // Nearly every field has its own value, so two swapped positions show up. The 999 at positions
    // 13, 24 and 25 must not turn up in any checked number.
    const std::string fields = stateFields({{0, "units/a.png"}, {1, "64"}, {2, "30"}, {3, "62"}, {4, "50"},
        {5, "N"}, {6, "move"}, {7, "2"}, {8, "R"}, {9, "4"}, {10, "11"}, {11, "12"}, {12, "13"}, {13, "999"},
        {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"},
        {22, "22"}, {23, "23"}, {24, "999"}, {25, "999"}, {26, "26"}, {27, "27"}});
    // An exclamation mark parts the frames, commas part the fields of each.
    const std::string frames = "1,2,3,4,5,6,7,8,9,10!64,0,64,64,N,N,N,N,N,N";
    // Within a sub-state the frames follow an @ sign. The hash is not used for that, as it already
    // parts the state's own fields, frames and sub-states.
    const std::string sub1 = stateFields({{0, "top.png"}, {6, "top"}, {1, "32"}}) + "@8,0,8,0!8,0,8,8";
    const std::string sub2 = stateFields({{6, "plain"}});
    // The percent sign stands between two sub-states.
    QVItem* item = itemFromLine("5$" + std::string(kPlainProperties) + "$" + fields + "#" + frames + "#" + sub1 + "%" + sub2);

    const QVItem::STATE_DATA* s = item->getState("move");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->src, "images/units/a.png");
    EXPECT_EQ(s->name, "move");
    EXPECT_EQ(s->type, "");   // "N" is none
    EXPECT_EQ(s->init, "R");
    // The list follows the positions in the text, from 1 upwards without those that hold texts or
    // 999.
    const int numbers[] = {s->frameH, s->offsetX, s->frameW, s->offsetY, s->row, s->column, s->width, s->collideX,
                           s->x, s->collideHeight, s->height, s->collideY, s->y, s->collideWidth, s->shootY,
                           s->radiusY, s->radiusX, s->oX, s->oY, s->oFX, s->oFY};
    const int expected[] = {64, 30, 62, 50, 2, 4, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26, 27};
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i) EXPECT_EQ(numbers[i], expected[i]) << i;
    // No field gives a scale, so it starts at 1 and not at 0.
    EXPECT_EQ(s->scale, 1.0f);

    ASSERT_EQ(s->frames.size(), 2u);
    const QVItem::FRAME_DATA& f = s->frames[0];
    // A frame is written as width, y, height, x, and not in the usual x, y, width, height.
    EXPECT_EQ(f.width, 1);
    EXPECT_EQ(f.y, 2);
    EXPECT_EQ(f.height, 3);
    EXPECT_EQ(f.x, 4);
    EXPECT_EQ(f.oX, 5);
    EXPECT_EQ(f.oH, 6);
    EXPECT_EQ(f.oY, 7);
    EXPECT_EQ(f.oW, 8);
    EXPECT_EQ(f.oFX, 9);
    EXPECT_EQ(f.oFY, 10);
    EXPECT_EQ(s->frames[1].x, 64);
    // An "N" in a number field reads as 0.
    EXPECT_EQ(s->frames[1].oFX, 0);

    ASSERT_EQ(s->subStates.size(), 2u);
    EXPECT_EQ(s->subStates[0]->name, "top");
    EXPECT_EQ(s->subStates[0]->src, "images/top.png");
    EXPECT_EQ(s->subStates[0]->frames.size(), 2u);
    EXPECT_EQ(s->subStates[1]->name, "plain");
    EXPECT_TRUE(s->subStates[1]->frames.empty());
}

TEST_F(QVItemTest, SeveralStatesSpriteFramesAndEmptyFields) {
    // Empty fields between separators read as none; a state without frames has an empty
    // frames part; a repeated state name keeps the first.
    const std::string a = stateFields({{6, "static"}, {10, "5"}});
    const std::string b = stateFields({{6, "static"}, {10, "6"}});
    const std::string c = ",,,," + std::string(",,,,,,,,,,,,,,,,,,,,,,,");   // 28 empty fields
    // The type "spriteFrame" makes this entry a named picture in the frame cache instead of a
    // state of the item.
    const std::string frame = stateFields({{0, "effects/fx_splash.png"}, {1, "32"}, {3, "30"}, {5, "spriteFrame"},
        {6, "test_spark"}, {10, "28"}, {12, "64"}, {15, "30"}, {17, "1"}, {22, "2"}, {23, "3"}});
    QVItem* item = itemFromLine("6$" + std::string(kPlainProperties) + "$" + a + "#$" + b + "$" + c + "$" + frame);
    ASSERT_NE(item->getState("static"), nullptr);
    EXPECT_EQ(item->getState("static")->width, 5);
    ASSERT_NE(item->getState(""), nullptr);   // the unnamed state
    // The folder is put before the path even when the path is empty.
    EXPECT_EQ(item->getState("")->src, "images/");
    EXPECT_EQ(item->getState("test_spark"), nullptr);   // only a sprite frame
    // Four entries leave two states: the repeated name and the sprite frame add none.
    EXPECT_EQ(item->itemData.states.size(), 2u);

    platform::SpriteFrame* spark = platform::SpriteFrameCache::shared().getSpriteFrameByName("test_spark");
    ASSERT_NE(spark, nullptr);
    // Position comes from fields 12 and 17, width and height from 10 and 15.
    EXPECT_EQ(spark->getRect(), platform::Rect(64, 1, 28, 30));
    // Fields 22 and 23 are 2 and 3, and the vertical one changes its sign.
    EXPECT_EQ(spark->getOffset(), platform::Vec2(2, -3));
    // The original size is the full frame of fields 3 and 1, larger than the 28 by 30 cut out of
    // the picture.
    EXPECT_EQ(spark->getOriginalSize(), platform::Size(30, 32));
}

TEST_F(QVItemTest, LevelNamedStatesFindTheirKind) {
    std::string line = "8$" + std::string(kPlainProperties);
    for (const char* name : {"static", "base", "top", "icon", "damaged", "destroyed", "level_x"}) {
        line += "$" + stateFields({{6, name}});
    }
    QVItem* item = itemFromLine(line);
    // A level name is reduced to its kind and the number is ignored, with "state" leading to
    // "static". The pattern may stand inside a longer name, as in "xlevel_base_", and "level_x",
    // which fits no kind, is found under its own name.
    const struct { const char* asked; const char* found; } cases[] = {
        {"level_state_3", "static"}, {"level_base_3", "base"},       {"level_top_1", "top"},
        {"level_icon_12", "icon"},   {"level_damaged_2", "damaged"}, {"level_destroyed_5", "destroyed"},
        {"base", "base"},            {"level_x", "level_x"},         {"xlevel_base_", "base"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(item->getState(c.asked), nullptr) << c.asked;
        EXPECT_EQ(item->getState(c.asked)->name, c.found) << c.asked;
    }
    EXPECT_EQ(item->getState("dead"), nullptr);
}

TEST_F(QVItemTest, PlacementValuesOfAState) {
    // The expected offset is half the frame size minus the state's offset: 128 / 2 - 64 = 0 across
    // and 96 / 2 - 80 = -32 down.
    const std::string still = stateFields({{6, "still"}, {1, "96"}, {2, "64"}, {3, "128"}, {4, "80"}, {15, "90"}, {23, "4"}});
    // Fields 15 and 23 hold 10 and 40 as decoys. Once a state has frames, height and oY are taken
    // from the first frame, here 60 and 3.
    const std::string moving = stateFields({{6, "moving"}, {1, "64"}, {2, "32"}, {3, "64"}, {4, "52"}, {15, "10"}, {23, "40"}}) +
                               "#64,0,60,0,0,N,3,N,0,0!64,0,64,64,0,N,9,N,0,0";
    // The empty part between the two hashes is the missing list of frames.
    const std::string layered = stateFields({{6, "layered"}, {1, "50"}, {4, "20"}}) + "##" +
                                stateFields({{6, "tall"}, {1, "120"}, {4, "90"}}) + "%" + stateFields({{6, "low"}, {1, "10"}});
    QVItem* item = itemFromLine("4$" + std::string(kPlainProperties) + "$" + still + "$" + moving + "$" + layered);
    // Ground is offsetY + oY + height - frameH, so "still" gives 80 + 4 + 90 - 96 = 78. The head
    // bar is frameH - offsetY, 96 - 80 = 16, but for "layered" the 120 of its sub-state replaces
    // its own 50.
    const struct { const char* state; float offsetX, offsetY; int ground, headBar; } cases[] = {
        {"still", 0, -32, 80 + 4 + 90 - 96, 96 - 80},
        {"moving", 0, -20, 52 + 3 + 60 - 64, 64 - 52},       // the first frame's oY and height
        {"layered", 0, 5, 20 + 0 + 0 - 50, 120 - 20},         // sub-states with the state's own offsetY
    };
    for (const auto& c : cases) {
        const QVItem::STATE_DATA* s = item->getState(c.state);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(item->getOffset(s), platform::Vec2(c.offsetX, c.offsetY)) << c.state;
        EXPECT_EQ(item->getGroundOffset(s), c.ground) << c.state;
        EXPECT_EQ(item->getHeadBarOffset(s), c.headBar) << c.state;
    }
}

TEST_F(QVItemTest, DisplaysOfStillAndAnimatedStates) {
    platform::Director::shared().reset();
    // With no frames listed the picture is cut by the state's own fields: x 3, y 4, width 100 and
    // height 90.
    const std::string still = stateFields({{0, "buildings/b14.png"}, {6, "static"}, {1, "96"}, {2, "64"}, {3, "128"},
        {4, "80"}, {10, "100"}, {15, "90"}, {12, "3"}, {17, "4"}, {26, "5"}, {27, "6"}});
    // The first frame carries its offset in the last two fields. The other two frames stop after
    // four fields, and the missing ones are allowed.
    const std::string random = stateFields({{0, "effects/fx_coin.png"}, {6, "spin"}, {1, "32"}, {3, "32"}, {8, "R"}}) +
                               "#32,0,32,0,0,N,0,N,1,2!32,0,32,32!32,0,32,64";
    const std::string none = stateFields({{0, "effects/fx_coin.png"}, {6, "held"}, {1, "32"}, {3, "32"}, {8, "N"}}) +
                             "#32,0,32,0!32,0,32,32";
    // "NULL" is a word of its own in the file, unlike the "N" for none, and both must keep the
    // clip still.
    const std::string nullInit = stateFields({{0, "effects/fx_coin.png"}, {6, "nulled"}, {8, "NULL"}}) + "#32,0,32,0!32,0,32,32";
    const std::string missing = stateFields({{0, "effects/absent.png"}, {6, "missing"}});
    QVItem* item = itemFromLine("3$" + std::string(kPlainProperties) + "$" + still + "$" + random + "$" + none + "$" +
                                nullInit + "$" + missing);

    QVMovieClip* clip = item->getDisplay(item->getState("static"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getAnimFrameCount(), 1);
    EXPECT_FALSE(clip->isPlaying());
    platform::SpriteFrame* frame = clip->getCurrentSpriteFrame();
    EXPECT_EQ(frame->getRect(), platform::Rect(3, 4, 100, 90));
    EXPECT_EQ(frame->getOffset(), platform::Vec2(5, 6));
    EXPECT_EQ(frame->getOriginalSize(), platform::Size(100, 90));
    // The clip is moved by the same offset as in the placement test: 64 - 64 across and 48 - 80
    // down.
    EXPECT_EQ(clip->getPosition(), platform::Vec2(0, -32));

    QVMovieClip* spin = item->getDisplay(item->getState("spin"));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->getAnimFrameCount(), 3);
    EXPECT_TRUE(spin->isPlaying());
    // "R" lets the clip play and pause at random moments.
    EXPECT_TRUE(spin->isRandomPause());
    EXPECT_EQ(spin->getFPS(), 12);   // the file gives no rate
    EXPECT_EQ(spin->getCurrentSpriteFrame()->getOffset(), platform::Vec2(1, 2));
    EXPECT_EQ(spin->getCurrentSpriteFrame()->getOriginalSize(), platform::Size(32, 32));

    QVMovieClip* held = item->getDisplay(item->getState("held"));
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->isPlaying());
    EXPECT_EQ(held->getCurrentFrame(), 0);
    QVMovieClip* nulled = item->getDisplay(item->getState("nulled"));
    ASSERT_NE(nulled, nullptr);
    EXPECT_FALSE(nulled->isPlaying());

    // A picture that cannot be found gives no clip, so callers have to check the result.
    EXPECT_EQ(item->getDisplay(item->getState("missing")), nullptr);
    // The cast picks the version that takes a state, as getDisplay can also be asked by name.
    EXPECT_EQ(item->getDisplay(static_cast<const QVItem::STATE_DATA*>(nullptr)), nullptr);
}

TEST_F(QVItemTest, LayeredDisplaySkipsLayersWithoutPicture) {
    const std::string body = stateFields({{0, "buildings/b14.png"}, {6, "static"}, {10, "128"}, {15, "96"}});
    const std::string top = stateFields({{0, "buildings/b14_top.png"}, {6, "top"}, {10, "64"}, {15, "32"}});
    const std::string icon = stateFields({{0, "icon/b14_icon.png"}, {6, "icon"}});
    // The layer named "gap" has no picture and stands between two that have one, so a wrong count
    // of tags would show.
    QVItem* item = itemFromLine("14$" + std::string(kPlainProperties) + "$" + body + "##" + top + "%" +
                                stateFields({{0, "nothing.png"}, {6, "gap"}}) + "%" + top + "$" + icon);
    // A particle-only layer, as the server's "particles" records add them.
    QVData* record = QVJson::decode(R"({"id": 14, "category": "building", "particles": {"static": ["p_smoke"]}})");
    QVConfigs::readDataToItem(item, record);
    record->release();
    // Three layers come from the line and the fourth from the particles of the record.
    ASSERT_EQ(item->getState("static")->subStates.size(), 4u);

    platform::Node* node = item->getDisplay("level_state_2", false);
    ASSERT_NE(node, nullptr);
    // Tags count only the layers that are drawn: the body is 1 and the two tops are 2 and 3, with
    // no number lost to the gap. The drawing order is 99 more than the tag.
    const struct { int tag, z; } layers[] = {{1, 100}, {2, 101}, {3, 102}};
    ASSERT_EQ(node->getChildren().size(), 3u);
    for (const auto& l : layers) {
        platform::Node* child = node->getChildByTag(l.tag);
        ASSERT_NE(child, nullptr) << l.tag;
        EXPECT_EQ(child->getLocalZOrder(), l.z) << l.tag;
    }
    // The node is only a holder and has no size of its own, so layouts cannot rely on it.
    EXPECT_EQ(node->getContentSize(), platform::Size(0, 0));

    // With true the state's own picture comes back alone, without its layers.
    platform::Node* own = item->getDisplay("static", true);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->getChildren().empty());

    platform::Node* iconSprite = item->getDisplay("level_icon_3", false);
    ASSERT_NE(iconSprite, nullptr);
    // Icons hang from their top left corner.
    EXPECT_EQ(iconSprite->getAnchorPoint(), platform::Vec2(0, 1));
    EXPECT_EQ(iconSprite->getContentSize(), platform::Size(40, 40));
    EXPECT_EQ(item->getDisplay("dead", false), nullptr);
}

TEST_F(QVItemTest, ParticleStatesHaveNoPictureAndTechnologiesTheirIcon) {
    // The record alone creates the state "glow", which has particles and no picture path.
    QVItem* tech = itemFromRecord(R"({"id": 2101, "category": "technology", "particles": {"glow": ["p_glow"]}})");
    EXPECT_EQ(tech->getDisplay(tech->getState("glow")), nullptr);
    // No icon state was ever given here. A technology gets its icon all the same, while the unit
    // below gets none.
    platform::Node* icon = tech->getDisplay("icon", false);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), platform::Size(48, 48));
    EXPECT_EQ(icon->getAnchorPoint(), platform::Vec2(0, 1));
    QVItem* unit = itemFromRecord(R"({"id": 302, "category": "unit"})");
    EXPECT_EQ(unit->getDisplay("icon", false), nullptr);
}

TEST_F(QVItemTest, NamesComeFromTheTextTables) {
    const std::string folder = writablePath() + "assets/";
    std::filesystem::create_directories(folder + "config");
    // One row per text: kind, bundle, key and the English words. Only some names have a
    // description, so that the missing ones are tested too.
    platform::FileUtils::shared().writeStringToFile(
        "\"type\",\"bundle\",\"key\",\"en\"\n"
        "\"string\",\"units\",\"unit9_name\",\"Commander\"\n"
        "\"string\",\"units\",\"unit9_description\",\"Leads from the front\"\n"
        "\"string\",\"units\",\"unit5_name\",\"Gunner\"\n"
        "\"string\",\"units\",\"unit305_name\",\"Wrong key\"\n"
        "\"string\",\"units\",\"unit2101_name\",\"Armour plating\"\n"
        "\"string\",\"buildings\",\"building14_name\",\"Command centre\"\n"
        "\"string\",\"buildings\",\"building50_name\",\"Trap mine\"\n",
        folder + "config/language.txt");
    platform::FileUtils::shared().setSearchPaths({folder});
    // The purge makes the tables load again, now from the folder set above.
    Quarvel::QVLanguage::purge();
    Quarvel::QVLanguage::shared()->init();
    // Unit 305 must find "Gunner" under unit5, and the row "Wrong key" catches a lookup by its
    // full id. Technologies share the unit keys and mines the building keys. A category without a
    // table leaves both texts empty.
    const struct { const char* record; const char* name; const char* description; } cases[] = {
        {R"({"id": 9, "category": "unit", "group": 6})", "Commander", "Leads from the front"},
        {R"({"id": 305, "category": "unit", "group": 1})", "Gunner", ""},
        {R"({"id": 2101, "category": "technology"})", "Armour plating", ""},
        {R"({"id": 14, "category": "building"})", "Command centre", ""},
        {R"({"id": 50, "category": "mine"})", "Trap mine", ""},
        {R"({"id": 77, "category": "other"})", "", ""},
    };
    for (const auto& c : cases) {
        QVItem* item = itemFromRecord(c.record);
        EXPECT_EQ(item->name, c.name) << c.record;
        EXPECT_EQ(item->description, c.description) << c.record;
    }
    // The next user of the language must not be served from this test's table.
    Quarvel::QVLanguage::purge();
}

TEST_F(QVItemTest, BattleSpritesOfTheDisplayFile) {
    // The project's display file, with particle files of our own beside it.
    const std::string folder = writablePath() + "assets/";
    testsupport::writeParticleFile(folder, "particles/fx_smoke", -1, 1, "");
    // The temporary folder stands first, so its particle file is found before those of the
    // project.
    platform::FileUtils::shared().setSearchPaths({folder, QV_BUILD_ASSETS, QV_SOURCE_ASSETS});
    // Items may be left from an earlier loading, and readDataToItem would append to them.
    QVConfigs::purge();
    QVConfigs::shared()->loadImageData();
    QVItem* base = QVConfigs::shared()->getItem(14);
    ASSERT_NE(base, nullptr);
    // The second particle name has no file on purpose. "glow" is a state that the display file
    // does not have.
    QVData* record = QVJson::decode(
        R"({"id": 14, "particles": {"static": ["fx_smoke", "fx_missing"], "glow": ["fx_smoke"]}})");
    QVConfigs::readDataToItem(base, record);
    record->release();

    // The base centre: its body, the roof and the waving flag in one body; the smoke layer
    // of the file has neither picture nor particles; the server's particles join it.
    Quarvel::RTSSprite* sprite = base->getRTSSprite("level_state_3");
    ASSERT_NE(sprite, nullptr);
    platform::Node* body = sprite->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(sprite->getChildByTag(0), body);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    ASSERT_EQ(body->getChildrenCount(), 3u);
    const struct { int tag; int frames; } layers[] = {{1, 1}, {2, 1}, {3, 2}};
    ASSERT_EQ(sprite->getClips().size(), 3u);
    for (const auto& l : layers) {
        auto* clip = dynamic_cast<QVMovieClip*>(body->getChildByTag(l.tag));
        ASSERT_NE(clip, nullptr) << l.tag;
        // In a battle sprite the layers share the order 0, unlike the 100 and up of getDisplay.
        EXPECT_EQ(clip->getLocalZOrder(), 0) << l.tag;
        EXPECT_EQ(clip->getAnimFrameCount(), l.frames) << l.tag;
        // Clips are listed in the order of their tags, starting at index 0 for tag 1.
        EXPECT_EQ(sprite->getClips()[static_cast<size_t>(l.tag - 1)], clip) << l.tag;
    }
    EXPECT_TRUE(sprite->getClips()[2]->isPlaying()) << "the flag waves";
    EXPECT_EQ(sprite->getParticles().size(), 1u) << "a missing particle file adds nothing";

    Quarvel::RTSSprite* glow = base->getRTSSprite("glow");   // particles only
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getBody(), nullptr);
    // The particles are kept in a list of their own and are not children, so the sprite looks
    // empty although it has one.
    EXPECT_EQ(glow->getChildrenCount(), 0u);
    EXPECT_EQ(glow->getParticles().size(), 1u);

    Quarvel::RTSSprite* destroyed = base->getRTSSprite("level_destroyed_2");
    ASSERT_NE(destroyed, nullptr);
    EXPECT_EQ(destroyed->getClips().size(), 1u);
    // Particles belong to the state they were given for: those of "static" must not show on the
    // ruin.
    EXPECT_TRUE(destroyed->getParticles().empty());

    EXPECT_EQ(base->getRTSSprite("absent"), nullptr);
    // An ordinary unit of the same file has a single clip and no layers.
    EXPECT_EQ(QVConfigs::shared()->getItem(302)->getRTSSprite("static")->getClips().size(), 1u);

    // The shared configuration now holds a base centre with this test's particles, so it is
    // dropped.
    QVConfigs::purge();
}
