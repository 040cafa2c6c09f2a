/*
 * Runs the loading scene through simulated frames and checks its way to the game scene: start-up
 * queue, progress bar, splash, back key, screen layers and once-a-second ticks. The fixture resets
 * the shared singletons around each test, because the scenes, the queue and the gateway keep their
 * state in them. A test then creates a scene, hands it to the Director and advances it with
 * mainLoop. A WaitingStep in the queue keeps the loading scene on stage until the test calls
 * finish, while an empty queue lets the game scene take over within three frames.
 */
#include "View/UI/QVLoadingScene.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobalDefine.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVGateway.h"
#include "Game/QVHttpClient.h"
#include "Game/QVGameWorld.h"
#include "Game/QVInitAction.h"
#include "Game/QVInitManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVNetwork.h"
#include "Game/QVReplayManager.h"
#include "Foundation/QVTextureController.h"
#include "Game/QVTick.h"
#include "Game/QVStats.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/EventListenerKeyboard.h"
#include "Platform/Input/KeyboardDispatcher.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVGameScene.h"
#include "View/UI/QVWorldMap.h"
#include "support/ImageFiles.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace Quarvel {
namespace {

// A start-up step that waits until the test lets it finish.
class WaitingStep : public QVInitAction {
public:
    static WaitingStep* create() { return platform::createAutoreleased<WaitingStep>(); }
    WaitingStep() : QVInitAction("WaitingStep") {}
    bool init() override { return true; }
    // Counts the call and does not report completion, so the queue stays at this step until the
    // test calls finish. The counter also shows when the queue started: 0 means the step has not
    // been reached.
    void excute() override { ++excuted; }
    int excuted = 0;
};

// A port on 127.0.0.1 whose connections the kernel accepts and nobody ever answers, so a
// request sent there stays in flight; closing it resets them.
class SilentListener {
public:
    // The zeroed address leaves the port at 0, which makes the kernel choose a free one, and
    // getsockname reads the choice back for the URL. Listening is enough for clients to connect,
    // since the kernel completes connections up to the backlog without an accept.
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The chain stops at the first failing call and leaves url_ empty, which is how the test
        // using the listener learns of a failure. A descriptor that was already opened is still
        // closed by the destructor.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 8) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/json2.php";
    }
    ~SilentListener() { close(); }
    // May be called more than once: resetting fd_ to -1 keeps the destructor from closing a
    // descriptor number that has since been given to something else. The leading :: is needed
    // because this method hides the system call of the same name.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    const std::string& url() const { return url_; }

private:
    int fd_ = -1;
    std::string url_;
};

class QVLoadingSceneTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::Director::shared().reset();
        platform::KeyboardDispatcher::shared().reset();
        platform::JavaBridge::shared().reset();
        platform::TextureCache::purge();
        QVTextureController::purge();
        QVUILayers::purge();
        QVGateway::purge();
        QVStorage::purge();
        QVDevice::purge();
        // The start parameters are set on a freshly purged device, and the language is purged
        // after them, so that it is built again with English. The exit texts and the choice of
        // logo_en.png depend on this.
        QVDevice::setStartParameters("{\"Language\":\"en\"}");
        QVLanguage::purge();
        // Reaching the game scene leaves this flag true, so without the reset a later test would
        // take the restart path, where the queue does not run during creation.
        QVLoadingScene::setRestart(false);
        // A step left running by an earlier test would hold the queue up, and a paused
        // registry or a part-filled second the frame loop.
        QVInitManager::purge();
        QVGlobals::purge();
        QVTick::purge();
        QVHttpClient::purge();
        QVStats::shared()->clear();
        QVGameWorld::shared()->setLoaded(false);
        QVLoginUser::shared()->clear();
        QVReplayManager::shared()->clear();
        // Set after the purge above, because it has to land on the new instance.
        QVGlobals::shared()->paused = false;   // the game scene's frame loop ticks the world
    }
    void TearDown() override {
        // The Director lets go of the running scene first, before the layers, textures and queue
        // that the scene works with are purged.
        platform::Director::shared().reset();
        platform::KeyboardDispatcher::shared().reset();
        QVInitManager::purge();
        QVGateway::purge();
        QVHttpClient::purge();
        QVUILayers::purge();
        QVTextureController::purge();
        platform::TextureCache::purge();
        QVDevice::purge();
        platform::JavaBridge::shared().reset();
        PlatformTest::TearDown();
    }
    // The numbered requests the game made of the Java layer, their arguments as texts.
    static std::vector<std::vector<std::string>> javaInvokes() {
        std::vector<std::vector<std::string>> out;
        for (const platform::JavaCall& call : platform::JavaBridge::shared().callsOf("invoke")) {
            std::vector<std::string> arguments;
            for (const platform::JavaArg& arg : call.arguments) {
                arguments.push_back(arg.type == platform::JavaArg::Type::Int ? std::to_string(arg.intValue)
                                                                             : arg.stringValue);
            }
            out.push_back(arguments);
        }
        return out;
    }
    // Sends a key release, because the scenes react to the release and not to the press.
    static void pressBack() {
        platform::KeyboardDispatcher::shared().keyReleased(platform::EventKeyboard::KeyCode::KEY_BACK);
    }
    // Image files (headers only) in the writable folder, searched before the assets.
    void provideImages(const std::vector<std::string>& pngs, const std::vector<std::string>& pkms = {}) {
        // The image names carry the images/ prefix, so that folder has to exist before the files
        // are written.
        ASSERT_EQ(0, ::system(("mkdir -p " + writablePath() + "images").c_str()));
        for (const std::string& name : pngs) testsupport::writePng(writablePath(), name, 1920, 1080);
        for (const std::string& name : pkms) {
            platform::FileUtils::shared().writeDataToFile(testsupport::pkmHeader(1920, 1080), writablePath() + name);
        }
        platform::FileUtils::shared().addSearchPath(writablePath(), true);
    }
    // A frame lasts 0.025 s, so 40 of them stand for one second of play.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) platform::Director::shared().mainLoop(0.025f);
    }
    static platform::Scene* running() { return platform::Director::shared().getRunningScene(); }
    // A first-start scene whose own start-up steps (after the platform's set-up, which
    // runs at once) leave the queue to the test's step, or to none.
    static QVLoadingScene* createWithSteps(WaitingStep* step) {
        // The order matters: create already runs the platform's set-up, clear then drops the steps
        // still queued, and the test's step comes last. A step added before this call would be
        // dropped with the others.
        QVLoadingScene* scene = QVLoadingScene::create();
        QVInitManager::shared()->clear();
        if (step) QVInitManager::shared()->addInitAction(step);
        return scene;
    }
};

TEST_F(QVLoadingSceneTest, EmptyQueueLeadsToTheGameScene) {
    // A newly born user makes the scene report a registration before the login; the flag is
    // expected to be cleared afterwards, so that the registration is reported once.
    QVLoginUser::shared()->setBorn(true);
    platform::Director::shared().runWithScene(createWithSteps(nullptr));
    frames(1);
    EXPECT_TRUE(QVLoadingScene::inDisplay());
    // The first frame put the loading scene on stage; these two give it time to find the queue
    // empty and to switch scenes.
    frames(2);
    ASSERT_NE(nullptr, dynamic_cast<QVGameScene*>(running()));
    EXPECT_TRUE(QVGameScene::inDisplay());
    EXPECT_FALSE(QVLoadingScene::inDisplay());
    EXPECT_TRUE(QVLoadingScene::isRestart());
    EXPECT_TRUE(QVGlobalDefine::shared()->getIsLoadingFinished());
    EXPECT_FALSE(QVLoginUser::shared()->isBorn());
    QVStats* stats = QVStats::shared();
    ASSERT_EQ(2, stats->getQueueSize());
    // The time comes from the first event because the test cannot know the clock. With it the
    // queue must read user,<time>,reg,1 and then user,<time>,login.
    const std::string time = stats->getEvent(0)->getString(1);
    EXPECT_EQ("user," + time + ",reg,1", stats->getEventText(0));
    EXPECT_EQ("user," + time + ",login", stats->getEventText(1));

    // The game scene's update is the frame loop.
    const int steps = QVTick::shared()->getSecondCount();
    frames(40);
    EXPECT_EQ(steps + 1, QVTick::shared()->getSecondCount());
    // During a playback the replay drives the frame instead.
    QVReplayManager::shared()->setReplaying(true);
    // In a playback each of the three frames must advance the replay once, while the normal frame
    // start stays where it was.
    const unsigned starts = QVReplayManager::shared()->getFrameStartCount();
    frames(3);
    EXPECT_EQ(3u, QVReplayManager::shared()->getAdvanceCount());
    EXPECT_EQ(starts, QVReplayManager::shared()->getFrameStartCount());
}

