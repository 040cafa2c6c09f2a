/*
 * Drives the carousel with frames and touches and checks where its cards end up, which page is lit
 * and which taps are reported. flow() builds a row of numbered cards and, unless told otherwise,
 * puts it on the scene and runs the entry snap before the test acts. The list of cards rotates as
 * the row wraps, so a card is identified by its user data and not by its place in the list. Time
 * moves through frames() and seconds(), which lets a test stop just before or after an automatic
 * turn.
 */
#include "View/UI/v2/QVCoverFlow.h"

#include <gtest/gtest.h>

#include <vector>

#include "Platform/Draw/ScrollView.h"
#include "Platform/Input/TouchDispatcher.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

using platform::Node;
using platform::Size;
using platform::Vec2;

// The owner of the carousel: writes down the cards tapped.
class Picker : public platform::Ref {
public:
    void onPick(int card) { picked.push_back(card); }
    std::vector<int> picked;
};

class QVCoverFlowTest : public testsupport::UITest {
protected:
    // The base set-up runs first; only then are the widget pictures written into the assets folder
    // under writablePath().
    void SetUp() override {
        UITest::SetUp();
        testsupport::writeWidgetPictures(writablePath() + "assets/");
    }

    // A 600 x 300 carousel, cards 200 apart, shrinking by half a card distance away,
    // with `count` cards of 100 x 150 (each with tap area, overlay and marker).
    QVCoverFlow* flow(int count, bool enter = true) {
        QVCoverFlow* carousel = QVCoverFlow::create(Size(600, 300), 200, 0.5f);
        for (int i = 0; i < count; ++i) {
            Node* card = Node::create();
            card->setContentSize(Size(100, 150));
            card->setAnchorPoint(Vec2(0.5f, 0.5f));
            // The number stays with the card when the list rotates, so order() can tell the cards
            // apart.
            card->setUserData(i);
            for (int tag : {1, 2, 3}) {
                Node* part = Node::create();
                part->setContentSize(Size(100, 150));
                card->addChild(part, 0, tag);
            }
            carousel->addCard(card);
        }
        carousel->setCallBackFun(&picker_, &Picker::onPick);
        carousel->setGrpPoint();
        carousel->setEnabled(true);
        // A carousel that has not entered keeps its cards in the order they were added, at x 300,
        // 500, 700 and so on.
        if (enter) {
            scene_->addChild(carousel);
            frames(10);   // the entry snap
        }
        return carousel;
    }
    static std::vector<int> order(const QVCoverFlow* carousel) {
        std::vector<int> cards;
        for (const Node* card : carousel->getCards()) cards.push_back(card->getUserData());
        return cards;
    }
    static void moveTo(const Vec2& at, int id = 1) {
        platform::TouchDispatcher::shared().touchesMoved({{id, view(at)}});
    }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number loses
    // none: 0.3 s gives 12 frames and 5.9 s gives 236.
    static void seconds(float s) { frames(static_cast<int>(s / 0.025f + 0.5f)); }

    // A member of the fixture, so the address handed to setCallBackFun stays valid for the whole
    // test body.
    Picker picker_;
};

TEST_F(QVCoverFlowTest, AutoScrollNeedsFourCardsAndAdvancesEverySixSeconds) {
    QVCoverFlow* three = flow(3);
    three->startAutoScroll();
    EXPECT_FALSE(three->isAutoScrolling());
    // Seven seconds is longer than one period, so a scroll that had started would show here.
    seconds(7);
    EXPECT_EQ(three->getPageIndex(), 0);
    three->removeFromParent();

    QVCoverFlow* four = flow(4);
    // The row is 3 * 16 + 12 = 60 wide, so centring it in 600 puts its left end at (600 - 60) / 2
    // = 270.
    EXPECT_EQ(four->getPointRow()->getPosition(), Vec2(270, -10));   // 4 dots of 12, 16 apart
    four->startAutoScroll();
    // The checks stand on both sides of the six-second mark: at 5.9 s nothing has turned, and at
    // 6.9 s the turn has had 0.9 s to finish.
    seconds(5.9f);
    EXPECT_EQ(four->getPageIndex(), 0);
    seconds(1.0f);
    EXPECT_EQ(four->getPageIndex(), 1);
    EXPECT_EQ(four->getCurCardIndex(), 1);
    // Dots are tagged by page number, and the current page is the one that is not grey.
    EXPECT_FALSE(four->getPointRow()->getChildByTag(1)->isGrey());
    EXPECT_TRUE(four->getPointRow()->getChildByTag(0)->isGrey());
    // This makes 12.9 s in all, past the second turn at 12 s.
    seconds(6);
    EXPECT_EQ(four->getPageIndex(), 2);
    EXPECT_EQ(four->getCurCardIndex(), 2);
}

