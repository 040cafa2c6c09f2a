/*
 * Builds widgets through the factory, or directly for the level bar and the resize action, and
 * checks their sizes, texts and visible layers. The widget pictures are written before each test,
 * because several factory calls return null or leave out a part when a picture is absent. The
 * button test also needs a screen on the scene that registers the button, since clicks are
 * reported to that screen.
 */
#include "View/UI/v2/QVUIv2Factory.h"

#include <gtest/gtest.h>

#include "Foundation/QVGlobals.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "View/Core/QVUIElement.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/v2/QVAbstractButton.h"
#include "View/UI/v2/QVActionScale9GridResize.h"
#include "View/UI/v2/QVButtonFrameElement.h"
#include "View/UI/v2/QVCommonProgress.h"
#include "View/UI/v2/QVLabelElement.h"
#include "View/UI/v2/QVLevelProgress.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

using platform::Rect;
using platform::Size;

class QVUIv2FactoryTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        testsupport::writeWidgetPictures(writablePath() + "assets/");
    }
    static QVUIv2Factory* factory() { return QVUIv2Factory::shared(); }
};

// A screen that counts the clicks its registered nodes report.
class ClickScreen : public QVUIElement {
public:
    static ClickScreen* create() { return platform::createAutoreleased<ClickScreen>(); }
    // Counts without looking at the node, so a test should register only the button it is about.
    void onTouchClick(platform::Node*, platform::Touch*) override { ++clicks; }
    int clicks = 0;
};

TEST_F(QVUIv2FactoryTest, TextsUseTheHouseFontByStyleWithABlackOutline) {
    struct {
        int style;
        // Style 7 has no size of its own and falls back to the 16 points of style 0.
        float size;
    } const cases[] = {{0, 16}, {1, 20}, {2, 24}, {7, 16}};
    for (const auto& c : cases) {
        platform::Label* text = factory()->createText(c.style, "Hi");
        EXPECT_EQ(text->getSystemFontName(), "Helvetica-Bold");
        EXPECT_EQ(text->getSystemFontSize(), c.size) << c.style;
        EXPECT_EQ(text->getOutlineSize(), 2);
    }
    platform::Label* text = factory()->createText(0, "a");
    factory()->setText(text, "b");
    EXPECT_EQ(factory()->getText(text), "b");
    // A node that is not a label gives an empty text instead of failing.
    EXPECT_EQ(factory()->getText(platform::Node::create()), "");
}

TEST_F(QVUIv2FactoryTest, CommonProgressClampsAndWritesItsText) {
    QVCommonProgress* progress = factory()->createCommonProgress(
        0, 10, "v2_bar.png", Rect(5, 0, 10, 20), Size(200, 20), "v2_bar_bg.png", Rect(5, 5, 10, 10), Size(204, 24), 1, 1);
    ASSERT_NE(progress->getBar(), nullptr);
    EXPECT_EQ(progress->getContentSize(), Size(202, 22));
    // With one argument the value is a share of the full bar: 1.5 is cut to 1, and anything at or
    // below the empty end, such as -1, hides the bar.
    progress->setValue(1.5f);
    EXPECT_EQ(progress->getBar()->getPreferredSize(), Size(200, 20));
    EXPECT_TRUE(progress->getBar()->isVisible());
    progress->setValue(-1.0f);
    EXPECT_FALSE(progress->getBar()->isVisible());
    // A maximum of 0 is treated as 1, which avoids dividing by zero. The text therefore reads 5/1,
    // and the ratio of 5 is cut to a full bar.
    progress->setValue(5, 0, true);
    EXPECT_EQ(factory()->getText(progress->getText()), "5/1");
    EXPECT_EQ(progress->getBar()->getPreferredSize(), Size(200, 20));
    progress->setValue(3, 12, true);
    EXPECT_EQ(factory()->getText(progress->getText()), "3/12");
    // 3 / 12 of 200 is 50; only the width changes.
    EXPECT_EQ(progress->getBar()->getPreferredSize(), Size(50, 20));
}

