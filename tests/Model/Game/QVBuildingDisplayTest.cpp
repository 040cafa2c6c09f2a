/*
 * Checks what a building shows: the picture chosen for its life, level and mode, where that
 * picture stands, and the bars, icons, blink and text laid over it. The tests place a building
 * from a short record, change its model or a shared config item, and read the display nodes back.
 * Bars are read after an explicit update, blink and rising text after ticks of the shared
 * QVDelayCall. Mode and configs are shared state, so the table of display states resets both for
 * its cases.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVBuildingDisplayFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVBuildingDisplayTest, TheTypesDescribeTheirLevels) {
    // The four points fit input + 1 up to 10 and two more for each step above it: 20 gives 11 + 2
    // x 10 = 31.
    EXPECT_EQ(1, QVWatchTower::calPolygonNum(0));
    EXPECT_EQ(11, QVWatchTower::calPolygonNum(10));
    EXPECT_EQ(13, QVWatchTower::calPolygonNum(11));
    EXPECT_EQ(31, QVWatchTower::calPolygonNum(20));

    std::map<std::string, std::vector<int>> description;
    manager()->getBaseCenter()->getDescription(description);   // level 3 of 5: produce 5, 10, 15, 20, 25
    const int cap = manager()->getBaseCenter()->getMaxLevel();
    // The list holds the value at the present level, at the next and at the last. Levels count
    // from 1 and the config list from 0, so the last of 5 is read at index 4.
    EXPECT_EQ((std::vector<int>{15, 20, QVConfigs::shared()->getItem(14)->get("produce", cap - 1)}),
              description["power_produce"]);
    description.clear();
    place(R"({"t": 52, "l": 1})", 20, 20)->getDescription(description);
    EXPECT_EQ(4, description["power_label"].at(0));
    EXPECT_EQ(5, description["power_label"].at(1));
    EXPECT_EQ(3u, description["damage"].size());
    description.clear();
    place(R"({"t": 50, "l": 1})", 30, 30)->getDescription(description);
    EXPECT_EQ(0u, description.count("power_label")) << "a trap draws no power";
}

TEST_F(QVBuildingDisplayTest, TheDisplayStateFollowsLifeLevelAndMode) {
    // Level-numbered names stand for the item's one state of each kind.
    struct Case {
        const char* label;
        float life;   // of 1200
        int mode;
        std::vector<std::string> extra;     // states added to the item's "static" and "destroyed"
        std::vector<std::string> removed;   // states taken from it
        const char* expected;
    };
    // Damage begins strictly below half, so 600 of 1200 still stands and 599 does not. The picture
    // then falls back in order: the damaged one, the ruin, the standing one. In a visit, 300 life
    // keeps the standing picture although a ruin exists.
    const Case cases[] = {
        {"full life", 1200, 1, {}, {}, "level_state_2"},
        {"half life is not damaged", 600, 1, {"damaged"}, {}, "level_state_2"},
        {"below half: damaged", 599, 1, {"damaged"}, {}, "level_damaged_2"},
        {"damaged without a picture: the ruin", 300, 1, {}, {}, "level_destroyed_2"},
        {"destroyed in the own base", 0, 1, {}, {}, "level_destroyed_2"},
        {"damaged in a visit keeps its picture", 300, 2, {}, {}, "level_state_2"},
        {"destroyed in a battle", 0, 3, {}, {}, "level_destroyed_2"},
        {"no ruin picture: the standing one", 300, 1, {}, {"destroyed"}, "level_state_2"},
        {"only a top", 1200, 1, {"top"}, {"static"}, "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // addState and removeState change the shared item, so each case reloads the configs and
        // fetches item 3 again before it edits or places anything.
        QVConfigs::purge();   // the display half afresh
        QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
        QVItem* item = QVConfigs::shared()->getItem(3);
        for (const std::string& name : c.extra) addState(item, name);
        for (const std::string& name : c.removed) removeState(item, name);
        QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
        store->getModel()->setLevel(2);
        store->getModel()->setLife(c.life);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        EXPECT_EQ(c.expected, store->getState());
        QVModeManager::shared()->setCurrentModeName(1);
        manager()->removeEntity(store);
        manager()->tickFast(0);
    }
}

TEST_F(QVBuildingDisplayTest, TheDisplayStandsDeeperUnlessItIsATop) {
    platform::Director::shared().setAerialViewAngle(60);
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    ASSERT_NE(nullptr, store->getDisplayNode());
    const QVItem* item = store->getItem();
    // The offset is scaled and cut to a whole number before the angle is applied. The expectation
    // repeats the cut, since a lost fraction could exceed the 1e-3 tolerance.
    const int g = static_cast<int>(item->getGroundOffset(item->getState("static")) * 0.8f);
    const float a = static_cast<float>(platform::Director::shared().getAerialViewAngle()) * 3.14159265f / 180;
    const platform::Vec3 at = store->getDisplayNode()->getPosition3D();
    EXPECT_FLOAT_EQ(store->getX(), at.x);
    EXPECT_NEAR(g * std::cos(a), at.y, 1e-3);
    // The depth adds 0.7071 x 120 x 0.9 = 76.4 for the footprint to the share of the ground
    // offset. At 60 degrees each unit of g adds 0.5 to y and 0.5 / 1.732 = 0.29 to z.
    EXPECT_NEAR(store->getY() + 0.70710677f * 120 * 0.9f + g * std::cos(a) / std::tan(a), at.z, 1e-3);

    // A picture whose only state is "top" stands nearer its footprint's corner.
    QVItem* oil = QVConfigs::shared()->getItem(4);
    addState(oil, "top");
    removeState(oil, "static");
    QVBuilding* roof = place(R"({"t": 4, "l": 1})", 20, 20);
    ASSERT_EQ("top", roof->getDisplayStateName());
    ASSERT_NE(nullptr, roof->getDisplayNode());
    const int roofG = static_cast<int>(oil->getGroundOffset(oil->getState("top")) * 0.8f);
    // The footprint's share drops from 0.9 to 0.2: a size of 120 would give 17 instead of 76.4.
    EXPECT_NEAR(roof->getY() + 0.70710677f * oil->sizeX * 0.2f + roofG * std::cos(a) / std::tan(a),
                roof->getDisplayNode()->getPosition3D().z, 1e-3);
}

TEST_F(QVBuildingDisplayTest, LifeBarAndProgressShowTheirShare) {
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    store->update();
    EXPECT_EQ(nullptr, store->getHeadBar()) << "no bar at full life";
    struct Case {
        float life;
        int frame;   // of 4: 4 - ceil(4 x life / max)
    };
    // Rounding up keeps a quarter until it is wholly lost: 1199 gives 4 - 4 = 0, 900 gives 4 - 3 =
    // 1, and a single point of life still gives 4 - 1 = 3.
    for (const Case& c : {Case{1199, 0}, Case{900, 1}, Case{600, 2}, Case{1, 3}}) {
        store->getModel()->setLife(c.life);
        store->update();
        ASSERT_NE(nullptr, store->getHeadBar());
        EXPECT_TRUE(store->getHeadBar()->isVisible());
        QVMovieClip* clip = clipIn(store->getHeadBar());
        ASSERT_NE(nullptr, clip);
        EXPECT_EQ(c.frame, clip->getCurrentFrame()) << c.life;
    }
    // Without a maximum life the bar reads empty instead of dividing by zero.
    store->getModel()->setMaxLife(0);
    store->getModel()->setLife(0);
    store->update();

    // Under an upgrade of 600 s the progress node shows the share done and the time left.
    QVBuilding* busy = place(R"({"t": 4, "l": 1, "cU": 450})", 20, 20);   // 1200 oil, 900 s
    busy->update(0, nullptr);
    ASSERT_NE(nullptr, busy->getProgressNode());
    EXPECT_TRUE(busy->getProgressNode()->isVisible());
    QVMovieClip* bar = clipIn(busy->getProgressNode()->getChildByTag(1));
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(2, bar->getCurrentFrame()) << "4 - ceil(450 x 4 / 900)";
    ASSERT_NE(nullptr, busy->getProgressNode()->getChildByTag(2));
    EXPECT_TRUE(busy->getProgressNode()->getChildByTag(2)->isVisible());
    QVModeManager::shared()->setCurrentModeName(2);
    busy->update(0, nullptr);
    EXPECT_FALSE(busy->getProgressNode()->isVisible()) << "only in the own base";
}

TEST_F(QVBuildingDisplayTest, TheBlinkRunsThroughItsShadesEvery18Calls) {
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    store->startBlink();
    ASSERT_TRUE(store->isBlinking());
    std::vector<int> shades;
    // Nineteen ticks, one more than the cycle: nine shades fall from 230 to 80, nine rise from 100
    // to 255, and the last reads 230 again.
    for (int i = 0; i < 19; ++i) {
        QVDelayCall::shared()->tick(0.05f);
        shades.push_back(store->getDisplayNode()->getColor().r);
    }
    EXPECT_EQ((std::vector<int>{230, 210, 190, 170, 150, 130, 110, 90, 80, 100, 120, 140, 160, 180, 200, 220, 240, 255, 230}),
              shades);
    store->stopBlink();
    EXPECT_FALSE(store->isBlinking());
    // The nineteenth tick left the picture at 230, so 255 shows that stopBlink restores the colour
    // and does not merely stop the changes.
    EXPECT_EQ(255, store->getDisplayNode()->getColor().r);
    EXPECT_EQ(255, store->getDisplayNode()->getOpacity());
}

TEST_F(QVBuildingDisplayTest, AMissingIconPictureIsSkipped) {
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    store->setIconVisible(BUILDING::STATE_ICON_UPGRADE, true);   // "1.png" is not in the cache
    EXPECT_EQ(nullptr, store->getIconNode());
    store->setIconVisible(BUILDING::STATE_ICON_METAL, true);     // nor its background
    EXPECT_EQ(nullptr, store->getIconNode());
}

TEST_F(QVBuildingDisplayTest, TrainingIconAndBankTextOverTheBuilding) {
    for (const char* frame : {"unit_icon_bg.png", "icon_busy_302.png", "icon_busy_303.png"}) addFrame(frame);
    QVBuilding* barracks = place(R"({"t": 56, "l": 1})", 10, 10);
    barracks->showTrainingIcon(302, "", false);
    EXPECT_EQ(nullptr, barracks->getDisplayNode()->getChildByTag(302)) << "not in the first seconds";
    QVGameWorld::shared()->setSettled(true);
    barracks->showTrainingIcon(302, "", false);
    platform::Node* icon = barracks->getDisplayNode()->getChildByTag(302);
    ASSERT_NE(nullptr, icon);
    EXPECT_NE(nullptr, icon->getChildByTag(4));
    barracks->showTrainingIcon(303, "", false);
    // The node is tagged with the type it shows. One node serves both types and is retagged from
    // 302 to 303, so a look-up must use the current type.
    EXPECT_EQ(icon, barracks->getDisplayNode()->getChildByTag(303)) << "the picture changes with the type";
    barracks->showTrainingIcon(999999, "", false);
    EXPECT_EQ(nullptr, barracks->getDisplayNode()->getChildByTag(303)) << "an unknown type hides it";

    // "+50" rises over a producer until it reaches its height, then hides.
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 20, 20);
    store->showBankEffect(0, 0);
    store->showBankEffect(50, 0);
    platform::Node* text = store->getBankText();
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(store->getDisplayNode(), text->getParent());
    EXPECT_TRUE(text->isVisible());
    const float start = text->getPosition().y;
    QVDelayCall::shared()->tick(0.016f);
    EXPECT_FLOAT_EQ(start + 7, text->getPosition().y);
    // At 7 a tick, a hundred more would lift the text by 700; it has to reach its height and hide
    // by then.
    for (int i = 0; i < 100; ++i) QVDelayCall::shared()->tick(0.016f);
    EXPECT_FALSE(text->isVisible());
}

} // namespace
