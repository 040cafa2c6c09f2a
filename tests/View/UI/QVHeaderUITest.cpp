/*
 * Drives the header and its resource bar through a test scene and checks the labels, positions,
 * visibility and animation they end up with. Most header tests set the mode and the world, user or
 * target data first, then call enter(), which puts the shared header into the scene and runs one
 * frame before anything is read. The header, world, user and mode manager are shared objects, so
 * values set on them reach the header without being passed in. The resource bar tests build their
 * own small row and need no header.
 */
#include "View/UI/QVHeaderUI.h"

#include <gtest/gtest.h>

#include "Foundation/QVStorage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "View/UI/QVResourceBar.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

using platform::Color3B;

class QVHeaderUITest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The images go under the writable path before any header is created. The bar image is 131
        // wide, the full width that the fill check in the effects test counts from.
        const std::string assets = writablePath() + "assets/";
        std::filesystem::create_directories(assets + "images/icon");
        testsupport::writePng(assets, "images/icon/v2_jindutiao.png", 131, 17);
        testsupport::writePng(assets, "images/icon/v2_jindutiao_bg.png", 135, 21);
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);
    }
    void TearDown() override {
        // Purging drops the shared header while the scene fixture still exists, so the next test
        // does not inherit its state.
        QVHeaderUI::purge();
        UITest::TearDown();
    }
    QVHeaderUI* enter(bool uranium) {
        QVHeaderUI* header = QVHeaderUI::shared();
        // The flag is set before the header joins the scene, because the row positions depend on
        // it.
        header->setThirdResource(uranium);
        scene_->addChild(header);
        frame();
        return header;
    }
    // Both lookups go through the shared header, so they read whichever instance is current, even
    // after a purge and a new enter().
    static std::string text(const char* name) { return testsupport::labelText(QVHeaderUI::shared()->member(name)); }
    static float x(const char* name) { return QVHeaderUI::shared()->member(name)->getPositionX(); }
};

TEST_F(QVHeaderUITest, RowsMakeRoomForUraniumOnlyWhenItShows) {
    QVGameWorld::shared()->setResurce(0, 1200);
    QVGameWorld::shared()->setResurce(1, 800);
    QVGameWorld::shared()->setResurce(2, 300);
    const struct {
        bool uranium;
        float ele, res1, res2;
        const char* third;
    } cases[] = {{true, 290, 350, 515, "300"}, {false, 465, 515, 680, ""}};
    for (const auto& c : cases) {
        // Each case needs a new header, or the second would start with "300" left in the third
        // label.
        QVHeaderUI::purge();
        QVHeaderUI* header = enter(c.uranium);
        EXPECT_EQ(x("pNodeEle"), c.ele);
        EXPECT_EQ(x("pNodeRes1"), c.res1);
        EXPECT_EQ(x("pNodeRes2"), c.res2);
        EXPECT_EQ(text("pLblRes1"), "1,200");
        EXPECT_EQ(text("pLblRes2"), "800");
        EXPECT_EQ(text("pLblRes3"), c.third) << "row 3 is refreshed only with uranium";
        EXPECT_EQ(header->member("pNodeRes3")->isVisible(), c.uranium);
        EXPECT_FALSE(header->member("pLblMaxRes1")->isVisible());
        EXPECT_TRUE(header->member("pNodeModeBuild")->isVisible());
        EXPECT_FALSE(header->member("pNodeModeView")->isVisible());
    }
}

TEST_F(QVHeaderUITest, AVisitedBaseShowsHalfItsLootAndClosesUpEmptyLines) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
    // Labels show half the loot, rounded down: 5 gives 2 and 301 gives 150. The zero in r2 hides
    // the oil line.
    testsupport::setAttackTarget(R"({"id": 9, "n": "Ada", "l": 12, "bt": 1, "r1": 5, "r2": 0, "r3": 301})");
    QVHeaderUI* header = QVHeaderUI::shared();
    const float coinY = 0;   // the coin line's place in the layout
    enter(true);
    EXPECT_EQ(text("pLblViewCoin"), "2");
    EXPECT_FALSE(header->member("pLblViewOil")->isVisible());
    EXPECT_FALSE(header->member("pImgViewOil")->isVisible());
    EXPECT_EQ(text("pLblViewUranium"), "150");
    EXPECT_EQ(header->member("pLblViewUranium")->getPositionY(), coinY - 40) << "uranium takes the oil line's place";
    EXPECT_FALSE(header->member("pImgViewHonor")->isVisible());
    EXPECT_TRUE(header->member("grpResources")->isVisible());
    EXPECT_FALSE(header->member("pNodeEle")->isVisible());
    EXPECT_FALSE(header->member("pNodeMoney")->isVisible());
    EXPECT_FALSE(header->member("pImgMoneyAdd")->isVisible());
    // The remaining loot is the full amount, not the halved figure on the label; index 2 matches
    // r3.
    EXPECT_EQ(header->getRemainingLoot(2), 301);
}

TEST_F(QVHeaderUITest, AFortShowsItsNameAndLevelInTheVisitorBox) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    testsupport::setAttackTarget(R"({"id": 31, "l": 8, "bt": 2})");
    QVHeaderUI* header = enter(false);
    EXPECT_EQ(text("pLblViewLevel"), "8");
    EXPECT_TRUE(header->member("pLblViewLevel")->isVisible());
    EXPECT_TRUE(header->member("pViewUserBar")->isVisible());
    EXPECT_FALSE(header->member("pNodeUser")->isVisible());
    EXPECT_TRUE(header->member("pNodeModeView")->isVisible());
    EXPECT_FALSE(header->member("pNodeModeBuild")->isVisible());
}

