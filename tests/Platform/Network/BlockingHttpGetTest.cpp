/*
 * Checks which addresses a blocking GET accepts and that it gives up on time or size. The first
 * test needs no server, while the second talks to one on the loopback address and changes its
 * behaviour between requests.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Network/BlockingHttpGet.h"
#include "support/LoopbackServer.h"

namespace {

TEST(BlockingHttpGetTest, PlainHttpOnlyToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://graph.example.com/me", true},  {"http://127.0.0.1:8080/me", true},
        {"http://localhost/me", true},           {"http://[::1]:80/me", true},
        {"http://graph.example.com/me", false},  {"http://127.0.0.1.example.com/me", false},
        {"ftp://127.0.0.1/me", false},           {"not an address", false},
        {"http://127.0.0.1@example.com/me", false}, {"http://127.0.0.1:80x/me", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.allowed, platform::BlockingHttpGet::isAllowedUrl(c.url)) << c.url;
    const platform::BlockingHttpGet::Result refused =
        platform::BlockingHttpGet::get("http://graph.example.com/me", {}, 1000, 1000);
    // A refused address never gets an answer, so the status stays at -1.
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(-1, refused.status);
}

TEST(BlockingHttpGetTest, BoundedByTimeAndSize) {
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.isRunning());
    ASSERT_TRUE(server.social("/_graph", R"({"token":"t1","me":{"id":"1","name":"Ann"}})"));
    platform::BlockingHttpGet::Result result =
        platform::BlockingHttpGet::get(server.baseUrl() + "/me", {"Authorization: Bearer t1"}, 3000, 1 << 20);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(200, result.status);
    EXPECT_NE(std::string::npos, result.body.find("\"Ann\""));

    // The same request with room for 10 bytes: the body is dropped whole, not cut short.
    result = platform::BlockingHttpGet::get(server.baseUrl() + "/me", {"Authorization: Bearer t1"}, 3000, 10);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.body.empty());

    result = platform::BlockingHttpGet::get(server.baseUrl() + "/pictures/missing.png", {}, 3000, 1 << 20);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(404, result.status);

    ASSERT_TRUE(server.social("/_graph", R"({"delay":2})"));
    // The answer is now delayed beyond the limit of 300, and timedOut tells this failure from the
    // others.
    result = platform::BlockingHttpGet::get(server.baseUrl() + "/me", {}, 300, 1 << 20);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.timedOut);
}

} // namespace
