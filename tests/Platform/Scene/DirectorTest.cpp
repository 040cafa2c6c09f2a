/*
 * Checks that the Director puts off scene changes and posted work until a frame runs, and that it
 * keeps a default camera fitted to the window until one is set. Probe scenes write each life-cycle
 * hook into one shared list, so the order of a change can be compared as a whole. Director, Clock
 * and that list are global, so the fixture resets them before each test, and frame() moves
 * everything on by 25 ms.
 */
#include "Platform/Scene/Director.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Scene/Scene.h"

using namespace platform;

namespace {

// Tests also clear this between frames, so that a comparison covers a single scene change.
std::vector<std::string> hooks;

// A scene that writes its hooks, by name, into the shared trace.
struct ProbeScene : Scene {
    std::string name;
    static ProbeScene* make(const std::string& n) {
        ProbeScene* s = createAutoreleased<ProbeScene>();
        s->name = n;
        return s;
    }
    void onEnter() override { Scene::onEnter(); hooks.push_back(name + ".enter"); }
    void onEnterTransitionDidFinish() override { Scene::onEnterTransitionDidFinish(); hooks.push_back(name + ".entered"); }
    // The leaving hooks write before the base call and the entering ones after it, so these lines
    // are written while the scene is still entered.
    void onExitTransitionDidStart() override { hooks.push_back(name + ".exiting"); Scene::onExitTransitionDidStart(); }
    void onExit() override { hooks.push_back(name + ".exit"); Scene::onExit(); }
    void cleanup() override { hooks.push_back(name + ".cleanup"); Scene::cleanup(); }
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::shared().reset();
        Clock::reset();
        hooks.clear();
    }
    // Resets again at the end so that the shared Director does not hold on to this test's scenes
    // or queued work.
    void TearDown() override { Director::shared().reset(); }
    void frame() { Director::shared().mainLoop(0.025f); }
};

} // namespace

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrameInEngineOrder) {
    Director& d = Director::shared();
    d.runWithScene(ProbeScene::make("a"));
    // runWithScene only notes the scene; it becomes the running one in the next frame.
    EXPECT_EQ(d.getRunningScene(), nullptr);
    frame();
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.enter", "a.entered"}));
    hooks.clear();

    d.replaceScene(ProbeScene::make("b"));
    // The cast holds because this test gives the Director nothing but ProbeScene objects.
    EXPECT_EQ(static_cast<ProbeScene*>(d.getRunningScene())->name, "a");
    frame();
    // The old scene is left and cleaned up completely before the new one enters, so the two are
    // never entered together.
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.exiting", "a.exit", "a.cleanup", "b.enter", "b.entered"}));
    EXPECT_EQ(d.getSceneCount(), 1u);
}

