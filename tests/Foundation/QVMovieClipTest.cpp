/*
 * Drives a frame-animation clip through a real scene by stepping the game clock by hand, and
 * checks playback, looping, clamping, fading and random rests. The fixture starts a scene,
 * clipOf() hangs a clip in it, and frames() advances both the director and the delayed calls by
 * 1/40 s a step. Expected values are therefore counted in steps, not measured in real time.
 */
#include "Foundation/QVMovieClip.h"

#include "Foundation/QVDelayCall.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "support/TempFolder.h"

using platform::Director;
using platform::SpriteFrame;
using Quarvel::QVMovieClip;

namespace {

constexpr float kFrame = 0.025f;   // 40 frames a second

// Frame i is cut at x = i * 16, so a test can tell from the rectangle which frame is shown. The
// texture is 256 wide, which leaves room for 16 frames.
std::vector<SpriteFrame*> makeFrames(int count) {
    platform::Texture2D* texture = platform::Texture2D::createWithSize(256, 16);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(SpriteFrame::createWithTexture(texture, platform::Rect(i * 16.0f, 0, 16, 16)));
    }
    return frames;
}

} // namespace

class QVMovieClipTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        testsupport::PlatformTest::SetUp();
        Director::shared().reset();
        scene_ = platform::Scene::create();
        Director::shared().runWithScene(scene_);
        // This pass has zero length, so the scene is run once before a test starts without using
        // up any time.
        Director::shared().mainLoop(0);
    }
    void TearDown() override {
        // Delayed calls live in a shared object and would otherwise stay pending into the next
        // test, after this scene is gone.
        Quarvel::QVDelayCall::shared()->clear();
        Director::shared().reset();
        testsupport::PlatformTest::TearDown();
    }
    // A clip of count frames in the running scene.
    QVMovieClip* clipOf(int count) {
        QVMovieClip* clip = QVMovieClip::create();
        clip->setAnimFrames(makeFrames(count));
        scene_->addChild(clip);
        return clip;
    }
    // Both clocks must move together: forty steps are one second for the actions and for the
    // delayed calls alike.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Director::shared().mainLoop(kFrame);
            Quarvel::QVDelayCall::shared()->tick(kFrame);
        }
    }
    platform::Scene* scene_ = nullptr;
};

TEST_F(QVMovieClipTest, FrameRateIsClamped) {
    // Zero and negative rates fall back to the default of 12, while rates above 40 are cut to 40.
    const struct { int asked, kept; } cases[] = {{0, 12}, {-3, 12}, {1, 1}, {25, 25}, {40, 40}, {100, 40}};
    for (const auto& c : cases) {
        QVMovieClip* clip = QVMovieClip::create();
        clip->setFPS(c.asked);
        EXPECT_EQ(clip->getFPS(), c.kept) << c.asked;
    }
}

TEST_F(QVMovieClipTest, StartsEmptyAndStillAtTwelveFramesForEver) {
    QVMovieClip* clip = QVMovieClip::create();
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->getFPS(), 12);
    EXPECT_EQ(clip->getLoopCount(), -1);
    EXPECT_EQ(clip->getAnimFrameCount(), 0);
    EXPECT_EQ(clip->getCurrentSpriteFrame(), nullptr);
    clip->play();   // nothing to play
    EXPECT_FALSE(clip->isPlaying());
    clip->setCurrentFrame(3);
    EXPECT_EQ(clip->getCurrentFrame(), 0);
}

TEST_F(QVMovieClipTest, PlaysTheFramesTheGivenNumberOfLoops) {
    QVMovieClip* clip = clipOf(3);
    clip->setFPS(40);   // one frame of the clip per frame of the game
    clip->setLoopCount(2);
    clip->play();
    // The first entry is taken before any step, so play() itself must show frame 0. Five steps
    // then complete two loops of three frames, and the last two steps show that the clip rests on
    // its final frame and stays visible.
    std::vector<int> shown{clip->getCurrentFrame()};
    for (int i = 0; i < 7; ++i) {
        frames(1);
        shown.push_back(clip->getCurrentFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2, 2, 2}));
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(clip->isVisible());
}

