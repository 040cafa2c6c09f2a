/*
 * Runs the statistics sender against a loopback server and checks what it queues, when it sends
 * and what it keeps when a transfer fails. Events enter through reportEvent(), each tick() moves
 * the clock by a second and may start a transfer, and waitForAnswer() ticks the HTTP client until
 * that transfer is over. Batches, heartbeats, push tokens, visits and crash reports share one
 * transfer slot, so a test has to wait for one to end before it expects the next. What arrived is
 * then read back from the server's own record.
 */
#include "Game/QVStats.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVMD5.h"
#include "Foundation/QVStorage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVHttpClient.h"
#include "Game/QVLoginUser.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/UserDefault.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

const char* kTestSalt = "qv-test-salt";
const char* kNoValue = "";
// Both formats start with a valid %d, so refusing them means dropping the whole event, not
// queueing the part that could be formatted.
const char* kHexFormat = "%d%x";
const char* kLonePercent = "%d%";

// Gets a port number at which this process does not listen. The port in the zeroed address is 0,
// which makes bind() pick a free one; getsockname() then tells which it was.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname() reads this as the room it has and writes back the length used, so it must be
    // set before the call.
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is kept in network byte order: without the conversion, port 0x1234 would read as
    // 0x3412 on a little-endian machine.
    return ntohs(address.sin_port);
}

// The exit code 42 tells the crash test's parent that this handler ran. Unlike exit(), _exit() may
// be called in a signal handler, and it runs no exit handlers or static destructors in the forked
// child.
void onMarkedSignal(int) {
    ::_exit(42);
}

// The test salt in the environment before the loopback server starts, so that the server
// and the game share it whatever an earlier test left there.
struct TestSaltSetting {
    // The last argument of setenv() makes it replace a value that is already there.
    TestSaltSetting() {
        ::setenv("QV_STATS_SALT", kTestSalt, 1);
        ::unsetenv("QV_SETTINGS_FILE");
    }
};

} // namespace

// The statistics sender against the loopback server's statistics and analytics pages,
// with a background client that wakes every few milliseconds.
class QVStatsTest : public testsupport::PlatformTest {
protected:
    // The addresses, parameters and ids are set after purgeAll(), so that the purge cannot undo
    // them.
    void SetUp() override {
        PlatformTest::SetUp();
        purgeAll();
        ASSERT_TRUE(server_.isRunning());
        QVDevice::setStartParameters(R"({"Reffer":"utm_source=x&utm_medium=y","Language":"en"})");
        QVGlobals::setServerBaseAddress(server_.baseUrl());
        QVStats::setAnalyticsBaseAddress(server_.baseUrl() + "/analytics");
        QVHttpClient::setWakeInterval(0.01);
        // The space makes the escaping visible: the heartbeat's path must hold "player%201", while
        // the server reads the user back as "player 1".
        QVLoginUser::shared()->setPlatformUserId("player 1");
        // Puts server time 100 seconds ahead of the local clock, so that an event stamped with
        // local time would fail the check of its text.
        QVGameWorld::shared()->setServerTimeOffset(100);
    }
    void TearDown() override {
        purgeAll();
        PlatformTest::TearDown();
    }
    // Runs both before and after each test, so that a test neither starts with the singletons of
    // an earlier one nor leaves its own behind.
    static void purgeAll() {
        QVStats::purge();
        QVHttpClient::purge();
        QVStorage::purge();
        QVLoginUser::purge();
        QVGameWorld::purge();
        QVGlobals::purge();
        QVDevice::purge();
    }
    static QVStats* stats() { return QVStats::shared(); }
    // One second of the game.
    static void tick(int seconds = 1) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the sender's tick, so that the sender sees the new second.
            platform::Clock::advance(1.0);
            stats()->tick();
            QVHttpClient::tick();
        }
    }
    // Waits (in real time) until the transfer in flight has been answered or given up.
    static bool waitForAnswer() {
        // The limit is measured in real time because the game's clock does not move in this loop.
        // The sender is not ticked here either, so waiting adds nothing to its tick counts. The
        // callers assert on the result, so an answer that does not come within 10 seconds fails
        // the test instead of hanging it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (stats()->isInFlight()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            QVHttpClient::tick();
        }
        return true;
    }
    static void queueEvents(int count, int first = 0) {
        // The numbers let a test tell which events are left: queueEvents(2, 100) queues 100 and
        // 101, each found at index 2 of its event, after the name and the time.
        for (int i = 0; i < count; ++i) stats()->reportEvent("e", "%d", first + i);
    }
    // What the statistics and analytics pages received; owned by the caller.
    QVData* received() { return QVJson::decode(server_.sideRequests()); }
    // The event texts of every "/log.php" batch received, in order.
    std::vector<std::vector<std::string>> batches() {
        std::vector<std::vector<std::string>> result;
        QVData* requests = received();
        for (int i = 0; requests && i < requests->count(); ++i) {
            const QVData* request = requests->getItem(i);
            // The record also holds heartbeats, visits and push tokens, which are passed over
            // here. For the batches the token is checked as well, so each test that calls this
            // also tests the signing.
            if (std::string(request->getString("path")) != "/log.php") continue;
            EXPECT_TRUE(request->getBoolean("token_ok"));
            // The field is JSON text inside the JSON record and needs a decoding of its own. If
            // that fails, an empty batch is added, so the count of batches still equals the count
            // of requests.
            QVData* texts = QVJson::decode(request->getItem("fields")->getString("stats"));
            std::vector<std::string> batch;
            for (int j = 0; texts && j < texts->count(); ++j) batch.push_back(texts->getString(j));
            if (texts) texts->release();
            result.push_back(batch);
        }
        // The texts have been copied into strings by now, so the record they came from can go.
        if (requests) requests->release();
        return result;
    }

    // Must stay declared above server_: members are built in the order of their declaration, and
    // the server has to start with the salt already in the environment.
    TestSaltSetting salt_;
    testsupport::LoopbackServer server_;
};

