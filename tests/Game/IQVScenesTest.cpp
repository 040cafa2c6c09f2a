#include "Game/IQVScenes.h"

#include <gtest/gtest.h>

#include "Game/QVApplication.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/GLView.h"
#include "support/TempFolder.h"

namespace Quarvel {
namespace {

// Below the UI nothing installs the scenes: none is on screen, and the start runs none
// (the tests' reset installs the game's again afterwards).
class IQVScenesTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        IQVScenes::install(nullptr);
        platform::Director::shared().reset();
        platform::Director::shared().setOpenGLView(nullptr);
    }
    void TearDown() override {
        platform::Director::shared().reset();
        platform::Director::shared().setOpenGLView(nullptr);
        PlatformTest::TearDown();
    }
};

TEST_F(IQVScenesTest, WithoutTheUINoSceneIsShownAndTheStartRunsNone) {
    IQVScenes* scenes = IQVScenes::shared();
    ASSERT_NE(nullptr, scenes);
    EXPECT_FALSE(scenes->isLoadingSceneShown());
    EXPECT_FALSE(scenes->isGameSceneShown());
    EXPECT_EQ(nullptr, scenes->createLoadingScene());

    QVApplication app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    platform::Director& director = platform::Director::shared();
    EXPECT_NE(nullptr, director.getOpenGLView()) << "the view is made all the same";
    director.mainLoop(0.025f);
    EXPECT_EQ(nullptr, director.getRunningScene());
}

} // namespace
} // namespace Quarvel
