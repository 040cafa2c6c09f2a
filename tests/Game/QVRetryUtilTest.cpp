/*
 * Takes the retry object through sign-in and account creation with a scripted server and checks
 * what each exchange leaves in the shared singletons, in storage, on disk and in the log. A test
 * scripts the server, sends with startCheck() or sendRequest(), lets the reply come in with
 * answer() and has it processed by advanceTime(), so the results can be checked only after that
 * last call. The singletons keep their state between two exchanges of one test, which the creation
 * test uses by signing in first.
 */
#include "Game/QVRetryUtil.h"

#include "support/fixtures/QVRetryUtilFixture.h"

namespace Quarvel {
namespace {

TEST_F(QVRetryUtilTest, UserCheckInstallsThePlayerAndTheConfiguration) {
    // Seeds an old splash path, so that the empty value read back below shows that the check
    // cleared it. Without the seed that expectation would say nothing.
    QVStorage::shared()->setValue("MOX_SPLASH", "images/old_splash.png");
    // The second argument names "tz" as the field the answer goes without, so the time zone of 8
    // expected below is the default. The numbers 120 and -40 are read back from storage as texts.
    scriptCheck(R"({"img":"default","lx":120,"ly":-40})", R"(["tz"])");
    startCheck();
    answer();
    EXPECT_TRUE(retry_->advanceTime(kFrame)) << "no scenery to wait for";
    QVLoginUser* user = QVLoginUser::shared();
    // The server picks the id, so the test checks its range and how the others follow from it: a
    // user 1001 would have base 1001 and platform id "qv-1001".
    EXPECT_GT(user->getUserId(), 1000);
    EXPECT_EQ(user->getUserId(), user->getBaseId());
    EXPECT_EQ(1, user->getServerId());
    EXPECT_EQ("qv-" + std::to_string(user->getUserId()), user->getPlatformUserId());
    EXPECT_EQ(0u, user->getSession().find("sess-"));
    EXPECT_FALSE(user->isInTutorial());
    EXPECT_EQ(8, QVGlobals::shared()->timeZone) << "Beijing time without \"tz\"";
    EXPECT_EQ("", QVStorage::shared()->getValue("MOX_SPLASH"));
    EXPECT_EQ("120", QVStorage::shared()->getValue("LOGOX"));
    EXPECT_EQ("-40", QVStorage::shared()->getValue("LOGOY"));
    // The version is also part of the file name checked next: "fixture-2" gives
    // cfg_fixture-2.json.
    EXPECT_EQ("fixture-2", QVConfigs::shared()->getConfigVersion());
    // The fixture configuration is long: it is kept for the next start and installed.
    EXPECT_TRUE(platform::FileUtils::shared().isFileExist(writablePath() + "cfg_fixture-2.json"));
    EXPECT_EQ(600, QVConfigs::shared()->getInteger("max_seconds_enterbg"));
    EXPECT_EQ(1u, QVReplayManager::shared()->getInitializeCount());
    EXPECT_EQ(6u, QVRechargeProc::shared()->getPacks().size());
    // The next start signs in with the session.
    EXPECT_EQ(1, serverRequestsOf("user"));
}

// The two sizes stand on either side of the limit: 1024 leaves no file, 1025 does. Each version
// holds its size, so neither round can find the file of the other.
TEST_F(QVRetryUtilTest, OnlyAConfigurationLongerThan1024IsSaved) {
    struct Case {
        size_t size;
        bool saved;
    };
    for (const Case& c : {Case{1024, false}, Case{1025, true}}) {
        const std::string version = "size-" + std::to_string(c.size);
        // The text is JSON inside JSON: its quotes go escaped.
        std::string escaped;
        // The added backslashes go away when the answer is decoded, so they do not count towards
        // the size under test: {"a":1} travels as {\"a\":1}.
        for (char ch : configOfSize(c.size)) escaped += ch == '"' ? std::string("\\\"") : std::string(1, ch);
        scriptCheck(R"({"cv":")" + version + R"(","configs":")" + escaped + "\"}");
        QVGameWorld::shared()->setRendered(false);
        startCheck();
        answer();
        retry_->advanceTime(kFrame);
        EXPECT_EQ(c.saved, platform::FileUtils::shared().isFileExist(writablePath() + "cfg_" + version + ".json"))
            << c.size;
    }
}

// A handshake answer that is no JSON is logged by its first 200 bytes, masked as the
// statistics' texts are, with the whole body's length: never the body whole.
TEST_F(QVRetryUtilTest, AnAnswerThatIsNoJsonIsLoggedByItsHeadAndLength) {
    const std::string head = "Bad gateway password=hunter2&x=";
    const std::string body = head + std::string(5000, 'z') + "TAILEND";
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"user_check","body":")" + body + R"("}]})"));
    // Emptied before the exchange, so that the checks below judge only what is logged from here
    // on.
    platform::LogBuffer::clear();
    startCheck();
    answer();
    retry_->advanceTime(kFrame);
    EXPECT_TRUE(platform::LogBuffer::contains("\"code\":100003")) << platform::LogBuffer::text();
    EXPECT_TRUE(platform::LogBuffer::contains("Bad gateway password=***&x=zzz")) << platform::LogBuffer::text();
    EXPECT_TRUE(platform::LogBuffer::contains("(" + std::to_string(body.size()) + " bytes)"));
    EXPECT_FALSE(platform::LogBuffer::contains("hunter2"));
    EXPECT_FALSE(platform::LogBuffer::contains("TAILEND"));
    // The head is 31 bytes long, so a cut at 200 leaves 169 z's, or 173 if the masking, which
    // shortens the head by 4, comes before the cut. A run of 200 would mean that too much was
    // logged.
    EXPECT_FALSE(platform::LogBuffer::contains(std::string(200, 'z')));
}