TEST_F(QVCoverFlowTest, OnlyAQuickShortTapOnTheCentreCardPicksIt) {
    struct {
        const char* label;
        Vec2 down, up;
        float held;
        std::vector<int> picked;
    } const cases[] = {
        {"14 points within 400 ms", {300, 150}, {314, 150}, 0.4f, {0}},
        {"15 points", {300, 150}, {315, 150}, 0.1f, {}},
        {"held 500 ms", {300, 150}, {300, 150}, 0.5f, {}},
        {"a side card", {500, 150}, {500, 150}, 0.1f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        picker_.picked.clear();
        QVCoverFlow* carousel = flow(4);
        touchDown(c.down);
        // Only the clock moves here and no frame runs, so the touch grows older while the row
        // stays where it is.
        platform::Clock::advance(c.held);
        touchUp(c.up);
        EXPECT_EQ(picker_.picked, c.picked);
        carousel->removeFromParent();
        frame();
    }
}

TEST_F(QVCoverFlowTest, CardsShrinkDarkenAndFallBehindWithDistance) {
    QVCoverFlow* carousel = flow(1, false);
    // The centre is at 300, so 400 is half a card distance away and costs half of the 0.5 shrink:
    // 1 - 0.25 = 0.75.
    const QVCoverFlow::Look look = carousel->lookAt(400);
    EXPECT_FLOAT_EQ(look.scale, 0.75f);
    EXPECT_EQ(look.zOrder, 990);
    EXPECT_EQ(look.overlay, 62);

    // Moving the row by hand must give the card the same look that lookAt() computed, and hide its
    // marker while it is off centre.
    carousel->setOffsetPosition(Vec2(400, 150));
    Node* card = carousel->getCards().front();
    EXPECT_FLOAT_EQ(card->getScale(), 0.75f);
    EXPECT_EQ(card->getLocalZOrder(), 990);
    EXPECT_EQ(card->getChildByTag(2)->getOpacity(), 62);
    EXPECT_FALSE(card->getChildByTag(3)->isVisible());
    scene_->addChild(carousel);
    seconds(0.3f);   // the snap brings it to the centre
    // (50, 75) is the middle of a 100 x 150 card in its own coordinates.
    EXPECT_EQ(card->convertToWorldSpace(Vec2(50, 75)), Vec2(300, 150));
    EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
}

TEST_F(QVCoverFlowTest, FewCardsNeverShrinkBelowSixTenthsWhileAdvancing) {
    QVCoverFlow* carousel = flow(5);
    carousel->startAutoScroll();
    seconds(5.9f);
    // Indexed by card number, since a card's place in the list can change between two frames.
    std::vector<float> last(5, 0);   // by card
    for (const Node* card : carousel->getCards()) last[card->getUserData()] = card->getScale();
    // Sixty frames are 1.5 s, which covers the turn at 6 s from before its start until after its
    // end.
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        for (size_t i = 0; i < carousel->getCards().size(); ++i) {
            const Node* card = carousel->getCards()[i];
            const int id = card->getUserData();
            // A card may begin the turn below 0.6, but from there it may only grow; the small
            // tolerance absorbs float rounding.
            if (card->getScale() < 0.6f - 1e-4f) {
                EXPECT_GE(card->getScale(), last[id] - 1e-4f) << id;
            }
        }
        last.assign(5, 0);
        for (const Node* card : carousel->getCards()) last[card->getUserData()] = card->getScale();
    }
    EXPECT_EQ(carousel->getPageIndex(), 1);
    for (const Node* card : carousel->getCards()) EXPECT_GE(card->getScale(), 0.6f - 1e-4f) << card->getUserData();
}

TEST_F(QVCoverFlowTest, TheRowWrapsBothWays) {
    QVCoverFlow* carousel = flow(4, false);
    // Argument 0 sends the first card to the end: the last one stands at 900, so card 0 lands at
    // 1100 and the row's offset moves on to 500.
    carousel->changeCardPos(0);
    EXPECT_EQ(order(carousel), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_FLOAT_EQ(carousel->getCards().back()->getPositionX(), 1100);
    EXPECT_FLOAT_EQ(carousel->getCards().back()->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(carousel->getOffsetPosition().x, 500);
    // Argument 1 undoes it by bringing the last card to the front, one distance before 500.
    carousel->changeCardPos(1);
    EXPECT_EQ(order(carousel), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(carousel->getCards().front()->getPositionX(), 300);
    EXPECT_FLOAT_EQ(carousel->getOffsetPosition().x, 300);

    // Entering puts the centre card in the middle of the list.
    scene_->addChild(carousel);
    frames(10);
    // Card 0 is now third of four, with two cards to its left, so the first card stands at 300 - 2
    // * 200 = -100.
    EXPECT_EQ(order(carousel), (std::vector<int>{2, 3, 0, 1}));
    EXPECT_FLOAT_EQ(carousel->getCards().front()->getPositionX(), -100);
    EXPECT_EQ(carousel->getCurrentCard(), 0);
}

TEST_F(QVCoverFlowTest, ADragMovesTheRowAndSnapsToTheNearestCard) {
    QVCoverFlow* carousel = flow(4);
    touchDown(Vec2(300, 150));
    // Twelve steps of 10 move the row 120 points left. Card 1 is then 80 from the centre and card
    // 0 is 120 away, so the snap goes to card 1.
    for (float x = 290; x >= 180; x -= 10) moveTo(Vec2(x, 150));
    touchUp(Vec2(180, 150));
    seconds(0.3f);
    EXPECT_EQ(carousel->getCurrentCard(), 1);
    EXPECT_EQ(carousel->getCurCardIndex(), 1);
    EXPECT_TRUE(picker_.picked.empty());
}

TEST_F(QVCoverFlowTest, NothingMovesWhileDisabled) {
    QVCoverFlow* carousel = flow(4);
    // Disabled only after the entry snap, so the row is at rest when its offset and order are
    // noted for comparison.
    carousel->setEnabled(false);
    const float offset = carousel->getScrollView()->getContentOffset().x;
    const std::vector<int> before = order(carousel);
    touchDown(Vec2(300, 150));
    for (float x = 290; x >= 180; x -= 10) moveTo(Vec2(x, 150));
    touchUp(Vec2(180, 150));
    tap(Vec2(300, 150));
    seconds(0.3f);
    EXPECT_EQ(carousel->getScrollView()->getContentOffset().x, offset);
    EXPECT_EQ(order(carousel), before);
    EXPECT_TRUE(picker_.picked.empty());
}

} // namespace
} // namespace Quarvel
