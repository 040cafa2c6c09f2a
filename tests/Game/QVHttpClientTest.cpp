/*
 * Drives the HTTP client against a loopback server and checks order, pacing, retries, purging and
 * form encoding. A send returns a tag at once; the answer reaches the listener while the test
 * thread runs tick(), which collectUntil repeats until enough deliveries are stored. What went
 * over the wire is read from the server's own record of requests, so both ends of a transfer can
 * be compared. The client is a shared instance, so the fixture purges it around each test, and a
 * test that purges again sets the interval and listener anew before sending.
 */
#include "Game/QVHttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Platform/Core/Log.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

// One call of the listener. The thread id is kept so that a test can prove on which thread the
// answer was handed over.
struct Delivery {
    std::string url;
    std::string response;
    int tag;
    int code;
    std::thread::id thread;
};

// Reference counted: the fixture holds the reference from new and gives it up in TearDown. The
// vector has no lock, which relies on deliveries being made on the same thread that reads them.
class ListenerRecord : public platform::Ref {
public:
    void onResponse(const std::string& url, const std::string& response, int tag, int code) {
        deliveries.push_back({url, response, tag, code, std::this_thread::get_id()});
    }
    std::vector<Delivery> deliveries;
};

// A 127.0.0.1 port that nothing listens on.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port. getsockname then writes the chosen number back into
    // address, which has to happen before the socket is closed. Since listen() is never called, a
    // connection to it is refused.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The kernel stores the port in network byte order; the caller puts it into a URL as a decimal
    // number.
    return ntohs(address.sin_port);
}

// Counts matching lines, not matches: a line holding the text twice counts once. It reads the
// whole buffer, so a test that needs an exact count clears the log first.
int countLines(const std::string& needle) {
    int count = 0;
    for (const std::string& line : platform::LogBuffer::lines()) {
        if (line.find(needle) != std::string::npos) ++count;
    }
    return count;
}

} // namespace

class QVHttpClientTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        QVHttpClient::purge();
        QVHttpClient::setWakeInterval(0.05);
        ASSERT_TRUE(server_.isRunning());
        listener_ = new ListenerRecord();
        client()->setListener(listener_, static_cast<QVHttpClient::Listener>(&ListenerRecord::onResponse));
    }
    void TearDown() override {
        // The client is purged while the listener still exists. In this order it does not matter
        // whether the client holds a reference of its own.
        QVHttpClient::purge();
        listener_->release();
        PlatformTest::TearDown();
    }
    static QVHttpClient* client() { return QVHttpClient::getInstance(); }
    // Collects once in a while (the main thread's tick) until the count of deliveries is reached.
    bool collectUntil(size_t count, double realSeconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(realSeconds * 1000));
        // The count is checked before anything else, so deliveries already there return true
        // without a tick, and more than count may be present on success. Running out of time gives
        // false instead of a hang.
        while (listener_->deliveries.size() < count) {
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            QVHttpClient::tick();
        }
        return true;
    }
    // The caller owns the decoded record and must release it. The result can be null, so it is
    // checked before use.
    QVData* sideRequests() { return QVJson::decode(server_.sideRequests()); }

    testsupport::LoopbackServer server_;
    ListenerRecord* listener_ = nullptr;
};

TEST_F(QVHttpClientTest, RequestsGoOnePerWakeUpInSlotOrderAndAnswersReachTheMainThread) {
    QVHttpClient::purge();
    // An interval of 0.3 makes the gap between transfers measurable; the fixture's 0.05 would lie
    // under the 0.25 checked below.
    QVHttpClient::setWakeInterval(0.3);
    client()->setListener(listener_, static_cast<QVHttpClient::Listener>(&ListenerRecord::onResponse));
    const std::string base = server_.baseUrl() + "/v4/qv2/";
    const int first = client()->sendRequest(base + "u1?action=heartbeat");
    EXPECT_EQ(first + 1, client()->sendRequest(base + "u2?action=heartbeat"));
    EXPECT_EQ(first + 2, client()->sendRequest(base + "u3?action=heartbeat"));
    ASSERT_TRUE(collectUntil(3));

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first + i, listener_->deliveries[i].tag);
        EXPECT_EQ(200, listener_->deliveries[i].code);
        EXPECT_EQ(std::this_thread::get_id(), listener_->deliveries[i].thread);
    }
    QVData* requests = sideRequests();
    ASSERT_NE(nullptr, requests);
    ASSERT_EQ(3, requests->count());
    // The server lists requests as they arrived, so u1, u2, u3 at indexes 0, 1, 2 shows that
    // sending order was kept.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ("u" + std::to_string(i + 1), requests->getItem(i)->getString("user"));
        EXPECT_STREQ("GET", requests->getItem(i)->getString("method"));
        EXPECT_STREQ("action=heartbeat", requests->getItem(i)->getString("query"));
    }
    // One transfer per wake-up: never two within one interval.
    for (int i = 1; i < 3; ++i) {
        // The bound is 0.05 under the interval of 0.3, which leaves room for timing jitter. Two
        // transfers in one wake-up would show a gap near zero.
        EXPECT_GE(requests->getItem(i)->getDouble("received") - requests->getItem(i - 1)->getDouble("received"), 0.25);
    }
    requests->release();

    // A freed slot is used again, with the next tag.
    EXPECT_EQ(first + 3, client()->sendRequest(base + "u4?action=heartbeat"));
    // Three requests were outstanding together, so there are three slots. All were delivered
    // before the fourth was sent; without reuse the count would be 4.
    EXPECT_EQ(3u, client()->getSlotCount());
}