TEST_F(QVHeaderUITest, TheCreditsBoxShowsWhatThePlayerCanSpendInEveryMode) {
    QVLoginUser::shared()->setCredits(40, 25);
    for (int mode : {GAME_MODE_BUILD, GAME_MODE_VIEW}) {
        QVModeManager::shared()->setCurrentModeName(mode);
        // The mode is set before the purge, so each header is built under the mode being tested.
        // The expected 65 is the sum of both credit amounts, 40 + 25.
        QVHeaderUI::purge();
        enter(false);
        EXPECT_EQ(text("pLblMoney"), "65") << "mode " << mode;
    }
}

TEST_F(QVHeaderUITest, ResourceEffectsCountPulseAndFillOnlyAtHomeForTheThreeResources) {
    QVHeaderUI* header = enter(true);
    QVGameWorld::shared()->setCapacity(0, 1000);
    platform::Node* label = header->member("pLblRes1");
    platform::Node* icon = header->member("pImgRes1");

    header->addResEffect(500, 100, 6);   // credits
    // No running action means the call was ignored. Type 6 is refused at home, and type 0 is
    // refused while visiting.
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
    header->addResEffect(500, 100, 0);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);

    // The maximum gives the fill its scale: 500 of 1000 is half, so the width ends at 65.5.
    header->getResourceBar(0)->setMaxValue(1000);
    header->addResEffect(500, 100, 0);
    frames(9);   // the first frame starts the pulse, eight more make 0.2 s
    EXPECT_NEAR(icon->getScale(), 1.2f, 0.01f);
    // The bar holds its new value while the icon is still pulsing; the label is read only after
    // the count has had time to finish.
    EXPECT_EQ(header->getResourceBar(0)->getCurrentValue(), 500);
    frames(80);   // 2 s in all
    EXPECT_EQ(text("pLblRes1"), "500");
    EXPECT_NEAR(icon->getScale(), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(header->getResourceBar(0)->getFill()->getPreferredSize().width, 131 * 0.5f);
}

TEST_F(QVHeaderUITest, PowerColoursFollowTheRatio) {
    const struct {
        double ratio;
        Color3B colour;
    } cases[] = {{1, Color3B(0, 192, 62)}, {0.99, Color3B(255, 183, 45)}, {0.5, Color3B(255, 183, 45)},
                 {0.49, Color3B(179, 2, 0)}};
    for (const auto& c : cases) EXPECT_EQ(QVHeaderUI::powerColor(c.ratio), c.colour) << c.ratio;
    QVHeaderUI* header = enter(false);
    QVGameWorld::shared()->setPowerRatio(0.3);
    // The ratio changes after the header has entered, so a tick is run before the colour is read.
    header->tick(1);
    EXPECT_EQ(header->member("pImgMypower")->getColor(), Color3B(179, 2, 0));
}

TEST_F(QVHeaderUITest, PendingTipsShowOnceAndAreEmptied) {
    // The storage keys end in the user id, so the id must be 7 for these two entries to be found.
    QVLoginUser::shared()->setUserId(7);
    QVStorage::shared()->setValue("tipscontent_7", "Barracks upgraded");
    QVStorage::shared()->setValue("techcontent_7", "Tank researched");
    QVHeaderUI* header = enter(false);
    header->showBuildTips();
    // The second call must add nothing, since the first has emptied both entries; the count
    // therefore stays at two.
    header->showBuildTips();
    const auto& tips = QVUIManager::shared()->getShownTips();
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0], std::make_pair(std::string("Barracks upgraded"), 1000));
    EXPECT_EQ(tips[1], std::make_pair(std::string("Tank researched"), 1000));
    EXPECT_EQ(QVStorage::shared()->getValue("tipscontent_7"), "");
    EXPECT_EQ(QVStorage::shared()->getValue("techcontent_7"), "");
}

// A separate fixture gives the bar tests the plain scene, without the header's images, mode or
// purge.
class QVResourceBarTest : public testsupport::UITest {};

TEST_F(QVResourceBarTest, EmptyMaximumHidesTheFillAndOverflowFillsIt) {
    const std::string assets = writablePath() + "assets/";
    testsupport::writePng(assets, "fill.png", 131, 17);
    platform::Scale9Sprite* fill = platform::Scale9Sprite::create("fill.png", platform::Rect(0, 0, 131, 17));
    QVResourceBar* bar = QVResourceBar::create();
    bar->setMaxSize(131, 17);
    bar->setFill(fill);
    platform::Node* row = platform::Node::create();
    // The fill is a sibling of the bar, not its child; the bar resizes it through the pointer
    // given to setFill.
    row->addChild(fill);
    row->addChild(bar);
    scene_->addChild(row);
    bar->setMaxValue(0);
    bar->setCurrentValue(0);
    // A maximum of zero has no usable ratio, so the expected result is a hidden fill of width 0,
    // reached here without running a frame.
    bar->updateProgress(true);
    EXPECT_FALSE(fill->isVisible());
    EXPECT_EQ(fill->getPreferredSize().width, 0);
    bar->setMaxValue(200);
    // 350 of 200 is capped at the full width of 131 instead of growing past it. From here on the
    // frames alone move the fill.
    bar->setCurrentValue(350);
    frames(44);   // the one-second growth
    EXPECT_TRUE(fill->isVisible());
    EXPECT_FLOAT_EQ(fill->getPreferredSize().width, 131);
    // Shrinking works the same way: 50 of 200 is a quarter, so the width settles at 32.75.
    bar->setCurrentValue(50);
    frames(44);
    EXPECT_FLOAT_EQ(fill->getPreferredSize().width, 131 * 0.25f);
}

} // namespace
} // namespace Quarvel
