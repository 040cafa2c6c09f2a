/*
 * Checks the overlay shown while the game waits: it sits in the loading layer, keeps touches from
 * what lies below, and shows a message beside a turning satellite. The label's text is set when
 * the overlay enters its layer, so a message given while it is up is stored but not shown until it
 * has been hidden and shown again.
 */
#include "View/Core/QVLoading.h"

#include <gtest/gtest.h>

#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "support/UIWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class QVLoadingTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Something on the screen below the overlay that would take every touch.
        below_ = platform::EventListenerTouchOneByOne::create();
        // Claims whatever reaches it, so the counter tells whether the overlay let a touch through
        // to priority -200.
        below_->onTouchBegan = [this](platform::Touch*, platform::EventTouch*) {
            ++touchesBelow_;
            return true;
        };
        platform::TouchDispatcher::shared().addEventListenerWithFixedPriority(below_, -200);
    }

    platform::EventListenerTouchOneByOne* below_ = nullptr;
    int touchesBelow_ = 0;
};

TEST_F(QVLoadingTest, TheOverlayClaimsEveryTouchUntilHidden) {
    QVUIFacade::shared()->showLoading();
    frame();
    QVLoading* loading = QVLoading::shared();
    ASSERT_NE(nullptr, loading);
    EXPECT_EQ(QVUILayers::shared()->loadingLayer(), loading->getParent());
    ASSERT_NE(nullptr, loading->getContentLabel());
    // The facade shows the overlay without a text, which is not the same as show(nullptr), where
    // the stock text is used.
    EXPECT_EQ("", loading->getContentLabel()->getString());
    EXPECT_EQ(2, loading->getContentLabel()->getOutlineSize());

    for (const Vec2& at : {Vec2(1, 1), Vec2(512, 384), Vec2(1020, 760)}) tap(at);
    EXPECT_EQ(0, touchesBelow_) << "nothing below the overlay is touched";

    QVUIFacade::shared()->hideLoading();
    EXPECT_EQ(nullptr, loading->getParent());
    // The same tap gets through once the overlay is hidden, which proves that the listener works
    // and that the zero above was the overlay's doing.
    tap(Vec2(512, 384));
    EXPECT_EQ(1, touchesBelow_);
}

TEST_F(QVLoadingTest, TheMessageIsFixedWhenTheOverlayEnters) {
    QVLoading* loading = QVLoading::shared();
    loading->show(nullptr);   // the stock text
    EXPECT_EQ("Loading", loading->getContentLabel()->getString());
    // Shown again while up: the new text waits for the next entry.
    loading->show("Saving");
    EXPECT_EQ("Loading", loading->getContentLabel()->getString());
    EXPECT_EQ("Saving", loading->getMessage());
    // Hiding makes the next show a fresh entry, and only then does the label take the new text.
    QVUIFacade::shared()->hideLoading();
    loading->show("Saving");
    EXPECT_EQ("Saving", loading->getContentLabel()->getString());

    // The bar behind the text spans the screen; the satellite takes the UI scale and turns.
    platform::Scale9Sprite* bar = nullptr;
    // The bar is looked up as the first Scale9Sprite beside the label, so another one placed
    // before it in the scene would be measured instead.
    for (platform::Node* child : loading->getContentLabel()->getParent()->getChildren()) {
        if (!bar) bar = dynamic_cast<platform::Scale9Sprite*>(child);
    }
    ASSERT_NE(nullptr, bar);
    EXPECT_FLOAT_EQ(-220, bar->getPositionX());
    EXPECT_EQ(platform::Size(840, 55), bar->getPreferredSize());
    ASSERT_NE(nullptr, loading->getSatellite());
    EXPECT_FLOAT_EQ(QVGlobals::shared()->getUIScale(), loading->getSatellite()->getScale());
    EXPECT_EQ("spin", loading->getAnimationManager()->getRunningSequenceName());
}

} // namespace
