/*
 * Fits a 1024x768 design into a 1280x720 window under SHOW_ALL, resetting the shared director on
 * both sides because it outlives the test.
 */
#include "Platform/Scene/GLView.h"

#include <gtest/gtest.h>

#include "Platform/Scene/Director.h"

using namespace platform;

TEST(GLViewTest, ShowAllLetterboxesAndSetsTheWindowToTheDesign) {
    Director::shared().reset();
    GLView* view = GLView::createWithRect("game", Rect(0, 0, 1280, 720), 0.7f);
    ASSERT_NE(view, nullptr);
    Director::shared().setOpenGLView(view);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::SHOW_ALL);

    // The smaller ratio wins, 720/768 = 0.9375 against 1280/1024 = 1.25; the picture is 960 wide
    // and centred at 640.
    EXPECT_FLOAT_EQ(view->getScaleX(), 720.0f / 768.0f);
    EXPECT_FLOAT_EQ(view->getScaleY(), view->getScaleX());
    EXPECT_FLOAT_EQ(view->getViewPortRect().size.height, 720);
    EXPECT_FLOAT_EQ(view->getViewPortRect().getMidX(), 640);
    EXPECT_EQ(Director::shared().getWinSize(), Size(1024, 768));
    EXPECT_EQ(Director::shared().getVisibleSize(), Size(1024, 768));
    EXPECT_FLOAT_EQ(view->getFrameZoomFactor(), 0.7f);
    Director::shared().reset();
    AutoreleasePool::shared().drain();
}
