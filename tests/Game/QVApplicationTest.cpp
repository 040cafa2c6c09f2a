/*
 * Checks how the application fits its design resolution to the device's view, and that a launch
 * uses a view which is already there. The Director is shared, so each case gives it a view before
 * the code under test reads it.
 */
#include "Game/QVApplication.h"

#include "support/fixtures/QVApplicationFixture.h"

namespace Quarvel {
namespace {

TEST_F(QVApplicationTest, DesignResolutionKeepsTheAspectWithWidthClamped) {
    struct Case {
        float w, h;
        float designW, designH;
    };
    // The width is held between 960 and 1024 and the height follows the aspect: 800x480 widens to
    // 960 and 960 x 480 / 800 = 576, while 1000x500 is in range and stays.
    const Case cases[] = {
        {1280, 720, 1024, 576},  {800, 480, 960, 576},   {1024, 768, 1024, 768}, {960, 640, 960, 640},
        {2048, 1536, 1024, 768}, {900, 600, 960, 640},   {1000, 500, 1000, 500}, {2560, 1600, 1024, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        platform::Director::shared().setOpenGLView(
            platform::GLView::createWithRect("test", platform::Rect(0, 0, c.w, c.h)));
        QVApplication::initScreenScale();
        platform::GLView* view = platform::Director::shared().getOpenGLView();
        EXPECT_FLOAT_EQ(c.designW, view->getDesignResolutionSize().width);
        EXPECT_FLOAT_EQ(c.designH, view->getDesignResolutionSize().height);
        EXPECT_EQ(platform::ResolutionPolicy::SHOW_ALL, view->getResolutionPolicy());
        EXPECT_FLOAT_EQ(c.designW, platform::Director::shared().getWinSize().width);
    }
}

TEST_F(QVApplicationTest, LaunchKeepsTheViewThePlatformSupplies) {
    platform::Director::shared().setOpenGLView(
        platform::GLView::createWithRect("device", platform::Rect(0, 0, 1280, 720)));
    QVApplication app;
    app.applicationDidFinishLaunching();
    // The name shows that the view was not replaced, and the height of 576 that it was still
    // scaled.
    EXPECT_EQ("device", platform::Director::shared().getOpenGLView()->getViewName());
    EXPECT_FLOAT_EQ(576, platform::Director::shared().getWinSize().height);
}

} // namespace
} // namespace Quarvel
