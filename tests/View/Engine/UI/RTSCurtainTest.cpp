#include "Engine/UI/RTSCurtain.h"

#include <gtest/gtest.h>

#include "Engine/Triggers/RTSTriggers.h"
#include "Platform/Draw/LayerColor.h"
#include "View/Core/QVUILayers.h"
#include "support/TutorialScreens.h"

using namespace Quarvel;

namespace {

class RTSCurtainTest : public testsupport::TutorialScreensTest {
protected:
    void SetUp() override {
        TutorialScreensTest::SetUp();
        startScript("version: 1");
        RTSTriggers::notify("Startup");
    }
    static unsigned ins() { return RTSTriggers::shared()->getNotifyCount("onCurtainFadeIn"); }
    static unsigned outs() { return RTSTriggers::shared()->getNotifyCount("onCurtainFadeOut"); }
    static int opacity() { return RTSCurtain::shared()->getVeil()->getOpacity(); }
};

} // namespace

// The veil covers the window between the HUD and the dialogs, transparent at first.
TEST_F(RTSCurtainTest, TheVeilIsAWindowOfBlackBetweenTheHudAndTheDialogs) {
    platform::LayerColor* veil = RTSCurtain::shared()->getVeil();
    EXPECT_EQ(platform::Size(1024, 768), veil->getContentSize());
    EXPECT_EQ(0, opacity());
    EXPECT_EQ(platform::Color3B(0, 0, 0), veil->getColor());
    const auto& layers = QVUILayers::shared()->getChildren();
    EXPECT_EQ(QVUILayers::shared()->uiLayer(), layers.at(0));
    EXPECT_EQ(RTSCurtain::shared(), layers.at(1));
    EXPECT_EQ(QVUILayers::shared()->dialogLayer(), layers.at(2));
}

// A fade of 0 s (or less) is opaque at once and raises its event twice: at once and when
// the empty fade completes on the next frame.
TEST_F(RTSCurtainTest, AZeroSecondFadeRaisesItsEventTwice) {
    for (float seconds : {0.0f, -1.0f}) {
        const unsigned before = ins();
        RTSCurtain::shared()->FadeIn(seconds);
        EXPECT_EQ(255, opacity()) << seconds;
        EXPECT_EQ(before + 1, ins()) << seconds;
        frame();
        EXPECT_EQ(before + 2, ins()) << seconds;
        frame();
        EXPECT_EQ(before + 2, ins()) << seconds;
    }
    RTSCurtain::shared()->FadeOut(0);
    EXPECT_EQ(0, opacity());
    frame();
    EXPECT_EQ(2u, outs());
}

// A new fade stops the one that runs: its event never comes.
TEST_F(RTSCurtainTest, ANewFadeStopsTheRunningOne) {
    RTSCurtain::shared()->FadeIn(2);
    seconds(1);
    const int halfway = opacity();
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 160);
    RTSCurtain::shared()->FadeOut(1);
    seconds(3);
    EXPECT_EQ(0u, ins());
    EXPECT_EQ(1u, outs());
    EXPECT_EQ(0, opacity());
}
