/*
 * Checks the short messages that stack up over the middle of the screen: they are added through
 * the facade, fade in, push older ones up, and leave one at a time. A text that is already showing
 * is not added again, at most seven stay up, and labels are taken from a pool for reuse. A helper
 * runs the frames and notes when messages leave, so that the timing rules can be checked in
 * seconds. The style number decides the colour.
 */
#include "View/Core/QVScrollTipLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVScrollTipStyles.h"
#include "support/UIWorld.h"

using namespace Quarvel;

namespace {

class QVScrollTipLayerTest : public testsupport::UITest {
protected:
    // The layer is handed out under a general type, so the cast gives null if it is not the scroll
    // tip layer, which the first test checks.
    QVScrollTipLayer* tips() { return dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer()); }
    platform::Label* shown(size_t i) { return dynamic_cast<platform::Label*>(tips()->getChildren().at(i)); }
    // Runs frames for the seconds and answers the seconds into the run at which a
    // message left.
    std::vector<double> leavesDuring(double seconds) {
        std::vector<double> leaves;
        const int64_t start = platform::Clock::nowMilliseconds();
        // Starting from the present count means that messages already up are not taken for
        // departures.
        size_t count = tips()->getTexts().size();
        for (int i = 0; i < static_cast<int>(seconds / 0.025); ++i) {
            frame();
            // A frame adds one entry however many messages left in it, so the result counts
            // departures correctly only when they go one by one.
            if (tips()->getTexts().size() < count) {
                leaves.push_back(static_cast<double>(platform::Clock::nowMilliseconds() - start) / 1000.0);
            }
            count = tips()->getTexts().size();
        }
        return leaves;
    }
};

TEST_F(QVScrollTipLayerTest, TheSameTextTwiceShowsOnceAndAgainOnceItHasGone) {
    ASSERT_NE(nullptr, tips());
    EXPECT_EQ(platform::Vec2(512, 484), tips()->getPosition()) << "over the window's middle";
    QVUIFacade::shared()->addScrollTip("Not enough metal", 1003);
    QVUIFacade::shared()->addScrollTip("Not enough metal", 1003);
    QVUIFacade::shared()->addScrollTip("", 1003);
    // Three calls leave one message, because the repeated text and the empty one are both ignored.
    EXPECT_EQ(1u, tips()->getTexts().size());
    EXPECT_EQ(1u, tips()->getChildrenCount());
    leavesDuring(3);
    EXPECT_TRUE(tips()->getTexts().empty());
    EXPECT_EQ(0u, tips()->getChildrenCount());
    QVUIFacade::shared()->addScrollTip("Not enough metal", 1003);
    EXPECT_EQ(1u, tips()->getTexts().size());
    EXPECT_EQ(1u, tips()->getPoolSize()) << "its label is used again";

    // A restart empties the layers: the same text shows again at once.
    QVUILayers::shared()->clear();
    EXPECT_TRUE(tips()->getTexts().empty());
    QVUIFacade::shared()->addScrollTip("Not enough metal", 1003);
    EXPECT_EQ(1u, tips()->getChildrenCount());
}

TEST_F(QVScrollTipLayerTest, NineMessagesInASecondLeaveSevenThatGoOneByOne) {
    for (int i = 1; i <= 9; ++i) {
        QVUIFacade::shared()->addScrollTip(("tip " + std::to_string(i)).c_str(), 1);
        // The nine messages arrive within 9 x 0.025 = 0.225 s, too fast for one to leave by its
        // own time.
        frame();
    }
    ASSERT_EQ(7u, tips()->getTexts().size()) << "the first two vanish at once";
    EXPECT_EQ("tip 3", tips()->getTexts().front());
    EXPECT_EQ(7u, tips()->getChildrenCount());
    EXPECT_EQ("tip 3", shown(0)->getString());
    // The eighth message still needed a new label, as the first one's came back only when the
    // eighth pushed it out.
    EXPECT_EQ(8u, tips()->getPoolSize()) << "the ninth reuses the first one's label";

    // Seven departures about 2 s apart fit into 16 s, so the list should be empty by the end of
    // the run.
    const std::vector<double> leaves = leavesDuring(16);
    ASSERT_EQ(7u, leaves.size());
    EXPECT_GE(leaves[0], 1.5) << "never within 1.5 s of the last message";
    for (size_t i = 1; i < leaves.size(); ++i) {
        EXPECT_NEAR(2.0, leaves[i] - leaves[i - 1], 0.1) << "one about every two seconds, gap " << i;
    }
}

TEST_F(QVScrollTipLayerTest, ANewMessageNeverLetsTheOldestGoWithinOneAndAHalfSeconds) {
    QVUIFacade::shared()->addScrollTip("first", 1);
    // At 1.25 s the first message is close to leaving. The second one must make it wait again, so
    // that it goes no sooner than 1.5 s after the new arrival.
    frames(50);   // 1.25 s
    QVUIFacade::shared()->addScrollTip("second", 1);
    const std::vector<double> leaves = leavesDuring(3);
    ASSERT_FALSE(leaves.empty());
    EXPECT_GE(leaves[0], 1.5);
    EXPECT_EQ("second", tips()->getTexts().front());
}

TEST_F(QVScrollTipLayerTest, ATwoLineMessagePushesTheOthersUpByItsHeight) {
    QVUIFacade::shared()->addScrollTip("one line", 1);
    frames(20);
    EXPECT_FLOAT_EQ(0, shown(0)->getPositionY());
    EXPECT_EQ(255, shown(0)->getOpacity()) << "faded in";
    QVUIFacade::shared()->addScrollTip("two\nlines", 1);
    // 12 frames are 0.3 s, enough for the push upwards to have ended, so exact positions can be
    // compared.
    frames(12);
    const float twoLines = platform::Label::lineHeightFor(24) * 2;
    // Child 0 is the older message. It moves up by the full height of the newcomer, two lines
    // here, while the newcomer takes the bottom place at 0.
    EXPECT_FLOAT_EQ(twoLines, shown(0)->getPositionY());
    EXPECT_FLOAT_EQ(0, shown(1)->getPositionY());
    EXPECT_EQ(2, shown(1)->getOutlineSize());
    EXPECT_TRUE(shown(1)->isShadowEnabled());
    QVUIFacade::shared()->clearScrollTip();
    EXPECT_TRUE(tips()->getTexts().empty());
    EXPECT_EQ(0u, tips()->getChildrenCount());
}

TEST_F(QVScrollTipLayerTest, ColoursByStyle) {
    struct Case {
        int style;
        platform::Color3B colour;
    } cases[] = {
        {1, {184, 192, 192}},   {2, {7, 255, 0}},      {3, {18, 191, 248}},  {4, {236, 40, 234}},
        {5, {247, 180, 19}},    {1001, {102, 255, 0}}, {1002, {255, 204, 0}}, {1003, {255, 51, 0}},
        {1004, {0, 255, 255}},  {0, {255, 255, 255}},  {6, {255, 255, 255}},
    };
    // Clearing first makes the new message child 0 each time. The rows for 0 and 6 show that a
    // style without a colour of its own falls back to white.
    for (const Case& c : cases) {
        QVUIFacade::shared()->clearScrollTip();
        QVUIFacade::shared()->addScrollTip(("style " + std::to_string(c.style)).c_str(), c.style);
        ASSERT_EQ(1u, tips()->getChildrenCount());
        EXPECT_EQ(c.colour, shown(0)->getColor()) << "style " << c.style;
        EXPECT_EQ(c.colour, QVScrollTipStyles::colourOf(c.style));
    }
}

} // namespace
