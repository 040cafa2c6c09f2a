/*
 * Checks how the element sizes itself around an icon and a text and where it puts them. Plain
 * nodes of known size stand in for both parts, so the expected numbers follow from arithmetic
 * alone. Positions are lower-left corners with y pointing up.
 */
#include "View/UI/v2/QVLabelElement.h"

#include <gtest/gtest.h>

#include "Platform/Core/Ref.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

using platform::Node;
using platform::Size;
using platform::Vec2;

Node* box(float w, float h) {
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

// With padding 4 and margins 5, 3, 7, 2, the width is 150 + 2 * 4 + 5 + 7 = 170 and the height 40
// + 2 * 4 + 3 + 2 = 53. The icon starts at x 5 + 4 = 9 but is centred over the full height, (53 -
// 40) / 2 = 6.5, whatever the top and bottom margins are.
struct LayoutCase {
    const char* label;
    int align;
    // Zero by zero lets the content decide. Otherwise the margins are taken off: 120 x 90 with 10
    // on each side leaves 100 x 70.
    Size requested;
    int padding;
    int margins[4];   // left, top, right, bottom
    Size size;
    Vec2 icon;
    Vec2 text;
};

// A 40 x 40 icon and a 100 x 20 text, spacing 10.
const LayoutCase kCases[] = {
    {"icon left", 0, Size(0, 0), 0, {0, 0, 0, 0}, Size(150, 40), Vec2(0, 0), Vec2(50, 10)},
    {"centred on each other", 1, Size(0, 0), 0, {0, 0, 0, 0}, Size(100, 40), Vec2(30, 0), Vec2(0, 10)},
    {"icon right", 2, Size(0, 0), 0, {0, 0, 0, 0}, Size(150, 40), Vec2(110, 0), Vec2(0, 10)},
    {"icon above", 3, Size(0, 0), 0, {0, 0, 0, 0}, Size(100, 70), Vec2(30, 30), Vec2(0, 0)},
    {"icon below", 4, Size(0, 0), 0, {0, 0, 0, 0}, Size(100, 70), Vec2(30, 0), Vec2(0, 50)},
    {"padding and margins", 0, Size(0, 0), 4, {5, 3, 7, 2}, Size(170, 53), Vec2(9, 6.5f), Vec2(59, 16.5f)},
    {"requested size", 2, Size(200, 60), 0, {0, 0, 0, 0}, Size(200, 60), Vec2(160, 10), Vec2(50, 20)},
    {"requested size less margins", 3, Size(120, 90), 0, {10, 10, 10, 10}, Size(100, 70), Vec2(30, 20),
     Vec2(0, -10)},
};

class QVLabelElementTest : public testsupport::UITest {};

TEST_F(QVLabelElementTest, AlignmentsPlaceIconAndText) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.label);
        QVLabelElement* element = QVLabelElement::create(c.requested, c.align);
        element->setPadding(c.padding);
        element->setMargin(c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
        Node* icon = box(40, 40);
        Node* text = box(100, 20);
        element->setIcon(icon);
        element->setText(text);
        EXPECT_EQ(element->getContentSize(), c.size);
        EXPECT_EQ(element->getBackgroundSize(), c.size);
        EXPECT_FLOAT_EQ(icon->getPositionX(), c.icon.x);
        EXPECT_FLOAT_EQ(icon->getPositionY(), c.icon.y);
        EXPECT_FLOAT_EQ(text->getPositionX(), c.text.x);
        EXPECT_FLOAT_EQ(text->getPositionY(), c.text.y);
    }
}

TEST_F(QVLabelElementTest, TextOnlyHasNoSpacingAndAScaledIconCountsScaled) {
    QVLabelElement* element = QVLabelElement::create(0);
    element->setText(box(100, 20));
    EXPECT_EQ(element->getContentSize(), Size(100, 20));
    Node* icon = box(40, 40);
    icon->setScale(0.5f);
    element->setIcon(icon);
    // The icon counts as 40 * 0.5 = 20 wide, so 20 + 10 + 100 = 130; the spacing appears only now
    // that there are two parts.
    EXPECT_EQ(element->getContentSize(), Size(130, 20));
}

TEST_F(QVLabelElementTest, ReplacingAPartRemovesTheOldOneAndNullIsIgnored) {
    QVLabelElement* element = QVLabelElement::create(0);
    Node* first = box(40, 40);
    element->setIcon(first);
    element->setIcon(box(10, 10));
    EXPECT_EQ(first->getParent(), nullptr);
    // Null does not clear the icon: the 10 x 10 one stays and still sets the size.
    element->setIcon(nullptr);
    EXPECT_EQ(element->getIcon()->getContentSize(), Size(10, 10));
    EXPECT_EQ(element->getContentSize(), Size(10, 10));
}

} // namespace
} // namespace Quarvel
