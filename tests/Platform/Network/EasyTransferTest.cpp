/*
 * Runs single HTTP transfers against small local servers and checks the size cap, the accepted
 * protocols and the handling of redirects. A helper performs one request and returns its result
 * code, status and body. The servers' answers are lambdas that read variables of the test, and the
 * requests they recorded show what was really sent. The rule against stepping down from https is
 * checked on addresses alone, without a connection.
 */
#include "Platform/Network/EasyTransfer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Files/FileUtils.h"
#include "support/RawHttpServer.h"
#include "support/TempFolder.h"

namespace {

using platform::EasyTransfer;
using testsupport::RawHttpServer;

// The defaults are what a caller sees when no transfer could be created.
struct Outcome {
    int result = -1;
    long status = 0;
    std::string body;
};

// Sends a form when post is given and a plain GET when it is null. Each call makes its own
// transfer, so no setting carries over from one request to the next.
Outcome perform(const std::string& url, const std::string* post = nullptr) {
    // Declared before the transfer and so destroyed after it, which keeps the buffer valid for as
    // long as the transfer may write to it.
    char errors[EasyTransfer::ERROR_BUFFER_SIZE] = {};
    std::unique_ptr<EasyTransfer> transfer(EasyTransfer::create(errors, 5, 20));
    Outcome outcome;
    if (!transfer) return outcome;
    transfer->setUrl(url);
    if (post) {
        transfer->setPost(*post, "Content-Type:application/x-www-form-urlencoded");
    } else {
        transfer->setGet("Content-Type:application/force-download");
    }
    outcome.result = transfer->perform(outcome.body);
    transfer->getResponseCode(outcome.status);
    return outcome;
}

// The path of a request's first line.
std::string pathOf(const std::string& request) {
    // In "POST /start HTTP/1.1" the spaces are at 4 and 11, so 11 - 4 - 1 = 6 characters are taken
    // from position 5: "/start".
    const size_t space = request.find(' ');
    return request.substr(space + 1, request.find(' ', space + 1) - space - 1);
}

} // namespace

class EasyTransferTest : public testsupport::PlatformTest {};