TEST_F(QVRetryUtilTest, UserCreateEndsTheTutorialWithThreeHeroes) {
    RTSConfiguration::shared()->load();
    ASSERT_TRUE(server_.newPlayersInTutorial(true));
    startCheck();
    answer();
    ASSERT_TRUE(retry_->advanceTime(kFrame));
    ASSERT_TRUE(QVLoginUser::shared()->isInTutorial());
    QVGameWorld::shared()->setPlayerName("Ada");
    QVDevice::setStartParameters(R"({"Language":"en","DeviceName":"Pixel 7 Pro"})");
    // Forgets the calls made during the sign-in, so that the list gathered below holds those of
    // the creation alone.
    platform::JavaBridge::shared().clearCalls();
    const unsigned savesBefore = QVGameWorld::shared()->getSaveNowCount();

    retry_->setRetryType(RETRY_USER_CREATE);
    retry_->sendRequest();
    EXPECT_EQ(savesBefore + 1, QVGameWorld::shared()->getSaveNowCount()) << "the tutorial's base first";
    answer();
    EXPECT_TRUE(retry_->advanceTime(kFrame));

    QVLoginUser* user = QVLoginUser::shared();
    EXPECT_FALSE(user->isInTutorial());
    EXPECT_EQ(user->getUserId(), QVGameWorld::shared()->getUserId());
    EXPECT_EQ(user->getBaseId(), QVGameWorld::shared()->getBaseId());
    EXPECT_EQ("Pixel_7_Pro", lastField("create", "m"));
    EXPECT_EQ(user->getPlatformUserId(), lastField("create", "puid"));
    std::vector<int> heroIds;
    for (RTSHero* hero : RTSUnitManager::shared()->getHeroes()) heroIds.push_back(static_cast<int>(hero->getModel()->getId()));
    EXPECT_EQ((std::vector<int>{501, 502, 503}), heroIds);
    std::vector<std::string> created;
    // Gathers the texts of every invoke call whose first argument is 14 into one list. A second
    // such call would make it longer than the four texts expected, so it fails the test just as a
    // missing call does. The check for no arguments must come before arguments[0] is read.
    for (const platform::JavaCall& call : platform::JavaBridge::shared().callsOf("invoke")) {
        if (call.arguments.empty() || call.arguments[0].intValue != 14) continue;
        for (size_t i = 1; i < call.arguments.size(); ++i) created.push_back(call.arguments[i].stringValue);
    }
    EXPECT_EQ((std::vector<std::string>{std::to_string(user->getUserId()), "Ada", "1", "CreateUser"}), created);
    EXPECT_EQ(1u, RTSTriggers::shared()->getNotifyCount("OnUserCreated"));
    EXPECT_EQ(savesBefore + 2, QVGameWorld::shared()->getSaveNowCount()) << "the new account's base";
    EXPECT_EQ(RETRY_NONE, retry_->getRetryType());
}

} // namespace
} // namespace Quarvel
