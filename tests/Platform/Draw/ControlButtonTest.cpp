/*
 * Checks how a button sizes itself and how it picks the title, colour, label and background for
 * its current state. The normal state serves as the fallback: a state that lacks its own value
 * shows the normal one. Tests set values per state, then switch with setEnabled or setHighlighted
 * and look at the label and sprites the button shows. Nodes come from create calls and are used
 * through raw pointers until the shared pool is drained.
 */
#include "Platform/Draw/ControlButton.h"

#include <gtest/gtest.h>

#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/Texture2D.h"

using namespace platform;

namespace {
// Draining after each test lets go of its autoreleased nodes, so the tests never release them by
// hand and none stays in the shared pool for the next test.
class ControlButtonTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
};
} // namespace

// Content size = per direction the larger of the base (preferred size, else the
// background's size) and the title's size plus margins (24 across, 12 up).
TEST_F(ControlButtonTest, ContentSizeComesFromThePreferredSizeAndTheTitle) {
    // The 80 x 30 background is chosen so that each direction has a different winner. The title
    // "Go" is 20 x 24 and the margins count on both sides, giving 20 + 48 = 68 by 24 + 24 = 48.
    // The background wins across (80) and the title wins up (48).
    Texture2D* texture = Texture2D::createWithSize(80, 30);
    struct Case {
        const char* label;
        // Twenty characters make 200, plus 24 on either side is 248, which beats the preferred
        // width of 190, while the height stays at the preferred 70.
        std::string title;   // "Helvetica" 20: 10 a character, 24 high
        Size preferred;
        bool background;
        Size expected;
    } cases[] = {
        {"preferred size holds a short title", "OK", Size(190, 70), false, Size(190, 70)},
        {"a long title widens the button", std::string(20, 'x'), Size(190, 70), false, Size(248, 70)},
        {"no preferred size: title and margins", "Go", Size::ZERO, false, Size(68, 48)},
        {"background size as the base", "Go", Size::ZERO, true, Size(80, 48)},
        {"preferred size over the background", "Go", Size(100, 50), true, Size(100, 50)},
    };
    for (const Case& c : cases) {
        ControlButton* button = ControlButton::create(Label::createWithSystemFont(c.title, "Helvetica", 20),
                                                      c.background ? Sprite::createWithTexture(texture) : nullptr);
        ASSERT_NE(button, nullptr) << c.label;
        // Size::ZERO stands for no preference, so the background or the title alone decides. The
        // size is read straight afterwards, so the setter must already have laid the button out.
        button->setPreferredSize(c.preferred);
        EXPECT_EQ(button->getPreferredSize(), c.preferred) << c.label;
        EXPECT_EQ(button->getContentSize(), c.expected) << c.label;
        // The title sits at the centre.
        EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(c.expected.width / 2, c.expected.height / 2)) << c.label;
    }
}

// Only NORMAL and DISABLED get values here; HIGH_LIGHTED is left unset to show that title and
// colour both fall back to the normal state.
TEST_F(ControlButtonTest, EachStateShowsItsOwnTitleOrTheNormalOne) {
    ControlButton* button = ControlButton::create("Attack", "Helvetica", 26);
    button->setTitleColorForState(Color3B(102, 255, 255), ControlButton::NORMAL);
    button->setTitleForState("Wait", ControlButton::DISABLED);
    button->setTitleColorForState(Color3B(105, 147, 146), ControlButton::DISABLED);

    EXPECT_EQ(button->getTitleForState(ControlButton::NORMAL), "Attack");
    EXPECT_EQ(button->getTitleForState(ControlButton::HIGH_LIGHTED), "Attack");   // falls back
    EXPECT_EQ(button->getTitleForState(ControlButton::DISABLED), "Wait");
    EXPECT_EQ(button->getTitleColorForState(ControlButton::HIGH_LIGHTED), Color3B(102, 255, 255));

    // The pointer is fetched once and read again after each state change. No state has a label of
    // its own, so the button must rewrite this one label rather than swap it.
    Label* label = dynamic_cast<Label*>(button->getTitleLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Attack");
    EXPECT_EQ(label->getColor(), Color3B(102, 255, 255));

    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ControlButton::DISABLED);
    EXPECT_EQ(label->getString(), "Wait");
    EXPECT_EQ(label->getColor(), Color3B(105, 147, 146));

    // The button is enabled again before it is highlighted, so the state moves on from DISABLED.
    // The label then returns to "Attack" because HIGH_LIGHTED has no title.
    button->setEnabled(true);
    button->setHighlighted(true);
    EXPECT_EQ(button->getState(), ControlButton::HIGH_LIGHTED);
    EXPECT_EQ(label->getString(), "Attack");
}

