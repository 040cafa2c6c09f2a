/*
 * Checks the label's text layout, which works from a fixed metric instead of real glyph widths, so
 * sizes can be computed by hand. Tables of texts give the expected content size and the expected
 * lines, and the static measure must give the same size as a label. Other tests change one
 * property at a time and read the size straight afterwards, which requires every setter to bring
 * the layout up to date. Styling must leave the size alone.
 */
#include "Platform/Draw/Label.h"

#include <gtest/gtest.h>

#include "Platform/Core/Ref.h"

using namespace platform;

namespace {
// The labels come from create calls and are used through raw pointers; draining the shared pool
// after each test lets go of them.
class LabelTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
};
} // namespace

// advance = 0.5 x size a character, line height = 1.2 x size, greedy wrap at the width.
TEST_F(LabelTest, ContentSizeFollowsTheDocumentedMetric) {
    // A given width becomes the content width even if the lines are shorter, and a given height
    // replaces the computed one. At size 20 and width 50 five characters fit, so the long word
    // splits into abcde, fghij and klm. "klm xy" would need 60, so xy starts a fourth line: 4 x 24
    // = 96. A closing line break opens one more line, hence 3 x 12 = 36 for "ab\nabcd\n". A width
    // below one character still takes one a line, so wrapping always moves forward.
    struct Case {
        const char* label;
        std::string text;
        float size;
        Size dimensions;
        Size expected;
        std::vector<std::string> lines;
    } cases[] = {
        {"one line", "Hello", 20, Size::ZERO, Size(50, 24), {"Hello"}},
        {"empty text", "", 20, Size::ZERO, Size(0, 0), {}},
        {"code points, not bytes", "\xE5\xBB\xBA\xE9\x80\xA0!", 20, Size::ZERO, Size(30, 24), {"\xE5\xBB\xBA\xE9\x80\xA0!"}},
        {"line breaks; longest line wins", "ab\nabcd\n", 10, Size::ZERO, Size(20, 36), {"ab", "abcd", ""}},
        {"exact fit does not wrap", "abcd efghi", 20, Size(100, 0), Size(100, 24), {"abcd efghi"}},
        {"greedy word wrap", "attack the base now", 20, Size(100, 0), Size(100, 48), {"attack the", "base now"}},
        {"long word is cut", "abcdefghijklm xy", 20, Size(50, 0), Size(50, 96), {"abcde", "fghij", "klm", "xy"}},
        {"unspaced text wraps per character", "\xE5\xBB\xBA\xE9\x80\xA0\xE5\xBB\xBA", 20, Size(20, 0), Size(20, 48),
         {"\xE5\xBB\xBA\xE9\x80\xA0", "\xE5\xBB\xBA"}},
        {"width below one character: one a line", "abc", 20, Size(4, 0), Size(4, 72), {"a", "b", "c"}},
        {"fixed height is kept", "attack the base now", 20, Size(100, 30), Size(100, 30), {"attack the", "base now"}},
        {"height only: no wrap", "abc def", 10, Size(0, 100), Size(35, 100), {"abc def"}},
        {"only the blank at a break is dropped", "ab  cd ef", 10, Size(25, 0), Size(25, 24), {"ab ", "cd ef"}},
        {"odd size: line height rounds cleanly", "a\nb\nc", 25, Size::ZERO, Size(12.5f, 90), {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "Helvetica", c.size, c.dimensions);
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_EQ(label->getContentSize(), c.expected) << c.label;
        EXPECT_EQ(label->getLines(), c.lines) << c.label;
        // measure works without a label, so it has to follow the same wrapping rules as the
        // label's own layout.
        EXPECT_EQ(Label::measure(c.text, c.size, c.dimensions), c.expected) << c.label;
    }
}

TEST_F(LabelTest, ChangesOfTextSizeAndDimensionsResizeTheLabel) {
    Label* label = Label::createWithSystemFont("attack the base now", "Helvetica", 20);
    // 19 characters at 10 each make one line of 190.
    EXPECT_EQ(label->getContentSize(), Size(190, 24));
    label->setDimensions(100, 0);
    EXPECT_EQ(label->getContentSize(), Size(100, 48));
    label->setSystemFontSize(10);
    // At size 10 the text is 95 wide and fits on one line again; the width stays at the fixed 100.
    EXPECT_EQ(label->getContentSize(), Size(100, 12));
    label->setString("x");
    EXPECT_EQ(label->getContentSize(), Size(100, 12));
    label->setDimensions(Size::ZERO);
    // Size::ZERO lifts the fixed width, so the label shrinks to its single character: 5 by 12.
    EXPECT_EQ(label->getContentSize(), Size(5, 12));
    // Shrinking the font until a 130-wide text fits 100: the first fitting size is 15.
    label->setString(std::string(13, 'w'));
    float size = 20;
    // The label is still at size 10, where the text is only 65 wide, so without this call the loop
    // would end at once. Going down from 20, size 16 gives 13 x 8 = 104, still too wide, and 15
    // gives 97.5.
    label->setSystemFontSize(size);
    while (label->getContentSize().width > 100) label->setSystemFontSize(--size);
    EXPECT_EQ(size, 15);
}

TEST_F(LabelTest, StylingIsKeptAndNeverChangesTheSize) {
    Label* label = Label::createWithSystemFont("Gold", "Helvetica-Bold", 25, Size::ZERO, TextHAlignment::CENTER,
                                               TextVAlignment::CENTER);
    const Size before = label->getContentSize();
    label->setTextColor(Color4B(255, 200, 0, 255));
    label->setColor(Color3B(102, 255, 255));
    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    label->enableShadow();
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    // The metric depends on the font size and not on the font's name, so leaving the bold face
    // changes nothing.
    label->setSystemFontName("Helvetica");
    EXPECT_EQ(label->getContentSize(), before);
    EXPECT_EQ(label->getSystemFontName(), "Helvetica");
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::BOTTOM);
    // Text colour and node colour are separate values: setting the second must not overwrite the
    // first.
    EXPECT_EQ(label->getTextColor(), Color4B(255, 200, 0, 255));
    EXPECT_EQ(label->getColor(), Color3B(102, 255, 255));
    EXPECT_TRUE(label->isOutlineEnabled());
    EXPECT_EQ(label->getOutlineSize(), 2);
    EXPECT_TRUE(label->isShadowEnabled());
    // enableShadow was called without arguments, so this is the default offset.
    EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
    label->disableEffect();
    EXPECT_FALSE(label->isOutlineEnabled());
    EXPECT_FALSE(label->isShadowEnabled());
    // An outline of size 0 counts as no outline.
    label->enableOutline(Color4B(0, 0, 0, 255), 0);
    EXPECT_FALSE(label->isOutlineEnabled());
}