TEST_F(QVLoadingSceneTest, ProgressWaitsAtNinetyUntilTheWorldIsLoaded) {
    testsupport::writePng(writablePath(), "loading_progress.png", 400, 20);
    platform::FileUtils::shared().addSearchPath(writablePath(), true);
    // The unfinished step keeps the loading scene in place for the whole test, even once the bar
    // is full.
    WaitingStep* step = WaitingStep::create();
    platform::Director::shared().runWithScene(createWithSteps(step));
    // The first start runs its queue during initialisation: the platform is set up.
    EXPECT_TRUE(platform::LogBuffer::contains("--- Call QVLocaleInit ---"));
    // 150 frames are more than the bar needs, so a count still at 91 shows that it is waiting and
    // not merely slow.
    frames(150);
    auto* scene = dynamic_cast<QVLoadingScene*>(running());
    ASSERT_NE(nullptr, scene);
    ASSERT_NE(nullptr, scene->getProgressFill());
    // The counter stands one above the percentage shown: 91 goes with a scale of 0.90, and 101
    // with the full 1.0.
    EXPECT_EQ(91, scene->getProgressCount());
    EXPECT_FLOAT_EQ(0.90f, scene->getProgressFill()->getScaleX());
    QVGameWorld::shared()->setLoaded(true);
    // Ten steps are left from 91 to 101, so 20 frames are enough once the world reports itself
    // loaded.
    frames(20);
    EXPECT_EQ(101, scene->getProgressCount());
    EXPECT_FLOAT_EQ(1.0f, scene->getProgressFill()->getScaleX());
    step->finish();
    frames(3);
    EXPECT_NE(nullptr, dynamic_cast<QVGameScene*>(running()));
}

TEST_F(QVLoadingSceneTest, SplashCoversTheWindow) {
    ASSERT_EQ(0, ::system(("mkdir -p " + writablePath() + "images").c_str()));
    testsupport::writePng(writablePath(), "images/splash.png", 1920, 1080);
    platform::FileUtils::shared().addSearchPath(writablePath(), true);
    struct Case {
        float w, h, scale;
    };
    // The scale is the larger of width / 1920 and height / 1080, so that no edge stays bare. At
    // 1024 x 768 these are 0.5333 and 0.7111; with 0.7111 the splash is about 1365 wide and runs
    // past both sides.
    for (const Case& c : {Case{1280, 720, 0.6667f}, Case{1024, 768, 0.7111f}, Case{1920, 1080, 1.0f}}) {
        // The window size is set before the scene is created, because the splash is already scaled
        // when create returns.
        platform::Director::shared().setWinSize(platform::Size(c.w, c.h));
        QVLoadingScene* scene = QVLoadingScene::create();
        ASSERT_NE(nullptr, scene->getSplash());
        EXPECT_NEAR(c.scale, scene->getSplash()->getScale(), 1e-4);
        EXPECT_FLOAT_EQ(c.h / 2, scene->getSplash()->getPositionY());
    }
}