TEST_F(DirectorTest, PushKeepsTheSceneAndPopCleansUpTheTop) {
    Director& d = Director::shared();
    d.runWithScene(ProbeScene::make("a"));
    frame();
    d.pushScene(ProbeScene::make("b"));
    frame();
    d.popScene();
    // Drops the hooks of the push, leaving only what the pop causes. The pop itself writes nothing
    // until the frame below.
    hooks.clear();
    frame();
    EXPECT_EQ(hooks, (std::vector<std::string>{"b.exiting", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
    // This takes away the last scene, which ends the Director, again only once a frame has run.
    d.popScene();
    frame();
    EXPECT_TRUE(d.isEnded());
    EXPECT_EQ(d.getRunningScene(), nullptr);
}

TEST_F(DirectorTest, NodesScheduleOnlyWhileRunning) {
    Director& d = Director::shared();
    ProbeScene* scene = ProbeScene::make("a");
    int updates = 0;
    struct Counter : Node {
        // A pointer filled in afterwards, because createAutoreleased is called without arguments
        // here. It must be set before the first update.
        int* n = nullptr;
        void update(float) override { ++*n; }
    };
    Counter* counter = createAutoreleased<Counter>();
    counter->n = &updates;
    // Asked for before the node is in a running scene; updates start only once the scene has
    // entered.
    counter->scheduleUpdate();
    scene->addChild(counter);
    d.runWithScene(scene);
    frame();   // enters, then updates
    frame();
    EXPECT_EQ(updates, 2);
    counter->removeFromParent();   // cleanup unschedules
    frame();
    EXPECT_EQ(updates, 2);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFramesButTheClockMoves) {
    Director& d = Director::shared();
    int runs = 0;
    d.stopAnimation();
    d.performInMainThread([&] { ++runs; });
    int64_t before = Clock::nowMilliseconds();
    frame();
    EXPECT_EQ(runs, 0);
    // The step of 0.025 s is 25 ms. Clock time goes on even though the frame does no work.
    EXPECT_EQ(Clock::nowMilliseconds() - before, 25);
    d.startAnimation();
    // The work posted while stopped was kept, and it runs once in the first frame after the
    // restart.
    frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(DirectorTest, AerialCameraLooksStraightDownUntilTheGameSetsOne) {
    Director& director = Director::shared();
    EXPECT_EQ(director.getAerialViewAngle(), 90) << "sprites stood up by the default angle lie flat";
    // The default follows the window and looks down on the world plane y = h / 2, the
    // ground of a 3D layer at the window centre: its corners and centre project to the
    // clip square's, the far side (-z) at the top.
    for (const Size& window : {Size(1024, 768), Size(800, 600)}) {
        // Setting the window size recomputes the default camera, so each round checks a newly
        // fitted one.
        director.setWinSize(window);
        const float w = window.width, h = window.height;
        EXPECT_EQ(director.getCameraEye().x, w / 2);
        EXPECT_GT(director.getCameraEye().y, h / 2) << "above the ground";
        EXPECT_EQ(director.getCameraEye().z, 0);
        // For a window of 1024 x 768 the ground lies at y = 384 and the visible strip runs from z
        // = 384, at the bottom of the picture, to z = -384 at the top, which is clip y from -1 to
        // 1.
        const struct { Vec3 world; Vec2 clip; } cases[] = {
            {{0, h / 2, h / 2}, {-1, -1}},
            {{w, h / 2, -h / 2}, {1, 1}},
            {{w / 2, h / 2, 0}, {0, 0}},
            {{w, h / 2, h / 2}, {1, -1}},
        };
        for (const auto& c : cases) {
            const Vec3 clip = director.getAerialViewProjection().transformPoint(c.world);
            EXPECT_NEAR(clip.x, c.clip.x, 1e-4f) << w;
            EXPECT_NEAR(clip.y, c.clip.y, 1e-4f) << w;
        }
    }

    // The numbers only have to differ from the default camera's, so that a resize overwriting them
    // would show.
    const Mat4 projection = Mat4::perspective(45, 2, 1, 10);
    director.setAerialViewProjection(projection);
    director.setCameraEye(Vec3(1, 2, 3));
    director.setAerialViewAngle(60);
    director.setWinSize(Size(640, 480));   // the game's camera stays
    EXPECT_TRUE(director.getAerialViewProjection().approxEquals(projection));
    EXPECT_EQ(director.getCameraEye(), Vec3(1, 2, 3));
    EXPECT_EQ(director.getAerialViewAngle(), 60);

    director.reset();
    EXPECT_EQ(director.getAerialViewAngle(), 90);
    // Half of 1024, not of the 640 set above, so the reset puts back the default window size along
    // with the camera.
    EXPECT_EQ(director.getCameraEye().x, 512);
}

TEST_F(DirectorTest, MainThreadQueueTakesWorkFromOtherThreads) {
    Director& d = Director::shared();
    std::atomic<int> posted{0};
    // A plain int is enough, because the posted work runs on this thread alone, inside the frame
    // below.
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                d.performInMainThread([&ran] { ++ran; });
                ++posted;
            }
        });
    }
    // Joining first makes sure that all 4 * 250 = 1000 pieces of work are queued before the frame.
    for (auto& t : threads) t.join();
    EXPECT_EQ(ran, 0);   // nothing runs off the main loop
    frame();
    // A single frame empties the whole queue rather than taking one piece at a time.
    EXPECT_EQ(ran, 1000);
}
