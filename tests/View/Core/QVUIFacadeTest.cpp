#include "View/Core/QVUIFacade.h"

#include <gtest/gtest.h>

#include "Foundation/QVCommUtil.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using platform::ControlButton;
using platform::Label;
using platform::Size;

namespace {

class QVUIFacadeTest : public testsupport::PlatformTest {};

struct FitCase {
    const char* title;
    float fontSize;
    Size preferred;
    float finalSize;
    const char* label;
};

// Label metric: 0.5 x size per character, 1.2 x size per line.
TEST_F(QVUIFacadeTest, ButtonTitlesFitTheirShareOfThePreferredSize) {
    const FitCase cases[] = {
        // "ABCD" at 30 is 60 x 36.
        {"ABCD", 30, Size(48, 1000), 23, "ratio 0.8 scales to 24, then one less"},
        {"ABCD", 30, Size(24, 1000), 25, "ratio 0.4 keeps 30, capped at 25"},
        {"ABCD", 30, Size(1000, 1000), 25, "a large button still caps at 25"},
        {"AB", 10, Size(4, 1000), 12, "small sizes end at 12"},
        {"ABCD", 20, Size(1000, 24), 19, "the height decides: ratio 1 keeps 20, one less"},
        {"", 20, Size(100, 100), 19, "an empty title has no extent: one less"},
    };
    for (const FitCase& c : cases) {
        ControlButton* button = ControlButton::create("x", "Helvetica", c.fontSize);
        button->setPreferredSize(c.preferred);
        QVUIFacade::setButtonTitle(button, c.title, 1.0f, 1.0f, false);
        auto* title = dynamic_cast<Label*>(button->getTitleLabelForState(ControlButton::NORMAL));
        ASSERT_NE(title, nullptr) << c.label;
        EXPECT_FLOAT_EQ(title->getSystemFontSize(), c.finalSize) << c.label;
        EXPECT_EQ(title->getOutlineSize(), 1) << c.label;
        EXPECT_EQ(button->getTitleForState(ControlButton::NORMAL), c.title) << c.label;
        EXPECT_EQ(button->getTitleForState(ControlButton::HIGH_LIGHTED), c.title) << c.label;
        EXPECT_EQ(button->getTitleForState(ControlButton::DISABLED), c.title) << c.label;
    }
}

TEST_F(QVUIFacadeTest, CommonUtilityUsesNinetyAndSeventyFivePercent) {
    // "ABCD" at 30 is 60 x 36; 90 % of 80 is 72 and 75 % of 40 is 30: ratio 30 / 36.
    ControlButton* button = ControlButton::create("x", "Helvetica", 30);
    button->setPreferredSize(Size(80, 40));
    QVCommUtil::setButtonTitle(button, "ABCD");
    auto* title = dynamic_cast<Label*>(button->getTitleLabelForState(ControlButton::NORMAL));
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getSystemFontSize(), 24);   // trunc(30 x 0.8333) = 25, less one
}

TEST_F(QVUIFacadeTest, ButtonWithoutPreferredSizeKeepsItsTitle) {
    ControlButton* button = ControlButton::create("old", "Helvetica", 30);
    QVUIFacade::setButtonTitle(button, "new", 0.9f, 0.75f, false);
    EXPECT_EQ(button->getTitleForState(ControlButton::NORMAL), "old");
    QVUIFacade::setButtonTitle(nullptr, "new", 0.9f, 0.75f, false);   // ignored
}

} // namespace
