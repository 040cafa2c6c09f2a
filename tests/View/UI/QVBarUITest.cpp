/*
 * Sets ratios, amounts and texts on a QVBarUI and reads back the sizes and labels of its parts.
 * The back layer follows the bar's scale, and the current and added parts are measured as shares
 * of that back layer, so the tests set the bar's scale before they fill it.
 */
#include "View/UI/QVBarUI.h"

#include <gtest/gtest.h>

#include "Platform/Draw/Label.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

class QVBarUITest : public testsupport::UITest {};

TEST_F(QVBarUITest, ANegativeRatioGivesAnEmptyBarOfFullHeight) {
    QVBarUI* bar = QVBarUI::create();
    ASSERT_NE(bar->getNodeBorder(), nullptr);
    EXPECT_FALSE(bar->getNodeBars()->isVisible()) << "disabled at construction";
    bar->setEnable(true);
    EXPECT_TRUE(bar->getNodeBorder()->isVisible());
    // A ratio below 0 is taken as 0. The width shrinks to nothing while the height stays 40, so a
    // later ratio of 1 gives the full 500 x 40 again.
    bar->setBarScale(-0.3f, 1);
    EXPECT_EQ(bar->getBarScale(), 0);
    EXPECT_EQ(bar->getNodeBorder()->getPreferredSize(), platform::Size(0, 40));
    bar->setBarScale(1, 1);
    EXPECT_EQ(bar->getNodeBorder()->getPreferredSize(), platform::Size(500, 40));
    EXPECT_FLOAT_EQ(bar->getBackLayer()->getScaleX(), 4.92f);
    EXPECT_FLOAT_EQ(bar->getBackLayer()->getScaleY(), 30.0f / 33);
}

TEST_F(QVBarUITest, PartsAreSharesOfTheBackKeptWithinIt) {
    QVBarUI* bar = QVBarUI::create();
    bar->setBarScale(1, 1);
    const float back = bar->getBackLayer()->getScaleX();
    // 150 of 100 is held at the full back layer, and 50 of 100 gives half of it. Below, -5 is held
    // at 0, since a negative scale would mirror the part.
    bar->setUpProgressBar(150, 50, 100, "ignored");
    EXPECT_FLOAT_EQ(bar->getCurrentLayer()->getScaleX(), back);
    EXPECT_FLOAT_EQ(bar->getAddedLayer()->getScaleX(), back * 0.5f);
    bar->setUpProgressBar(-5, 0, 100, "");
    EXPECT_FLOAT_EQ(bar->getCurrentLayer()->getScaleX(), 0);
}

TEST_F(QVBarUITest, TheAddedLabelShowsOnlyAGain) {
    QVBarUI* bar = QVBarUI::create();
    bar->setAdd(3, 3);
    EXPECT_FALSE(bar->getLblAdd()->isVisible());
    // The label shows the difference, 10 - 3 = 7, with its sign. Equal values, as above, hide it
    // rather than show "+0".
    bar->setAdd(3, 10);
    EXPECT_TRUE(bar->getLblAdd()->isVisible());
    EXPECT_EQ(bar->getLblAdd()->getString(), "+7");
    bar->setAdd(std::string("max"));
    EXPECT_EQ(bar->getLblAdd()->getString(), "max");
    const platform::Vec2 before = bar->getLblDesc()->getPosition();
    // The values are an offset from where the label stands, not a new position.
    bar->setLBlDescPos(5, -2);
    EXPECT_EQ(bar->getLblDesc()->getPosition(), before + platform::Vec2(5, -2));
}

} // namespace
} // namespace Quarvel