// Breaking inside words fills every line to the width; height stays unbounded.
TEST_F(LabelTest, BreakingInsideWordsFillsEveryLine) {
    // Ten characters fit in 100, so "attack them all" is cut after "attack the", in the middle of
    // "them". Word wrap would give "attack" and "them all" instead. In "abcde fghij" the blank
    // falls at the start of the second line and is dropped, so fghij still fits the five places.
    struct Case {
        const char* label;
        std::string text;
        float width;
        Size expected;
        std::vector<std::string> lines;
    } cases[] = {
        {"words are cut where the line ends", "attack them all", 100, Size(100, 48), {"attack the", "m all"}},
        {"a blank opening a wrapped line goes", "abcde fghij", 50, Size(50, 48), {"abcde", "fghij"}},
        {"short text stays one line", "abc", 100, Size(100, 24), {"abc"}},
        {"line breaks start fresh", "abcdefg\nxy", 50, Size(50, 72), {"abcde", "fg", "xy"}},
        {"no width: unbounded", "abc def", 0, Size(70, 24), {"abc def"}},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "Helvetica", 20, Size(c.width, 0));
        // The mode is switched after creation, so the setter has to wrap the text again.
        label->setLineBreakWithoutSpace(true);
        EXPECT_TRUE(label->isLineBreakWithoutSpace());
        EXPECT_EQ(label->getContentSize(), c.expected) << c.label;
        EXPECT_EQ(label->getLines(), c.lines) << c.label;
        EXPECT_EQ(Label::measure(c.text, 20, Size(c.width, 0), true), c.expected) << c.label;
    }
    // Switching the mode on and off again must bring back the word-wrapped lines, so the label has
    // to wrap from the full text rather than from lines already cut.
    Label* label = Label::createWithSystemFont("attack the base now", "Helvetica", 20, Size(100, 0));
    label->setLineBreakWithoutSpace(true);
    label->setLineBreakWithoutSpace(false);
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"attack the", "base now"})) << "word wrap again";
}
