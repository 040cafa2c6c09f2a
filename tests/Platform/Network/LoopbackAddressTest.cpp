/*
 * Runs one table of addresses through isLoopbackAddress, which accepts http and https to this
 * machine, and isSecureOrLoopback, which also accepts https to other hosts.
 */
#include <gtest/gtest.h>

#include "Platform/Network/LoopbackAddress.h"

namespace {

TEST(LoopbackAddressTest, PlainHttpOnlyForAHostOnThisMachine) {
    // The whole host has to match, not its beginning: 127.0.0.1.example.com is another machine.
    // Addresses with a user part, short or zero-padded forms such as 127.1, a malformed port and
    // an upper-case scheme are refused, even where a lenient parser might reach the loopback.
    struct Case {
        const char* url;
        bool loopback;
        bool allowed;   // https, or http to the loopback
    } cases[] = {
        {"https://www.facebook.com/connect/login_success.html", false, true},
        {"http://127.0.0.1:8080/connect/login_success.html", true, true},
        {"http://127.9.8.7", true, true},
        {"http://localhost/x", true, true},
        {"http://[::1]:80/x", true, true},
        {"https://127.0.0.1/x", true, true},
        {"http://www.facebook.com/connect/login_success.html", false, false},
        {"http://127.0.0.1.example.com/", false, false},
        {"http://127.0.0.1@example.com/", false, false},
        {"http://example.com@127.0.0.1/", false, false},
        {"http://0127.0.0.1/", false, false},
        {"http://127.1/", false, false},
        {"http://localhost.example.com/", false, false},
        {"http://localhost:80x/", false, false},
        {"http://[::1]evil/", false, false},
        {"HTTP://127.0.0.1/", false, false},
        {"ftp://127.0.0.1/", false, false},
        {"https://", false, false},
        {"127.0.0.1", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.loopback, platform::isLoopbackAddress(c.url)) << c.url;
        EXPECT_EQ(c.allowed, platform::isSecureOrLoopback(c.url)) << c.url;
    }
}

} // namespace