TEST_F(QVHttpClientTest, AnErrorStatusReachesTheListenerWithItsBody) {
    // The scripted status and body must come through unchanged: a 500 is an answer like any other,
    // unlike the unreachable server below, which yields code 0.
    ASSERT_TRUE(server_.sideScript(R"({"answers":[{"path":"/v4/qv2/","status":500,"body":"server trouble"}]})"));
    const int tag = client()->sendRequest(server_.baseUrl() + "/v4/qv2/u1?action=heartbeat");
    ASSERT_TRUE(collectUntil(1));
    EXPECT_EQ(tag, listener_->deliveries[0].tag);
    EXPECT_EQ(500, listener_->deliveries[0].code);
    EXPECT_EQ("server trouble", listener_->deliveries[0].response);
}

TEST_F(QVHttpClientTest, AnUnreachableServerIsTriedAtEveryWakeUpThenReportedFailed) {
    QVHttpClient::purge();
    // A short interval, because each failed attempt waits for a wake-up and all of them must fit
    // into collectUntil's ten seconds.
    QVHttpClient::setWakeInterval(0.02);
    client()->setListener(listener_, static_cast<QVHttpClient::Listener>(&ListenerRecord::onResponse));
    platform::LogBuffer::clear();
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/log.php";
    const int tag = client()->sendRequest(url, std::string("a=1"));
    ASSERT_TRUE(collectUntil(1));
    // Handed over only once every attempt has failed.
    EXPECT_EQ(QVHttpClient::MAX_ATTEMPTS, countLines("HttpError: 7"));
    EXPECT_EQ(tag, listener_->deliveries[0].tag);
    // No HTTP status was ever received, so the code is 0, while the response still carries some
    // text. The pending count of 0 shows that a request given up on no longer occupies the client.
    EXPECT_EQ(0, listener_->deliveries[0].code);
    EXPECT_FALSE(listener_->deliveries[0].response.empty());
    EXPECT_EQ(0, client()->getPendingCount());
}

TEST_F(QVHttpClientTest, PurgeDuringATransferReturnsPromptly) {
    ASSERT_TRUE(server_.sideScript(R"({"answers":[{"path":"/v4/qv2/","delay":8}]})"));
    client()->sendRequest(server_.baseUrl() + "/v4/qv2/slow?action=heartbeat");
    // Waits until the server has recorded the request, so that the purge really meets an open
    // transfer. A record that cannot be decoded yet counts as not arrived.
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([this] {
        QVData* requests = sideRequests();
        const bool arrived = requests && requests->count() == 1;
        if (requests) requests->release();
        return arrived;
    }));
    const auto start = std::chrono::steady_clock::now();
    QVHttpClient::purge();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The limit lies well under the scripted delay of 8, so a purge that sat out the transfer
    // would fail here.
    EXPECT_LT(seconds, 3.0);
    EXPECT_TRUE(listener_->deliveries.empty());
}

TEST_F(QVHttpClientTest, FormValuesArriveIntact) {
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("action", "visit");
    // The separators are in both name and value. Sent unescaped, a&b=x&y=z%w would split into a,
    // b=x and y=z%w, and the count of four names below would not hold.
    record->set("a&b", "x&y=z%w");
    record->set("ref", "utm_source=x&utm_medium=y");
    record->set("n", 5);
    client()->sendRequest(server_.baseUrl() + "/v4/qv2/u1", record);
    // The test lets go of the record before the transfer is collected, so the values must arrive
    // without the caller keeping it alive.
    record->release();
    ASSERT_TRUE(collectUntil(1));
    EXPECT_EQ(200, listener_->deliveries[0].code);

    QVData* requests = sideRequests();
    ASSERT_NE(nullptr, requests);
    ASSERT_EQ(1, requests->count());
    const QVData* arrived = requests->getItem(0);
    EXPECT_STREQ("application/x-www-form-urlencoded", arrived->getString("content_type"));
    EXPECT_EQ(4, arrived->getItem("names")->count());
    EXPECT_STREQ("x&y=z%w", arrived->getItem("fields")->getString("a&b"));
    EXPECT_STREQ("utm_source=x&utm_medium=y", arrived->getItem("fields")->getString("ref"));
    // Form fields are text, so the integer 5 comes back as a string.
    EXPECT_STREQ("5", arrived->getItem("fields")->getString("n"));
    requests->release();
}