// Either of two conditions starts a batch. With 31 events the first tick sends; with 30 or fewer
// the batch goes at tick 61, the first after sixty have passed; an empty queue sends nothing.
TEST_F(QVStatsTest, BatchesGoAtTheNextTickPastThirtyEventsOrOnceSixtyTicksHavePassed) {
    struct Case {
        const char* label;
        int events;
        int sendingTick;   // 0: none within 100 ticks
    };
    const Case cases[] = {
        {"31 events", 31, 1},
        {"30 events", 30, 61},
        {"one event", 1, 61},
        {"no event", 0, 0},
    };
    std::vector<size_t> sizes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows count their ticks from 1, so the sender's wait must start over too: ticks left
        // from the row before would make 61 come out lower.
        stats()->clear();
        queueEvents(c.events);
        int sendingTick = 0;
        for (int t = 1; t <= 100 && sendingTick == 0; ++t) {
            tick();
            // This alone does not tell a batch from another transfer; the batch size checked after
            // the loop does.
            if (stats()->isInFlight()) sendingTick = t;
        }
        EXPECT_EQ(c.sendingTick, sendingTick);
        // A row without a batch stays out of sizes, which must match the server's list one for
        // one: 31, 30, 1.
        if (sendingTick == 0) continue;
        EXPECT_EQ(c.events, stats()->getBatchSize());
        ASSERT_TRUE(waitForAnswer());
        EXPECT_EQ(0, stats()->getQueueSize());
        sizes.push_back(static_cast<size_t>(c.events));
    }
    const auto sent = batches();
    ASSERT_EQ(sizes.size(), sent.size());
    for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(sizes[i], sent[i].size());
}