TEST_F(QVUIv2FactoryTest, LevelProgressFillsToItsMaximumAndHidesAtZero) {
    QVLevelProgress* progress = QVLevelProgress::create();
    progress->setMaximum(100);
    progress->setFullSize(Size(60, 11));
    // The maximum and the full size are set before the bar is made, and later values scale against
    // them.
    progress->initProgress("v2_bar.png", Rect(2, 0, 4, 11));
    progress->setValue(150);
    EXPECT_EQ(progress->getBar()->getPreferredSize(), Size(60, 11));
    EXPECT_TRUE(progress->getBar()->isVisible());
    progress->setValue(25);
    // 25 / 100 of 60 is 15.
    EXPECT_EQ(progress->getBar()->getPreferredSize(), Size(15, 11));
    progress->setValue(0);
    EXPECT_FALSE(progress->getBar()->isVisible());
}

TEST_F(QVUIv2FactoryTest, ItemBoxesTakeTheirBackgroundsDefaultSize) {
    // One zero side is enough to drop the requested size: the height of 50 is ignored too, and the
    // background's 75 x 75 is used.
    QVLabelElement* item = factory()->createItem("Tank", "icon_coin.png", Size(0, 50), 1, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(75, 75));
    ASSERT_NE(item->getIcon(), nullptr);
    EXPECT_EQ(item->getIcon()->getContentSize(), Size(65, 65));
    EXPECT_EQ(item->getTextContent(), "Tank");
    EXPECT_EQ(factory()->createItem("Tank", "icon_coin.png", Size(0, 50), 1, 3), nullptr);   // no such picture
    // A missing icon is tolerated, unlike a missing background: the item is still made, only
    // without an icon.
    QVLabelElement* bare = factory()->createItem("Tank", "missing.png", Size(80, 80), 1, 2);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getIcon(), nullptr);
}

TEST_F(QVUIv2FactoryTest, UnionFlagsNeedAFlagIdAndItsPicture) {
    // Id 0 means no flag, and 40 has no picture; both give null, so callers must check the result.
    EXPECT_EQ(factory()->creatUnionFlag(0, "Wolves"), nullptr);
    EXPECT_EQ(factory()->creatUnionFlag(40, "Wolves"), nullptr);
    QVLabelElement* flag = factory()->creatUnionFlag(3, "Wolves");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getTextContent(), "Wolves");
    EXPECT_EQ(flag->getIcon()->getContentSize(), Size(48, 48));
    // The update changes the element in place, so the caller keeps its pointer.
    factory()->updateUnionFlag(flag, 3, "Bears");
    EXPECT_EQ(flag->getTextContent(), "Bears");
}

TEST_F(QVUIv2FactoryTest, ButtonsShowTheirOwnPressedAndDisabledLooks) {
    QVAbstractButton* button = factory()->createBuleButton("Go", Size(200, 80));
    ClickScreen* screen = ClickScreen::create();
    scene_->addChild(screen);   // the HUD layer shows only over the game scene
    button->setPosition(300, 300);
    screen->addChild(button);
    // Being a child is not enough for the click count: the screen hears of the button through this
    // registration.
    screen->addTouchEventListener(button);
    frame();
    QVButtonFrameElement* look = button->getFrame();
    // The label keeps 5-point margins inside the requested size.
    EXPECT_EQ(button->getContentSize(), Size(190, 70));
    EXPECT_EQ(button->getBackgroundNormal()->getPreferredSize(), Size(190, 70));
    EXPECT_EQ(button->getBackgroundDisabled()->getPreferredSize(), Size(190, 70));
    EXPECT_TRUE(look->layerNormal()->isVisible());

    touchDown(centreOf(button));
    // The pressed look is checked after ten frames, with the finger still down.
    frames(10);
    EXPECT_TRUE(look->layerHighlight()->isVisible());
    EXPECT_FALSE(look->layerNormal()->isVisible());
    // Pressing swaps the layer and does not zoom the button.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    touchUp(centreOf(button));
    EXPECT_TRUE(look->layerNormal()->isVisible());
    EXPECT_EQ(screen->clicks, 1);

    button->setButtonEnabled(false);
    EXPECT_TRUE(look->layerDisable()->isVisible());
    EXPECT_FALSE(look->layerNormal()->isVisible());
    tap(centreOf(button));
    EXPECT_TRUE(look->layerDisable()->isVisible());
    // The tap on the disabled button still reaches the screen, taking the count from 1 to 2.
    // Disabling changes the look, so a screen that must not act has to check the state itself.
    EXPECT_EQ(screen->clicks, 2);
}