TEST_F(QVMovieClipTest, EndlessClipNeverFinishesByItself) {
    QVMovieClip* clip = clipOf(4);
    clip->play();
    // That is 10 seconds; at the default 12 frames a second the four-frame clip goes round about
    // thirty times.
    frames(400);
    EXPECT_TRUE(clip->isPlaying());
    clip->stop();
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->getCurrentFrame(), 0);
    EXPECT_EQ(clip->getNumberOfRunningActions(), 0u);
}

TEST_F(QVMovieClipTest, CurrentFrameIsClampedAndGotoStops) {
    QVMovieClip* clip = clipOf(10);
    const struct { int asked, shown; } cases[] = {{99, 9}, {-4, 0}, {5, 5}};
    for (const auto& c : cases) {
        clip->setCurrentFrame(c.asked);
        EXPECT_EQ(clip->getCurrentFrame(), c.shown) << c.asked;
    }
    // The last case left frame 5 showing, which makeFrames() cut at x = 80.
    EXPECT_EQ(clip->getCurrentSpriteFrame()->getRect().origin.x, 5 * 16.0f);
    clip->play();
    clip->gotoAndStop(7);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->getCurrentFrame(), 7);
}

TEST_F(QVMovieClipTest, RunOutLifetimeFadesOverTwentyFiveFramesThenFinishes) {
    QVMovieClip* clip = clipOf(2);
    int stops = 0;
    clip->setStopListener([&stops](QVMovieClip*) { ++stops; });
    // The lifetime is a single step, so the fade starts almost at once. After 25 steps the opacity
    // has gone from 255 to 5, about ten a step; the next step hides the clip and calls the
    // listener.
    clip->setLifecycle(kFrame);
    frames(25);
    EXPECT_EQ(clip->getOpacity(), 5);
    EXPECT_TRUE(clip->isVisible());
    EXPECT_EQ(stops, 0);
    frames(1);
    EXPECT_FALSE(clip->isVisible());
    EXPECT_EQ(stops, 1);
    // Further steps show that the listener is not called again once the clip has finished.
    frames(5);
    EXPECT_EQ(stops, 1);
}

TEST_F(QVMovieClipTest, PlayCancelsAPendingLifetime) {
    QVMovieClip* clip = clipOf(2);
    clip->setLifecycle(kFrame);
    clip->play();
    // Forty steps are well past the 26 that the lifetime and fade would have needed, so a lifetime
    // still pending would show.
    frames(40);
    EXPECT_EQ(clip->getOpacity(), 255);
    EXPECT_TRUE(clip->isVisible());
}

TEST_F(QVMovieClipTest, RandomPauseRestsBetweenOneAndFiveSecondsAfterEachLoop) {
    QVMovieClip* clip = clipOf(3);
    clip->setFPS(40);
    clip->setRandomPause(true);
    clip->play();
    frames(2);   // frames 1 and 2 shown: the first loop is complete
    EXPECT_EQ(clip->getCurrentFrame(), 2);
    int rested = 0;
    // The limit of 400 steps ends the loop if the clip does not resume, and the upper bound below
    // then fails. A rest of 1 s is 40 steps and one of 5 s is 200, plus one for the step that
    // resumes.
    while (clip->getCurrentFrame() == 2 && rested < 400) {
        frames(1);
        ++rested;
    }
    // 1.0 to 5.0 s of 0.025 s frames, give or take the frame that resumes
    EXPECT_GE(rested, 40);
    EXPECT_LE(rested, 201);
    EXPECT_EQ(clip->getCurrentFrame(), 0);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(QVMovieClipTest, TypeTagIsKept) {
    QVMovieClip* clip = QVMovieClip::create();
    clip->setType(9017);
    EXPECT_EQ(clip->getType(), 9017);
}