TEST_F(QVLoadingSceneTest, BackKeyStopsAtTheScene) {
    auto* other = platform::EventListenerKeyboard::create();
    int heard = 0;
    other->onKeyReleased = [&heard](platform::EventKeyboard::KeyCode, platform::EventKeyboard*) { ++heard; };
    // This listener stands behind the scene and counts what gets past it: the back key must be
    // swallowed, so heard stays 0, while the menu key must pass and raise it to 1.
    platform::KeyboardDispatcher::shared().addEventListenerWithFixedPriority(other, 10);
    WaitingStep* step = WaitingStep::create();
    platform::Director::shared().runWithScene(createWithSteps(step));
    frames(1);
    platform::KeyboardDispatcher::shared().keyReleased(platform::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(0, heard);
    EXPECT_TRUE(platform::LogBuffer::contains("QVLoadingScene.onKeyReleased:6"));
    platform::KeyboardDispatcher::shared().keyReleased(platform::EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_EQ(1, heard);
}

TEST_F(QVLoadingSceneTest, BackKeyOpensTheExitConfirmationOnBothScenes) {
    // Both scenes are compared with this one list, so each must make exactly one request of the
    // Java layer, with the same texts.
    const std::vector<std::vector<std::string>> exitAlert = {
        {"6", "APP_EXIT", "", "Do you want to leave the game?", "OK", "Cancel"}};
    WaitingStep* step = WaitingStep::create();
    platform::Director::shared().runWithScene(createWithSteps(step));
    frames(1);
    // Start-up may have made requests of its own; clearing them leaves just those caused by the
    // key.
    platform::JavaBridge::shared().clearCalls();
    pressBack();
    EXPECT_EQ(javaInvokes(), exitAlert) << "loading scene";

    step->finish();
    frames(3);
    ASSERT_NE(nullptr, dynamic_cast<QVGameScene*>(running()));
    // The game scene first writes the settings to disk: the player may leave for good.
    QVStorage::shared()->setValue("unsaved_mark", "kept");
    const std::string settingsFile = writablePath() + platform::UserDefault::kFileName;
    // Makes sure the mark is not on disk yet; otherwise finding it after the back key would not
    // prove that the key wrote the settings.
    EXPECT_EQ(platform::FileUtils::shared().getStringFromFile(settingsFile).find("unsaved_mark"), std::string::npos);
    platform::JavaBridge::shared().clearCalls();
    pressBack();
    EXPECT_EQ(javaInvokes(), exitAlert) << "game scene";
    EXPECT_NE(platform::FileUtils::shared().getStringFromFile(settingsFile).find("unsaved_mark\tkept"),
              std::string::npos);
}

TEST_F(QVLoadingSceneTest, EnteringTheStageCountsAsATouch) {
    // With the last touch far in the past checkTouchTime answers true, so the false at the end can
    // only come from a renewed touch time.
    QVGlobals::m_nTouchTime = -100000;   // long ago
    ASSERT_TRUE(QVUIFacade::checkTouchTime());
    WaitingStep* step = WaitingStep::create();
    QVLoadingScene* scene = createWithSteps(step);
    EXPECT_TRUE(QVUIFacade::checkTouchTime()) << "creating the scene is not entering it";
    platform::Director::shared().runWithScene(scene);
    frames(1);
    EXPECT_FALSE(QVUIFacade::checkTouchTime());
}

TEST_F(QVLoadingSceneTest, SplashComesThroughTheTextureControllerWithTheEnglishLogo) {
    // Shipped as ETC only: the texture controller falls back to the ".pkm" file.
    provideImages({"images/logo_en.png", "images/logo_zh-CN.png"}, {"images/splash.pkm"});
    // Replaces the whole search list, so the assets folder cannot supply a splash of its own and
    // hide the fallback.
    platform::FileUtils::shared().setSearchPaths({writablePath()});
    ASSERT_FALSE(QVGlobals::isWQ001());   // this build's server setting is "qv2"
    QVLoadingScene* scene = QVLoadingScene::create();
    platform::Sprite* splash = scene->getSplash();
    ASSERT_NE(nullptr, splash);
    EXPECT_EQ(splash->getTexture()->getPath(), writablePath() + "images/splash.pkm");
    EXPECT_EQ(splash->getTextureRect(), platform::Rect(0, 0, 1920, 1080));
    ASSERT_EQ(1u, splash->getChildrenCount());
    auto* logo = dynamic_cast<platform::Sprite*>(splash->getChildren()[0]);
    ASSERT_NE(nullptr, logo);
    EXPECT_EQ(logo->getTexture()->getPath(), writablePath() + "images/logo_en.png");
    // The position is in the splash's own 1920 x 1080 space: with the anchor at the middle of the
    // left edge, the logo starts 20 from the left and is centred 120 below the top.
    EXPECT_EQ(logo->getPosition(), platform::Vec2(20, 960));
    EXPECT_EQ(logo->getAnchorPoint(), platform::Vec2(0, 0.5f));
}

TEST_F(QVLoadingSceneTest, GameSceneTakesTheScreenLayersAboveTheWorld) {
    // Wherever the stack was before (a previous scene), it moves to the game scene.
    // Held past the frames, whose pool drain would otherwise free it under the test.
    platform::Node* elsewhere = platform::Node::create();
    elsewhere->retain();
    // The order 3 differs from the 1000 expected later, so a move that kept the old order would be
    // noticed.
    elsewhere->addChild(QVUILayers::shared(), 3);
    platform::Director::shared().runWithScene(createWithSteps(nullptr));
    frames(3);
    EXPECT_EQ(0u, elsewhere->getChildrenCount());
    elsewhere->release();
    auto* scene = dynamic_cast<QVGameScene*>(running());
    ASSERT_NE(nullptr, scene);
    ASSERT_EQ(scene, QVUILayers::shared()->getParent());
    EXPECT_EQ(1000, QVUILayers::shared()->getLocalZOrder());
    // Children are kept in drawing order, so being last means being drawn on top.
    EXPECT_EQ(QVUILayers::shared(), scene->getChildren().back()) << "drawn above the game layer and world map";
    ASSERT_EQ(scene, QVWorldMap::shared()->getParent());
    EXPECT_EQ(0, QVWorldMap::shared()->getLocalZOrder());
}

// The gateway and the statistics client tick once a second of frames: the accumulator is
// set back to 0 when it reaches a second, so the remainder is lost.
TEST_F(QVLoadingSceneTest, GatewayTicksOnceASecondOfFrames) {
    struct Case {
        float dt;
        int frames;
        int ticks;
        const char* label;
    };
    // Worked through for 0.6 s frames: the sum reaches 0.6, then 1.2, which ticks and goes back to
    // 0, so 10 frames give 5 ticks. Carrying the 0.2 over would give 6.
    const Case cases[] = {
        {0.6f, 1, 0, "0.6 s: no second yet"},
        {0.6f, 10, 5, "0.6 s frames tick every second frame, not 6 times in 6 s"},
        {0.25f, 12, 3, "four frames of 0.25 s make a second"},
        {0.5f, 3, 1, "the half second after a tick waits for the next"},
        {1.5f, 4, 4, "a frame longer than a second ticks once"},
        // 40 frames of 0.025 s add up to just under 1 in float, so the 41st ticks.
        {0.025f, 40, 0, "40 frames of the game's 40 a second"},
        {0.025f, 82, 2, "82 frames of 0.025 s"},
    };
    QVHttpClient::shared();   // the statistics client ticks only once it exists
    for (const Case& c : cases) {
        // Each case starts with a new scene, queue and gateway, so neither a part-filled second
        // nor a waiting request reaches the next row.
        platform::Director::shared().reset();
        QVInitManager::purge();
        QVGateway::purge();
        SilentListener listener;
        ASSERT_FALSE(listener.url().empty());
        QVGateway* gateway = QVGateway::shared();
        platform::HttpClient::shared().setTimeoutForConnectMs(2000);
        // The read timeout is far longer than a case takes in real time, so the request cannot
        // time out while its age is being checked.
        platform::HttpClient::shared().setTimeoutForReadMs(20000);
        QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
        request->set("mod", "test");
        request->set("act", "tick");
        // Sending only queues the request. In the rows without a tick it is still the gateway's
        // head, but the network has no request in flight.
        ASSERT_EQ(1, gateway->send(request, listener.url().c_str(), nullptr, QVGateway::Callback()));
        request->release();

        // The step is never finished, so the loading scene remains the one being updated for all
        // frames of the case.
        WaitingStep* step = WaitingStep::create();
        QVInitManager::shared()->addInitAction(step);
        platform::Director::shared().runWithScene(QVLoadingScene::create());
        // A length of 0 brings the scene on stage without adding to the second that is being
        // measured.
        platform::Director::shared().mainLoop(0);   // on stage: updates from the next frame on
        // The count is shared and runs on from row to row, so the difference is compared.
        const unsigned clientTicks = QVHttpClient::getTickCount();
        for (int i = 0; i < c.frames; ++i) platform::Director::shared().mainLoop(c.dt);

        EXPECT_EQ(QVHttpClient::getTickCount() - clientTicks, unsigned(c.ticks)) << c.label;
        // The first gateway tick sends the request; each later one finds it in flight and
        // ages it by a second.
        EXPECT_EQ(gateway->getNetwork()->getRequestCount(), c.ticks > 0 ? 1 : 0) << c.label;
        ASSERT_NE(nullptr, gateway->getHead()) << c.label;
        // The age is one less than the ticks, because the first tick sends: 5 ticks leave an age
        // of 4. Without a tick it is 0, not -1.
        EXPECT_EQ(gateway->getHead()->age, c.ticks > 0 ? c.ticks - 1 : 0) << c.label;

        // The transfer ends when the listener goes; its late completion finds no one.
        QVGateway::purge();
        listener.close();
        // The next row starts only after the aborted transfer is gone, as the HTTP client is
        // shared between rows.
        EXPECT_TRUE(testsupport::pumpMainThreadUntil(
            [] { return platform::HttpClient::shared().getPendingCount() == 0; }))
            << c.label;
    }
    platform::Director::shared().reset();
}

TEST_F(QVLoadingSceneTest, RestartRunsItsQueueOnEnteringTheStage) {
    QVLoadingScene::setRestart(true);
    WaitingStep* step = WaitingStep::create();
    // Added before the scene exists, which works here because a restart leaves the queue alone
    // during creation: the step's count is 0 after create and 1 after the first frame.
    QVInitManager::shared()->addInitAction(step);
    QVLoadingScene* scene = QVLoadingScene::create();
    EXPECT_EQ(0, step->excuted);
    platform::Director::shared().runWithScene(scene);
    frames(1);
    EXPECT_EQ(1, step->excuted);
    EXPECT_TRUE(platform::LogBuffer::contains("(QVDevice)restart Game"));
}

} // namespace
} // namespace Quarvel