TEST_F(QVUIv2FactoryTest, ResourceLabelsSitInTheirSmallFrame) {
    // Metal: a 50 x 50 icon and a 110-wide text of one 16-point line, in a frame that
    // starts 20 points in, with a padding of -8 and a spacing of 5.
    QVLabelElement* metal = factory()->createResourceLabel("1,200", 0, 0, 0);
    ASSERT_NE(metal->getBackground(), nullptr);
    // Width: 20 + 50 + 5 + 110 - 2 * 8 = 169. Height: the 50 of the icon less 2 * 8 is 34. The
    // icon starts at 20 - 8 = 12.
    EXPECT_EQ(metal->getContentSize(), Size(169, 34));
    EXPECT_EQ(metal->getIcon()->getPositionX(), 12);
    EXPECT_EQ(metal->getTextContent(), "1,200");
    // Any other label style: no frame, the icon at half size times the UI scale.
    QVLabelElement* plain = factory()->createResourceLabel("7", 0, 1, 2);
    EXPECT_EQ(plain->getBackground(), nullptr);
    EXPECT_FLOAT_EQ(plain->getIcon()->getScale(), 0.5f * QVGlobals::shared()->getUIScale());
    EXPECT_EQ(dynamic_cast<platform::Label*>(plain->getText())->getHorizontalAlignment(),
              platform::TextHAlignment::RIGHT);
}

TEST_F(QVUIv2FactoryTest, NumberBoxesAndIconButtons) {
    QVLabelElement* box = factory()->createNumUI("v2_bar_bg.png", Size(80, 40), Rect(1, 2, 3, 4), 1);
    EXPECT_EQ(box->getContentSize(), Size(80, 40));
    EXPECT_EQ(box->getBackground()->getPreferredSize(), Size(80, 40));
    EXPECT_EQ(box->getTextContent(), "");

    QVAbstractButton* buy = factory()->createButton("Buy", "icon_coin.png", "250", 0, Size(0, 0));
    ASSERT_NE(buy->getBackgroundDisabled(), nullptr);
    // The price is nested: the icon slot of the button's item holds another label element, which
    // carries the coin and the 250. The cast gives null if a plain picture sits there.
    auto* part = dynamic_cast<QVLabelElement*>(buy->getItemElement()->getIcon());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getTextContent(), "250");
    EXPECT_EQ(part->getIcon()->getContentSize(), Size(30, 30));   // the coin fitted to 30 x 30
}

TEST_F(QVUIv2FactoryTest, Scale9ResizeGrowsHalfwayAndBack) {
    platform::Scale9Sprite* bar = factory()->getScale9Sprite("v2_bar.png", Rect(2, 2, 4, 4));
    QVUILayers::shared()->uiLayer()->addChild(bar);
    auto* grow = QVActionScale9GridResize::create(1.0f, Size(100, 20), Size(200, 40));
    // Reversed, the action runs from 200 x 40 down to 100 x 20, so a quarter of the way gives 200
    // - 25 = 175 and 40 - 5 = 35.
    bar->runAction(grow->reverse());
    // A frame of no length starts the action, so that the frames after it count in full.
    frame(0);
    frames(10);   // a quarter of the way back
    EXPECT_EQ(bar->getPreferredSize(), Size(175, 35));
    // The unfinished reverse action would otherwise go on resizing the same sprite beside the new
    // one.
    bar->stopAllActions();
    bar->runAction(QVActionScale9GridResize::create(1.0f, Size(100, 20), Size(200, 40)));
    frame(0);
    // Twenty frames are half of the one-second run: 150 x 30 lies midway between the two sizes.
    frames(20);
    EXPECT_EQ(bar->getPreferredSize(), Size(150, 30));
}

} // namespace
} // namespace Quarvel