TEST_F(QVStatsTest, EventsHoldTheirNameServerTimeAndFormattedValues) {
    const std::string time = std::to_string(platform::Clock::epochSeconds() + 100);
    struct Case {
        const char* label;
        std::function<void()> report;
        const char* expected;   // null: nothing queued
    };
    // A format without a value, as a variable: the compiler is told that this is meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    const auto noValue = [] { stats()->reportEvent("ev", kNoValue); };
#pragma GCC diagnostic pop
    const Case cases[] = {
        {"an int and a text", [] { stats()->reportEvent("ev", "%d%s", 5, "x"); }, ",5,x"},
        {"a text and an int", [] { stats()->reportEvent("user", "%s%d", "reg", 1); }, ",reg,1"},
        {"a text with commas", [] { stats()->reportEvent("error", "%d%s", 100002, "code=1, mod=a"); },
         ",100002,code=1, mod=a"},
        // Formats a caller got wrong, passed as variables as they would come from a table.
        {"no value", noValue, nullptr},
        {"another conversion", [] { stats()->reportEvent("ev", kHexFormat, 5, 6); }, nullptr},
        {"a lone percent", [] { stats()->reportEvent("ev", kLonePercent, 5); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        stats()->clear();
        c.report();
        if (!c.expected) {
            EXPECT_EQ(0, stats()->getQueueSize());
            continue;
        }
        ASSERT_EQ(1, stats()->getQueueSize());
        const QVData* event = stats()->getEvent(0);
        EXPECT_EQ(time, event->getString(1));
        // The name is taken from the event because the rows use several. Values are joined by
        // commas without escaping, so "code=1, mod=a" adds a comma of its own, and splitting the
        // text does not always give the fields back.
        EXPECT_EQ(std::string(event->getString(0)) + "," + time + c.expected, stats()->getEventText(0));
    }
    stats()->clear();
    stats()->reportEvent("ev", "%d%s", 5, "x");
    const QVData* event = stats()->getEvent(0);
    // The four fields are the name, the time and the two values. A %d value is kept as an integer,
    // not as its digits.
    ASSERT_EQ(4, event->count());
    EXPECT_TRUE(event->getItem(2)->isInteger());
    EXPECT_EQ(5, event->getInteger(2));
    EXPECT_STREQ("x", event->getString(3));
}

TEST_F(QVStatsTest, EventsQueuedDuringABatchSurviveItsAnswer) {
    // The delay keeps the first batch under way while two more events are queued. Its answer must
    // then remove the 31 events that were sent and no others: emptying the whole queue would lose
    // 100 and 101.
    ASSERT_TRUE(server_.sideScript(R"({"answers":[{"path":"/log.php","delay":0.3}]})"));
    queueEvents(31);
    tick();
    ASSERT_TRUE(stats()->isInFlight());
    queueEvents(2, 100);
    ASSERT_TRUE(waitForAnswer());
    ASSERT_EQ(2, stats()->getQueueSize());
    EXPECT_EQ(100, stats()->getEvent(0)->getInteger(2));
    EXPECT_EQ(101, stats()->getEvent(1)->getInteger(2));
    const auto sent = batches();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(31u, sent[0].size());
}

TEST_F(QVStatsTest, ABatchHeldBackByTheHeartbeatGoesLaterAndDropsNothing) {
    QVLoginUser::shared()->setUserId(7);
    ASSERT_TRUE(server_.sideScript(R"({"answers":[{"path":"/v4/qv2/","delay":0.3}]})"));
    // Uses up the heartbeat's waiting time with an empty queue, so that on the next tick both the
    // heartbeat and the batch of 31 are due.
    tick(QVStats::HEARTBEAT_TICKS);
    queueEvents(31);
    tick();   // the heartbeat goes; the batch must wait
    ASSERT_TRUE(stats()->isInFlight());
    EXPECT_EQ(0, stats()->getBatchSize());
    ASSERT_TRUE(waitForAnswer());
    // The heartbeat's answer must not be taken for the batch's. The events are all still queued
    // and, being more than thirty, go at the very next tick.
    EXPECT_EQ(31, stats()->getQueueSize());
    tick();
    EXPECT_EQ(31, stats()->getBatchSize());
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(0, stats()->getQueueSize());

    QVData* requests = received();
    ASSERT_NE(nullptr, requests);
    ASSERT_EQ(2, requests->count());
    EXPECT_STREQ("/analytics/v4/qv2/player%201", requests->getItem(0)->getString("path"));
    EXPECT_STREQ("player 1", requests->getItem(0)->getString("user"));
    EXPECT_STREQ("action=heartbeat", requests->getItem(0)->getString("query"));
    EXPECT_STREQ("/log.php", requests->getItem(1)->getString("path"));
    requests->release();
    const auto sent = batches();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(31u, sent[0].size());
    // The player's id stays out of the log.
    EXPECT_FALSE(platform::LogBuffer::contains("player"));
}

TEST_F(QVStatsTest, AFailedBatchKeepsItsEventsAndGoesAgain) {
    // Nothing listens at this port, so the transfer fails. Events leave the queue when a batch is
    // accepted, not when it is sent: afterwards the batch size is back to 0 and the queue still
    // holds 31.
    QVGlobals::setServerBaseAddress("http://127.0.0.1:" + std::to_string(closedPort()));
    queueEvents(31);
    tick();
    ASSERT_TRUE(stats()->isInFlight());
    ASSERT_TRUE(waitForAnswer());   // given up by the client
    EXPECT_EQ(31, stats()->getQueueSize());
    EXPECT_EQ(0, stats()->getBatchSize());

    QVGlobals::setServerBaseAddress(server_.baseUrl());
    tick();
    ASSERT_TRUE(stats()->isInFlight());
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(0, stats()->getQueueSize());
    const auto sent = batches();
    ASSERT_EQ(1u, sent.size());
    ASSERT_EQ(31u, sent[0].size());
    // The event numbered 0 is still the first, so the failed attempt did not change the order.
    EXPECT_NE(std::string::npos, sent[0][0].find(",0")) << sent[0][0];
}

// The events are numbered from 0 and no tick runs, so none is sent: the five numbered 0 to 4 are
// dropped, and 5 moves to the front.
TEST_F(QVStatsTest, TheQueueDropsItsOldestEventsBeyondItsBound) {
    queueEvents(QVStats::MAX_QUEUED_EVENTS + 5);
    EXPECT_EQ(QVStats::MAX_QUEUED_EVENTS, stats()->getQueueSize());
    EXPECT_EQ(5, stats()->getEvent(0)->getInteger(2));
    EXPECT_TRUE(platform::LogBuffer::contains("the oldest is dropped"));
}

TEST_F(QVStatsTest, HeartbeatEvery291TicksOnlyWithAUserIdAndTheSettingsFlushedAlways) {
    struct Case {
        const char* label;
        int userId;
        bool heartbeat;
    };
    const Case cases[] = {{"no user yet", 0, false}, {"a user", 7, true}};
    const std::string settingsFile = writablePath() + platform::UserDefault::kFileName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        stats()->clear();
        QVLoginUser::shared()->setUserId(c.userId);
        // With the file gone and a new value stored, the file can be back only through a flush
        // made during this row.
        platform::FileUtils::shared().removeFile(settingsFile);
        QVStorage::shared()->setValue("probe", c.label);
        tick(QVStats::HEARTBEAT_TICKS);
        EXPECT_FALSE(stats()->isInFlight());
        EXPECT_FALSE(platform::FileUtils::shared().isFileExist(settingsFile));
        tick();
        EXPECT_TRUE(platform::FileUtils::shared().isFileExist(settingsFile));
        EXPECT_EQ(c.heartbeat, stats()->isInFlight());
        // Returns true at once when nothing is in flight, as in the row without a user.
        ASSERT_TRUE(waitForAnswer());
    }
    QVData* requests = received();
    ASSERT_NE(nullptr, requests);
    ASSERT_EQ(1, requests->count());
    EXPECT_STREQ("GET", requests->getItem(0)->getString("method"));
    requests->release();
}

TEST_F(QVStatsTest, APushTokenFromTheTutorialIsReportedAfterItAndForgottenOnlyWhenAccepted) {
    ASSERT_TRUE(server_.sideScript(R"({"answers":[{"path":"report_push_token.php","status":500}]})"));
    QVLoginUser::shared()->setInTutorial(true);
    QVGlobals::setParseToken("push-token-1");
    // Three full periods pass without a transfer, so it is the tutorial that holds the token back,
    // not the timing.
    tick(3 * QVStats::PUSH_TOKEN_TICKS);
    EXPECT_FALSE(stats()->isInFlight());

    QVLoginUser::shared()->setInTutorial(false);
    int sent = 0;
    // Runs until the token is forgotten, for three periods at most, which leaves room for the
    // refused report and its repeat. No user id is set in this test, so no heartbeat is counted
    // among the transfers.
    for (int t = 0; t < 3 * QVStats::PUSH_TOKEN_TICKS && QVGlobals::getParseToken() != ""; ++t) {
        tick();
        if (stats()->isInFlight()) {
            ++sent;
            ASSERT_TRUE(waitForAnswer());
        }
    }
    EXPECT_EQ(2, sent);   // refused once, then accepted
    EXPECT_EQ("", QVGlobals::getParseToken());

    QVData* requests = received();
    ASSERT_NE(nullptr, requests);
    ASSERT_EQ(2, requests->count());
    // Item 1 is the repeat, so this shows that the second report carries its fields in full again.
    const QVData* fields = requests->getItem(1)->getItem("fields");
    EXPECT_STREQ("/report_push_token.php", requests->getItem(1)->getString("path"));
    EXPECT_STREQ("android", fields->getString("o"));
    EXPECT_STREQ("googleplay", fields->getString("c"));
    EXPECT_STREQ("player 1", fields->getString("p"));
    EXPECT_STREQ("en", fields->getString("l"));
    EXPECT_STREQ("com.nuvaro.mox2", fields->getString("a"));
    EXPECT_STREQ("push-token-1", fields->getString("token"));
    requests->release();
}

TEST_F(QVStatsTest, TheVisitNamesTheReferrerForANewAccountAndTheChannelOtherwise) {
    struct Case {
        const char* label;
        bool born;
        const char* update;
    };
    const Case cases[] = {
        {"new account", true, "ref,kmfrom=utm_source=x&utm_medium=y"},
        {"old account", false, "channel,googleplay"},
    };
    QVLoginUser::shared()->setServerId(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVLoginUser::shared()->setBorn(c.born);
        // Starts its transfer at once, without a tick. The answer must be in before the next row
        // reports, because there is one transfer at a time.
        stats()->reportLogin();
        ASSERT_TRUE(stats()->isInFlight());
        ASSERT_TRUE(waitForAnswer());
    }
    QVData* requests = received();
    ASSERT_NE(nullptr, requests);
    ASSERT_EQ(2, requests->count());
    const std::string domain = QVGlobals::shared()->getDomain();
    for (int i = 0; i < 2; ++i) {
        // Each visit was answered before the next was sent, so request i belongs to row i.
        const QVData* request = requests->getItem(i);
        const QVData* fields = request->getItem("fields");
        EXPECT_STREQ("POST", request->getString("method"));
        EXPECT_STREQ("player 1", request->getString("user"));
        EXPECT_EQ(8, request->getItem("names")->count());
        EXPECT_STREQ("visit", fields->getString("action"));
        EXPECT_STREQ(cases[i].update, fields->getString("update"));
        EXPECT_STREQ("language,en", fields->getString("update1"));
        // The ending is the server id set above: 3 gives "_3".
        EXPECT_EQ("identifier,android_" + domain + "_3", fields->getString("update5"));
        EXPECT_EQ("domain," + domain, fields->getString("update6"));
    }
    requests->release();
}

TEST_F(QVStatsTest, TheStatisticsTokenIsTheDigestOfTheTimeAndTheSaltSetting) {
    stats()->sendData("[\"x\"]");
    ASSERT_TRUE(waitForAnswer());
    QVData* requests = received();
    ASSERT_NE(nullptr, requests);
    ASSERT_EQ(1, requests->count());
    const QVData* fields = requests->getItem(0)->getItem("fields");
    QVMD5 digest;
    // Computed from the time the request itself carries, so the check does not depend on the
    // clock. The time goes in before the salt; the other order would give another digest.
    digest.update(std::string(fields->getString("time")) + kTestSalt);
    EXPECT_EQ(digest.toString(), fields->getString("token"));
    EXPECT_TRUE(requests->getItem(0)->getBoolean("token_ok"));
    QVData* info = QVJson::decode(fields->getString("userInfo"));
    ASSERT_NE(nullptr, info);
    EXPECT_STREQ("utm_source=x&utm_medium=y", info->getString("a"));
    EXPECT_STREQ("android", info->getString("os"));
    info->release();
    requests->release();
    // The salt is never stored nor written to the log.
    EXPECT_FALSE(QVStorage::shared()->setValue(QVStorage::STATS_SALT_KEY, "x"));
    EXPECT_FALSE(platform::LogBuffer::contains(kTestSalt));

    // A salt the server does not share, or none, gives a token it refuses.
    const char* wrongSalts[] = {"another-salt", nullptr, "too-short"};
    for (const char* salt : wrongSalts) {
        SCOPED_TRACE(salt ? salt : "none");
        // Clears the server's record, so that each round finds exactly one request.
        ASSERT_TRUE(server_.reset());
        if (salt) {
            ::setenv("QV_STATS_SALT", salt, 1);
        } else {
            ::unsetenv("QV_STATS_SALT");
        }
        // Purged after the environment has changed, so that the storage is made anew under the new
        // setting and keeps nothing from the round before.
        QVStorage::purge();
        stats()->sendData("[\"x\"]");
        ASSERT_TRUE(waitForAnswer());
        QVData* refused = received();
        ASSERT_NE(nullptr, refused);
        ASSERT_EQ(1, refused->count());
        EXPECT_FALSE(refused->getItem(0)->getBoolean("token_ok"));
        refused->release();
    }
    EXPECT_TRUE(platform::LogBuffer::contains("the statistics salt setting is missing"));
    ::setenv("QV_STATS_SALT", kTestSalt, 1);
}

TEST_F(QVStatsTest, ACrashLeavesARecordThatTheNextStartSendsFirst) {
    const std::string record = QVStats::getCrashRecordPath();
    // The crash happens in a child process, so the test itself lives on and can read the record
    // the child leaves on disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        // The marking handler goes in before the sender is made again, so that the sender's crash
        // handler finds it as the earlier one and has to pass the signal on to it.
        struct sigaction marked;
        std::memset(&marked, 0, sizeof(marked));
        marked.sa_handler = onMarkedSignal;
        ::sigaction(SIGSEGV, &marked, nullptr);
        QVStats::purge();
        QVStats::shared();
        // Being volatile, the write through null is not optimized away. The exit with 1 is reached
        // only if that write raises no signal.
        volatile int* nowhere = nullptr;
        *nowhere = 1;
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    // The handler that was there before ran.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(42, WEXITSTATUS(status));
    // The record holds the signal's number as text; SIGSEGV is 11 on Linux.
    EXPECT_EQ("11", platform::FileUtils::shared().getStringFromFile(record));

    // The next start.
    QVStats::purge();
    // Making the sender again is enough to send the report: it is in flight before any tick, and
    // the record is already deleted.
    QVStats* restarted = QVStats::shared();
    EXPECT_TRUE(restarted->isInFlight());
    EXPECT_FALSE(platform::FileUtils::shared().isFileExist(record));
    queueEvents(31);
    tick();   // behind the crash report
    // With 31 events a batch is due, but the report holds the one transfer. It is not part of the
    // queue either, which still counts 31 after the report is answered.
    EXPECT_EQ(0, restarted->getBatchSize());
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(31, restarted->getQueueSize());
    tick();
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(0, restarted->getQueueSize());
    const auto sent = batches();
    // The report goes to the same page as the events, as a batch of one text, so it is listed here
    // ahead of them.
    ASSERT_EQ(2u, sent.size());
    ASSERT_EQ(1u, sent[0].size());
    EXPECT_EQ("CrashReport,android,sigaction,11", sent[0][0]);
    EXPECT_EQ(31u, sent[1].size());
}