// Here the disabled state has its own nodes, so a state change must switch visibility between
// nodes instead of rewriting one label.
TEST_F(ControlButtonTest, OwnLabelsAndBackgroundsPerStateShowOnlyInTheirState) {
    Texture2D* texture = Texture2D::createWithSize(60, 20);
    Sprite* normalBackground = Sprite::createWithTexture(texture);
    Sprite* grayBackground = Sprite::createWithTexture(texture);
    ControlButton* button = ControlButton::create(Label::createWithSystemFont("Buy", "Helvetica", 20), normalBackground);
    button->setBackgroundSpriteForState(grayBackground, ControlButton::DISABLED);
    Label* disabledLabel = Label::createWithSystemFont("", "Helvetica", 20);
    // No title is set for DISABLED, so once that state is shown its label receives the normal
    // title, "Buy".
    button->setTitleLabelForState(disabledLabel, ControlButton::DISABLED);

    EXPECT_EQ(button->getBackgroundSpriteForState(ControlButton::HIGH_LIGHTED), normalBackground);
    EXPECT_TRUE(normalBackground->isVisible());
    EXPECT_FALSE(grayBackground->isVisible());
    EXPECT_FALSE(disabledLabel->isVisible());

    button->setEnabled(false);
    EXPECT_EQ(button->getBackgroundSprite(), grayBackground);
    EXPECT_EQ(button->getTitleLabel(), disabledLabel);
    EXPECT_EQ(disabledLabel->getString(), "Buy");
    EXPECT_TRUE(grayBackground->isVisible());
    EXPECT_FALSE(normalBackground->isVisible());

    // Font sizes act on the state's label; a state without one shares the normal label.
    button->setTitleTTFSizeForState(12, ControlButton::DISABLED);
    // HIGH_LIGHTED has no label of its own, so 18 lands on the normal label and the NORMAL query
    // reads it back. The disabled label keeps its 12.
    button->setTitleTTFSizeForState(18, ControlButton::HIGH_LIGHTED);
    EXPECT_EQ(button->getTitleTTFSizeForState(ControlButton::DISABLED), 12);
    EXPECT_EQ(button->getTitleTTFSizeForState(ControlButton::NORMAL), 18);
    button->setTitleTTFForState("Helvetica-Bold", ControlButton::NORMAL);
    EXPECT_EQ(button->getTitleTTFForState(ControlButton::HIGH_LIGHTED), "Helvetica-Bold");

    // A replaced node leaves the button.
    button->setTitleLabelForState(nullptr, ControlButton::DISABLED);
    // The old label can still be read after leaving the button because the pool is not drained
    // before TearDown.
    EXPECT_EQ(disabledLabel->getParent(), nullptr);
    // The button is still disabled at this point, so with its own label gone the current label
    // must be the normal one.
    EXPECT_EQ(button->getTitleLabel(), button->getTitleLabelForState(ControlButton::NORMAL));
}

TEST_F(ControlButtonTest, KeepsItsFlagsAndTouchSwitch) {
    ControlButton* button = ControlButton::create();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->getZoomOnTouchDown());
    EXPECT_TRUE(button->isTouchEnabled());
    // A button created without arguments still has a title label, which is why its font and anchor
    // point can be queried.
    EXPECT_EQ(button->getTitleTTFForState(ControlButton::NORMAL), "Helvetica");
    button->setZoomOnTouchDown(false);
    button->setTouchEnabled(false);
    button->setSwallowsTouches(false);
    button->setTitleAnchorPoint(Vec2(0.5f, 0.45f));
    EXPECT_FALSE(button->getZoomOnTouchDown());
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_FALSE(button->isSwallowsTouches());
    EXPECT_EQ(button->getTitleLabel()->getAnchorPoint(), Vec2(0.5f, 0.45f));
    // Switching the flags must not touch the scale; no touch has happened, so it is still 1.
    EXPECT_EQ(button->getScale(), 1.0f);
}
