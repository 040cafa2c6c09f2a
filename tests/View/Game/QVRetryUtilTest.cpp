/*
 * The login check is run here against scripted answers, with the retry object stepped frame by
 * frame. An answer can halt the game behind a popup, lead to a timed retry, or succeed and let the
 * world be rendered once its scenery has loaded. The tests tell these apart by counting frames
 * until a request is resent, by the requests the server received and by the shared halted,
 * rendered and error-popup states. Because those states are global, the looping tests reset them
 * at the start of each round.
 */
#include "Game/QVRetryUtil.h"

#include "Model/QVGoogleChannel.h"
#include "View/Dlg/QVRobotDlg.h"
#include "View/UI/QVGameLayer.h"
#include "support/fixtures/QVRetryUtilFixture.h"

namespace Quarvel {
namespace {

// Each refusal comes with fields that explain it, and that matters for code 3: with an update URL
// it halts the game here, while the bare code in the last test is retried.
TEST_F(QVRetryUtilTest, RefusalsStopTheRetriesAndKeepTheSessionOutOfTheLog) {
    struct Case {
        int code;
        const char* fields;
        const char* label;
    };
    const Case cases[] = {
        {3, R"("url":"http://update.example/qv","force_update":1)", "update required"},
        {22, R"("block_due":1893456000)", "account blocked"},
        {40, R"("left_time":600)", "maintenance"},
        {18, R"("left_time":300,"uname_attack":"Raider")", "base under attack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(server_.reset());
        const int code = c.code;
        // Session, uuid and configs are put into every answer so that their absence from the log
        // proves something; the code itself must still be logged.
        ASSERT_TRUE(server_.script(R"({"answers":[{"code":)" + std::to_string(code) + R"(,"fields":{)" + c.fields +
                                   R"(,"s":"secret-session","uuid":"secret-uuid","configs":"{}"}}]})"));
        // The previous case leaves the game halted and its answer in the log, and either would let
        // this case pass or fail on old state.
        QVGlobals::shared()->halted = false;
        platform::LogBuffer::clear();
        startCheck();
        answer();
        // Zero means that nothing was resent. At 0.25 s a frame, 80 frames are 20 s, well past the
        // longest retry delay of 8 s.
        EXPECT_EQ(0, framesUntilResent(80)) << "no retry without the player";
        EXPECT_TRUE(QVGlobals::shared()->halted) << "a popup waits for the player";
        EXPECT_EQ(1, serverRequestsOf("user"));
        EXPECT_TRUE(platform::LogBuffer::contains("\"code\":" + std::to_string(code)));
        EXPECT_FALSE(platform::LogBuffer::contains("secret-session"));
        EXPECT_FALSE(platform::LogBuffer::contains("secret-uuid"));
        EXPECT_FALSE(platform::LogBuffer::contains("\"configs\""));
    }
    // Under attack: the popup names the attacker, and its button asks again at once.
    EXPECT_EQ("Raider", QVRobotDlg::shared()->getAttackerName());
    // The loop ended on the attack case, so this acts on that popup's state; exactly one request
    // must be queued without any frame passing.
    retry_->errorCallback();
    EXPECT_EQ(1u, gateway_->getQueueSize());
}

TEST_F(QVRetryUtilTest, RenderingWaitsForTheSceneryButATutorialPlayerIsNotRendered) {
    // One scenery texture that is not loaded yet.
    const std::string assets = writablePath() + "assets/";
    std::error_code made;
    std::filesystem::create_directories(assets + "3D/changjing", made);
    ASSERT_FALSE(made) << made.message();
    // The file only has to be found under the search path, so a 16 by 16 image header is enough
    // content.
    platform::FileUtils::shared().writeDataToFile(testsupport::pngHeader(16, 16), assets + "3D/changjing/shan1.pkm");
    platform::FileUtils::shared().addSearchPath(assets, true);

    struct Case {
        bool tutorial;
        int replayId;   // what the rendered login gives the replay manager
    };
    // Both players end up with the world marked as rendered. What separates them is the replay id:
    // the answer offers 77 to both, but the tutorial player's replay manager stays at 0.
    for (const Case& c : {Case{false, 77}, Case{true, 0}}) {
        SCOPED_TRACE(c.tutorial ? "tutorial" : "returning");
        ASSERT_TRUE(server_.reset());
        ASSERT_TRUE(server_.newPlayersInTutorial(c.tutorial));
        QVLoginUser::shared()->clear();
        QVGameWorld::shared()->setRendered(false);
        QVReplayManager::shared()->setReplayId(0);
        // Without this the second round would find the texture loaded by the first, and there
        // would be nothing to wait for.
        platform::TextureCache::purge();
        scriptCheck(R"({"replayid":77})");
        startCheck();
        answer();
        QVGameLayer::shared()->loadImagesAsync();   // asked for; arrives at the next frame
        ASSERT_FALSE(QVGameLayer::shared()->hasImagesLoaded());
        // The login has succeeded by now, yet advanceTime() returns false until the scenery is in;
        // only then does it report that it is done.
        EXPECT_FALSE(retry_->advanceTime(kFrame));
        EXPECT_TRUE(retry_->isSucceeded());
        EXPECT_FALSE(QVGameWorld::shared()->isRendered()) << "the scenery is not there yet";
        // A director frame of zero length delivers the pending texture without moving any timer.
        platform::Director::shared().mainLoop(0);
        EXPECT_TRUE(retry_->advanceTime(kFrame));
        EXPECT_TRUE(QVGameWorld::shared()->isRendered());
        EXPECT_TRUE(RTSTriggers::shared()->isArmed()) << "\"Startup\" raised";
        EXPECT_EQ(c.tutorial, QVLoginUser::shared()->isInTutorial());
        EXPECT_EQ(c.tutorial, QVLoginUser::shared()->isBorn());
        EXPECT_EQ(c.replayId, QVReplayManager::shared()->getReplayId());
        EXPECT_EQ(RETRY_NONE, retry_->getRetryType()) << "done: the handshake is idle";
    }
}

TEST_F(QVRetryUtilTest, FailuresRetryAfterTwoFourAndEightSecondsThenAskThePlayer) {
    ASSERT_TRUE(server_.script(R"({"answers":[{"code":3},{"code":3},{"code":3},{"code":3}]})"));
    startCheck();
    // The frame that takes the answer, then frames of 0.25 s until just past 2, 4 and 8 s.
    const int expected[] = {10, 18, 34};
    // The counts are the delay in frames plus two, one for taking the answer and one for going
    // past the limit: 2 s is 8 + 2 = 10, 4 s is 16 + 2 = 18 and 8 s is 32 + 2 = 34.
    for (int frames : expected) {
        answer();
        EXPECT_EQ(frames, framesUntilResent(40));
        EXPECT_FALSE(QVFatalErrorManager::shared()->inDisplay());
    }
    answer();
    EXPECT_EQ(0, framesUntilResent(80)) << "the fourth failure waits for the player";
    EXPECT_TRUE(QVFatalErrorManager::shared()->inDisplay());
    EXPECT_TRUE(platform::LogBuffer::contains("m_nRetry > MAX_RETRY_COUNT"));
    // The first request and three retries make four, which also uses up the four scripted
    // failures, so the request sent by the button gets a normal answer.
    EXPECT_EQ(4, serverRequestsOf("user"));
    // Its button sends at once, with the count started again.
    QVFatalErrorManager::shared()->onReconnect(nullptr);
    EXPECT_FALSE(QVFatalErrorManager::shared()->inDisplay());
    EXPECT_EQ(1u, gateway_->getQueueSize());
    answer();
    EXPECT_TRUE(retry_->advanceTime(kFrame));
}

} // namespace
} // namespace Quarvel
