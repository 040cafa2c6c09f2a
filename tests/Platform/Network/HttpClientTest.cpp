/*
 * Sends real HTTP requests through the shared HttpClient to servers on this machine and checks
 * what the response callback gets. A request is set up, sent and then waited for by pumping the
 * main loop, because a finished transfer is only queued on the Director and a frame has to run its
 * callback. The callback copies the response into a Completion, which the test reads after the
 * pump. Client and Director are shared between tests, so the fixture sets their state before each
 * test and waits for open transfers after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Network/HttpClient.h"
#include "Platform/Network/HttpRequest.h"
#include "Platform/Network/HttpResponse.h"
#include "Platform/Scene/Director.h"
#include "Platform/Files/FileUtils.h"
#include "support/LoopbackServer.h"
#include "support/RawHttpServer.h"
#include "support/TempFolder.h"

namespace {

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;

// A copy of the response taken inside the callback, so the checks need not care how long the
// response object lives. While done is false the other fields hold only their defaults and say
// nothing about the call.
struct Completion {
    bool done = false;
    // The HTTP status, or -1 when the transfer failed without a usable answer, as on a time-out, a
    // closed port or a body over the limit.
    long code = 0;
    bool succeed = false;
    std::string error;
    std::string body;
    std::string headers;
    std::string tag;
    // The thread the callback ran on, not the one that did the transfer.
    std::thread::id thread;
};

class HttpClientTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ::setenv("QV_SERVER_HASH", testsupport::testSigningValue(), 1);
        // Throws away callbacks still queued on the shared Director, which would otherwise run in
        // this test's first frame.
        platform::Director::shared().reset();
        // The client keeps its time-outs between tests, and one test lowers the read limit to 300
        // ms, so both are set again here.
        HttpClient::shared().setTimeoutForConnectMs(2000);
        HttpClient::shared().setTimeoutForReadMs(5000);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server_.isRunning());
    }
    // The wait has to pump frames: a finished transfer counts as pending until its callback has
    // been handed over, so sleeping alone would not bring the count to 0.
    void TearDown() override {
        // Nothing may arrive after the test: wait for every transfer still running.
        testsupport::pumpMainThreadUntil([] { return HttpClient::shared().getPendingCount() == 0; });
        PlatformTest::TearDown();
    }

    // Sends a form POST and records its completion into `completion`.
    void post(const std::string& url, const std::string& body, Completion& completion,
              const std::string& tag = "t") {
        // The autorelease pool owns the new request, so there is no release here; the client holds
        // its own references while the transfer runs.
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(HttpRequest::Type::POST);
        request->setHeaders({"Content-Type:application/x-www-form-urlencoded"});
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        // The callback holds a reference to the caller's record, so that record must stay alive
        // until the transfer is over. Callers wait for done before they return.
        request->setResponseCallback(nullptr, [&completion](HttpClient*, HttpResponse* response) {
            completion.done = true;
            completion.code = response->getResponseCode();
            completion.succeed = response->isSucceed();
            completion.error = response->getErrorBuffer();
            // Copied as a range of bytes rather than as a C string, so a zero byte in the body
            // does not cut it short.
            completion.body.assign(response->getResponseData().begin(), response->getResponseData().end());
            completion.headers.assign(response->getResponseHeader().begin(),
                                      response->getResponseHeader().end());
            completion.tag = response->getHttpRequest()->getTag();
            completion.thread = std::this_thread::get_id();
        });
        HttpClient::shared().send(request);
    }

    // A form address of the loopback server that is not the game's call path, so the
    // bodies here need none of a game call's fields.
    std::string formUrl() const { return server_.baseUrl() + "/form.php"; }

    // googletest builds a new fixture for each test, so scripted answers and the request log do
    // not carry over to the next one.
    testsupport::LoopbackServer server_;
};

TEST_F(HttpClientTest, PostDeliversStatusBodyAndHeadersOnTheMainThread) {
    Completion completion;
    // The escape %20 is a space, so the server should log x as "1 2". A client that escaped the
    // body a second time would send 1%25202, and the log would show "1%202" instead.
    post(formUrl(), "mod=store&act=purchase2&x=1%202", completion, "form.php");
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([&] { return completion.done; }));
    EXPECT_EQ(200, completion.code);
    EXPECT_TRUE(completion.succeed);
    EXPECT_EQ("", completion.error);
    EXPECT_NE(std::string::npos, completion.body.find("\"code\": 0"));
    EXPECT_NE(std::string::npos, completion.headers.find("Content-Type: application/json"));
    EXPECT_EQ("form.php", completion.tag);
    // The test's own thread pumps the frames, so it is the main thread here.
    EXPECT_EQ(std::this_thread::get_id(), completion.thread);

    const std::string seen = server_.requests();
    EXPECT_NE(std::string::npos, seen.find("\"x\": \"1 2\"")) << seen;
    EXPECT_NE(std::string::npos, seen.find("application/x-www-form-urlencoded")) << seen;
}

TEST_F(HttpClientTest, FailuresGiveTheirCodeAndErrorText) {
    struct Case {
        const char* label;
        const char* script;     // scripted answer, or null for a closed port
        long readTimeoutMs;
        long code;
        bool succeed;
        const char* errorHas;   // a part of the error text
    };
    // An answer with an error status keeps that status as its code but does not count as a
    // success. With no answer at all the code is -1: the third row waits 1.5 s for a server while
    // the read limit is 300 ms.
    const Case cases[] = {
        {"status 500", R"({"answers":[{"status":500,"body":"oops"}]})", 5000, 500, false, "500"},
        {"status 404", R"({"answers":[{"status":404,"empty":true}]})", 5000, 404, false, "404"},
        {"delay past the read time-out", R"({"answers":[{"delay":1.5}]})", 300, -1, false, "timed out"},
        {"nothing listening", nullptr, 5000, -1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set for each case before the request is sent, so the short limit of one row does not
        // leak into the next.
        HttpClient::shared().setTimeoutForReadMs(c.readTimeoutMs);
        std::string url = formUrl();
        if (c.script) {
            ASSERT_TRUE(server_.script(c.script));
        } else {
            // Starting a server and letting it go yields a port that was just free. Its address
            // must be copied out before the block ends.
            testsupport::LoopbackServer stopped;
            url = stopped.baseUrl() + "/form.php";
        }   // the second server is gone: its port refuses connections
        Completion completion;
        post(url, "mod=a&act=b", completion);
        ASSERT_TRUE(testsupport::pumpMainThreadUntil([&] { return completion.done; }));
        EXPECT_EQ(c.code, completion.code);
        EXPECT_EQ(c.succeed, completion.succeed);
        EXPECT_NE(std::string::npos, completion.error.find(c.errorHas)) << completion.error;
        // Without an HTTP status the text is all a caller has to go on, so it must say something.
        if (c.code == -1) {
            EXPECT_FALSE(completion.error.empty());
        }
    }
}

TEST_F(HttpClientTest, SeveralTransfersRunAtOnceAndALateOneStillArrives) {
    // The pattern joins mod and act, so only the first call below matches and is held back for 0.8
    // s.
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"slow_one","delay":0.8,"fields":{"w":"slow"}}]})"));
    Completion slow, fastA, fastB;
    post(formUrl(), "mod=slow&act=one", slow);
    post(formUrl(), "mod=fast&act=a", fastA);
    post(formUrl(), "mod=fast&act=b", fastB);
    // This is 3 however quickly the server answers, because a transfer leaves the count only when
    // a frame delivers it and no frame has run since the sends.
    EXPECT_EQ(3u, HttpClient::shared().getPendingCount());
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([&] { return fastA.done && fastB.done; }));
    EXPECT_FALSE(slow.done);   // the quick ones did not wait behind the slow one
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([&] { return slow.done; }));
    EXPECT_NE(std::string::npos, slow.body.find("slow"));
    EXPECT_EQ(0u, HttpClient::shared().getPendingCount());
}

TEST_F(HttpClientTest, CompletionWaitsForTheNextFrame) {
    Completion completion;
    post(formUrl(), "mod=a&act=b", completion);
    // The worker finishes on its own, but only a frame hands the result over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(completion.done);
    // One frame with a time step of zero is enough: delivery depends on a frame running, not on
    // the clock moving.
    platform::Director::shared().mainLoop(0.0f);
    EXPECT_TRUE(completion.done);
}

TEST_F(HttpClientTest, GetAndBinaryAnswersArriveUnchanged) {
    ASSERT_TRUE(server_.script(R"({"answers":[{"gzip":true,"fields":{"k":"v"}}]})"));
    Completion completion;
    HttpRequest* request = HttpRequest::create();
    // Built by hand because post() always sends a form body, while this call needs GET and another
    // content type.
    request->setUrl(server_.baseUrl() + "/anything");
    request->setRequestType(HttpRequest::Type::GET);
    request->setHeaders({"Content-Type:application/force-download"});
    request->setResponseCallback(nullptr, [&completion](HttpClient*, HttpResponse* response) {
        completion.done = true;
        completion.code = response->getResponseCode();
        completion.body.assign(response->getResponseData().begin(), response->getResponseData().end());
        completion.headers.assign(response->getResponseHeader().begin(), response->getResponseHeader().end());
    });
    HttpClient::shared().send(request);
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([&] { return completion.done; }));
    EXPECT_EQ(200, completion.code);
    EXPECT_NE(std::string::npos, completion.headers.find("application/gzip"));
    EXPECT_NE(std::string::npos, completion.headers.find("Mox-Raw-Size: "));
    ASSERT_GE(completion.body.size(), 2u);
    // The body is still compressed, so the client hands over the bytes as they came and leaves
    // unpacking to its caller.
    EXPECT_EQ(0x78, static_cast<unsigned char>(completion.body[0]));   // a zlib stream
    const std::string seen = server_.requests();
    EXPECT_NE(std::string::npos, seen.find("\"method\": \"GET\"")) << seen;
    EXPECT_EQ(std::string::npos, seen.find("\"refused\"")) << seen;
}

} // namespace

TEST_F(HttpClientTest, ACompletionDroppedByADirectorResetFreesItsRequest) {
    Completion completion;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server_.gameUrl());
    request->setRequestType(HttpRequest::Type::POST);
    request->setResponseCallback(nullptr, [&completion](HttpClient*, HttpResponse*) { completion.done = true; });
    request->retain();   // kept by the test, to watch the client's references go
    HttpClient::shared().send(request);
    // Drops the pool's reference, so that only the test's and the client's own are left to count.
    platform::AutoreleasePool::shared().drain();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Sleeps instead of pumping, since a frame would deliver the completion and there would be
    // nothing left for the reset to drop. The deadline keeps a lost transfer from hanging the
    // test.
    while (platform::Director::shared().getQueuedCount() == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(1u, platform::Director::shared().getQueuedCount());
    // The transfer is over but still pending, because its callback has not run.
    EXPECT_EQ(1u, HttpClient::shared().getPendingCount());

    // Dropping the queued callback must also do the bookkeeping that delivery would have done: the
    // pending count falls to 0 and the client lets go of the request, leaving the one reference
    // taken above.
    platform::Director::shared().reset();
    EXPECT_EQ(0u, HttpClient::shared().getPendingCount());
    EXPECT_EQ(1u, request->getReferenceCount());
    // A further frame shows that the callback was discarded and not just put off.
    platform::Director::shared().mainLoop(0.0f);
    EXPECT_FALSE(completion.done);
    request->release();
}

namespace {

// The completion of one request to the address, whatever it is (a completion later than
// the wait lands in a record of its own, not on a stack that is gone).
Completion fetch(const std::string& url, size_t maxBytes = 0) {
    // The callback captures the pointer by value and so shares ownership of the record, which then
    // outlives this function if the wait runs out first.
    auto completion = std::make_shared<Completion>();
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::GET);
    // With 0 the request sets no limit of its own, and the client's cap alone applies.
    if (maxBytes > 0) request->setMaxResponseSize(maxBytes);
    request->setResponseCallback(nullptr, [completion](HttpClient*, HttpResponse* response) {
        completion->done = true;
        completion->code = response->getResponseCode();
        completion->succeed = response->isSucceed();
        completion->error = response->getErrorBuffer();
        completion->body.assign(response->getResponseData().begin(), response->getResponseData().end());
    });
    HttpClient::shared().send(request);
    // The outcome of the wait is not passed on: a fetch that did not finish returns a record with
    // done still false, so callers check that first.
    testsupport::pumpMainThreadUntil([&] { return completion->done; }, 30);
    return *completion;
}

} // namespace

TEST_F(HttpClientTest, AnAnswerPastSixteenMegabytesFailsTheCall) {
    const size_t cap = HttpClient::MAX_RESPONSE_SIZE;
    EXPECT_EQ(16u * 1024 * 1024, cap);
    struct Case {
        const char* label;
        size_t bytes;
        bool announced;     // with a Content-Length, else the body runs until the connection closes
        size_t requestCap;  // the request's own limit (0: none)
        bool succeed;
    };
    // The limit is inclusive: 16777216 bytes pass and one more fails. The smaller of the two
    // limits wins, so asking for 4 * cap still means cap, while a limit of 999 refuses a body of
    // 1000. The unannounced rows make the client count bytes as they arrive, as no header gives
    // the size.
    const Case cases[] = {
        {"at the cap", cap, true, 0, true},
        {"one byte past, announced", cap + 1, true, 0, false},
        {"one byte past, unannounced", cap + 1, false, 0, false},
        {"a request asking for more is held to the cap", cap + 1, false, 4 * cap, false},
        {"a request's smaller limit still holds", 1000, true, 999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string body(c.bytes, 'x');
        // The handler refers to body and c, so body is declared before the server and is destroyed
        // after it.
        testsupport::RawHttpServer big([&](const std::string&) {
            if (c.announced) return testsupport::RawHttpServer::answer(200, body);
            return "HTTP/1.1 200 Answer\r\nConnection: close\r\n\r\n" + body;
        });
        ASSERT_TRUE(big.isRunning());
        const Completion completion = fetch(big.url("/check"), c.requestCap);
        ASSERT_TRUE(completion.done);
        EXPECT_EQ(c.succeed, completion.succeed);
        if (c.succeed) {
            EXPECT_EQ(200, completion.code);
            EXPECT_EQ(c.bytes, completion.body.size());
        } else {
            // The server did answer 200, yet the caller sees -1 and no partial body, so a cut-off
            // answer cannot be taken for a whole one.
            EXPECT_EQ(-1, completion.code);
            EXPECT_TRUE(completion.body.empty());
            EXPECT_NE(std::string::npos, completion.error.find("larger than")) << completion.error;
        }
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    testsupport::TempFolder folder;
    const std::string secret = folder.path() + "secret.txt";
    ASSERT_TRUE(platform::FileUtils::shared().writeStringToFile("the secret", secret));
    // Counts the requests that reach the handler, to show that the refused addresses never got
    // that far.
    int connections = 0;
    testsupport::RawHttpServer server([&](const std::string&) {
        ++connections;
        return testsupport::RawHttpServer::answer(200, "{}");
    });
    const std::string port = std::to_string(server.port());
    // The file exists and the port has a listener, so a failure here comes from the scheme and not
    // from a missing target.
    for (const std::string& url : {"file://" + secret, "dict://127.0.0.1:" + port + "/d:x", "gopher://127.0.0.1:" + port + "/x",
                                   "ftp://127.0.0.1:" + port + "/x"}) {
        SCOPED_TRACE(url);
        const Completion completion = fetch(url);
        ASSERT_TRUE(completion.done);
        EXPECT_FALSE(completion.succeed);
        EXPECT_EQ(-1, completion.code);
        EXPECT_TRUE(completion.body.empty()) << completion.body;
    }
    // Must be checked before the fetch below, which does reach the handler. That fetch proves the
    // server was answering all along, so the 0 means something.
    EXPECT_EQ(0, connections);
    EXPECT_TRUE(fetch(server.url("/fine")).succeed);
}