TEST_F(EasyTransferTest, AnAnswerPastSixteenMegabytesFailsTheTransfer) {
    const size_t cap = EasyTransfer::MAX_RESPONSE_SIZE;
    EXPECT_EQ(16u * 1024 * 1024, cap);
    struct Case {
        const char* label;
        size_t bytes;
        bool announced;   // with a Content-Length, else the body runs until the connection closes
        bool ok;
    };
    // The cap itself, 16777216 bytes, is still accepted. One byte more must fail both when the
    // header tells the size beforehand and when it shows only by counting what arrives.
    const Case cases[] = {
        {"at the cap", cap, true, true},
        {"one byte past, announced", cap + 1, true, false},
        {"one byte past, unannounced", cap + 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string body(c.bytes, 'y');
        RawHttpServer big([&](const std::string&) {
            if (c.announced) return RawHttpServer::answer(200, body);
            // Without a Content-Length the client learns the end of the body only from the closing
            // connection.
            return "HTTP/1.1 200 Answer\r\nConnection: close\r\n\r\n" + body;
        });
        ASSERT_TRUE(big.isRunning());
        const Outcome outcome = perform(big.url("/v4/qv2/u1"));
        if (c.ok) {
            EXPECT_EQ(EasyTransfer::OK, outcome.result);
            EXPECT_EQ(c.bytes, outcome.body.size());
        } else {
            EXPECT_EQ(EasyTransfer::TOO_LARGE, outcome.result);
            // The part received before the cap was passed must not be handed out as if it were an
            // answer.
            EXPECT_TRUE(outcome.body.empty());
        }
    }
}

TEST_F(EasyTransferTest, OnlyHttpAndHttpsAddressesAreFetched) {
    testsupport::TempFolder folder;
    const std::string secret = folder.path() + "secret.txt";
    ASSERT_TRUE(platform::FileUtils::shared().writeStringToFile("the secret", secret));
    // An error result alone could also come after talking to the server, so the connections are
    // counted to show that none was made.
    int connections = 0;
    RawHttpServer server([&](const std::string&) {
        ++connections;
        return RawHttpServer::answer(200, "{}");
    });
    const std::string port = std::to_string(server.port());
    for (const std::string& url : {"file://" + secret, "dict://127.0.0.1:" + port + "/d:x",
                                   "gopher://127.0.0.1:" + port + "/x", "ftp://127.0.0.1:" + port + "/x"}) {
        SCOPED_TRACE(url);
        const Outcome outcome = perform(url);
        EXPECT_NE(EasyTransfer::OK, outcome.result);
        // The file address involves no server; an empty body shows that the local file was not
        // read.
        EXPECT_TRUE(outcome.body.empty()) << outcome.body;
    }
    EXPECT_EQ(0, connections);
    // An accepted address on the same server succeeds, so the count of 0 was not due to a server
    // that was down.
    EXPECT_EQ(EasyTransfer::OK, perform(server.url("/fine")).result);
}

TEST_F(EasyTransferTest, RedirectsAreFollowedOnlyOnTheSameHost) {
    RawHttpServer elsewhere([](const std::string&) { return RawHttpServer::answer(200, "elsewhere"); });
    ASSERT_TRUE(elsewhere.isRunning());
    // The server's lambda holds location and status by reference, so each case sets them before
    // its request to choose the redirect it gets.
    std::string location;
    int status = 307;
    RawHttpServer server([&](const std::string& request) {
        const std::string path = pathOf(request);
        if (path == "/landed") return RawHttpServer::answer(200, "landed");
        if (path == "/loop") return RawHttpServer::answer(307, "again", "Location: /loop\r\n");
        return RawHttpServer::answer(status, "moved", "Location: " + location + "\r\n");
    });
    ASSERT_TRUE(server.isRunning());
    struct Case {
        const char* label;
        int status;
        std::string location;
        long finalStatus;
        const char* body;
        const char* landedMethod;   // the method that reached /landed, or null when nothing did
    };
    const Case cases[] = {
        {"307 to a path of the same host keeps the post", 307, "/landed", 200, "landed", "POST"},
        {"302 to the same host's full address", 302, server.url("/landed"), 200, "landed", "GET"},
        {"308 keeps the post too", 308, server.url("/landed"), 200, "landed", "POST"},
        {"another port of the same host", 307, elsewhere.url("/x"), 200, "elsewhere", nullptr},
        {"another host", 307, elsewhere.url("/x", "localhost"), 307, "moved", nullptr},
        {"a file", 302, "file:///etc/hostname", 302, "moved", nullptr},
        {"another protocol", 302, "ftp://127.0.0.1/x", 302, "moved", nullptr},
    };
    const std::string form = "stats=secret";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        status = c.status;
        location = c.location;
        // Both servers keep their requests over all the cases, so each case compares growth and
        // not totals.
        const size_t seenBefore = server.requests().size();
        const size_t elsewhereBefore = elsewhere.requests().size();
        const Outcome outcome = perform(server.url("/start"), &form);
        EXPECT_EQ(EasyTransfer::OK, outcome.result);
        EXPECT_EQ(c.finalStatus, outcome.status);
        EXPECT_EQ(c.body, outcome.body);
        const std::vector<std::string> seen = server.requests();
        if (c.landedMethod) {
            // One request for /start and one for /landed.
            ASSERT_EQ(seenBefore + 2, seen.size());
            EXPECT_EQ("/landed", pathOf(seen.back()));
            // Finding the method at position 0 means that the request line begins with it.
            EXPECT_EQ(0u, seen.back().find(c.landedMethod)) << seen.back();
        } else {
            // Only /start arrived here; the other server's count below tells whether the redirect
            // went there.
            EXPECT_EQ(seenBefore + 1, seen.size());
        }
        const bool wentElsewhere = std::string(c.body) == "elsewhere";
        EXPECT_EQ(elsewhereBefore + (wentElsewhere ? 1 : 0), elsewhere.requests().size());
    }

    // A redirect that never ends gives up.
    const Outcome loop = perform(server.url("/loop"));
    // /loop always points to itself, so only a limit on the number of redirects can end the
    // transfer.
    EXPECT_EQ(EasyTransfer::TOO_MANY_REDIRECTS, loop.result);
}

TEST_F(EasyTransferTest, ARedirectNeverStepsDownFromHttpsToHttp) {
    struct Case {
        const char* from;
        const char* to;
        bool follows;
    };
    // The host is compared without regard to case and the port is left out, so
    // STATS.example.com:8443 is followed. It must match as a whole: "stats.example.com.evil.net"
    // merely begins with the right name. Going up from http to https is allowed, going down is
    // not, even on the same host.
    const Case cases[] = {
        {"https://stats.example.com/a", "https://stats.example.com/b", true},
        {"https://stats.example.com/a", "http://stats.example.com/b", false},
        {"http://stats.example.com/a", "https://stats.example.com/b", true},
        {"https://stats.example.com/a", "https://STATS.example.com:8443/b", true},
        {"https://stats.example.com/a", "https://evil.example.com/b", false},
        {"https://stats.example.com/a", "https://stats.example.com.evil.net/b", false},
        {"http://127.0.0.1:80/a", "http://localhost/b", false},
        {"https://stats.example.com/a", "ftp://stats.example.com/b", false},
        {"https://stats.example.com/a", "not an address", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(c.follows, EasyTransfer::mayFollow(c.from, c.to));
    }
}
