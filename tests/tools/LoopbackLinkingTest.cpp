/*
 * Checks two promises of the loopback server: a link code leads to its account a single time, and
 * a player name has one holder. Each test seeds a player, then sends requests in an order that
 * matters, since every answer depends on what the earlier ones left on the server.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Game/QVLoginUser.h"
#include "support/GatewayWorld.h"

namespace {

using Quarvel::QVData;

// The server's base naming and link codes.
class LoopbackLinkingTest : public testsupport::SignedInGatewayTest {};

} // namespace

TEST_F(LoopbackLinkingTest, ACodeNamesItsAccountOnceAndItsAccountGetsNoMore) {
    ASSERT_TRUE(server_.seedPlayer(R"({"puid": "p-old", "account": {"puid2": "p-old", "uname": "Veteran",
        "ulevel": 23, "level": 7, "s1": "old@example.org"}})"));
    // Asked before any code exists, this gets error 1; the identical request further down gets 2,
    // because by then a code is outstanding.
    QVData* answer = answerOf("account", "codecheck", R"({"c": "android", "scode": "AAAAAAAAAAAAA", "s2": ""})");
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(1, answer->getInteger("error")) << "no code is valid";

    // The s2 sent here equals the s1 of the seeded account, which ties the new code to that
    // account.
    answer = answerOf("account", "gencode", R"({"s2": "old@example.org", "c": "android"})");
    ASSERT_NE(nullptr, answer);
    // Copied into a string because answer is pointed at later replies while the code is still
    // needed.
    const std::string code = answer->getString("scode");
    ASSERT_EQ(13u, code.size());

    answer = answerOf("account", "codecheck", R"({"c": "android", "scode": "AAAAAAAAAAAAA", "s2": ""})");
    EXPECT_EQ(2, answer->getInteger("error")) << "wrong while another is valid";

    answer = answerOf("account", "codecheck", R"({"c": "android", "scode": ")" + code + R"(", "s2": ""})");
    EXPECT_EQ(0, answer->getInteger("error"));
    EXPECT_STREQ("p-old", answer->getString("puid2"));
    EXPECT_STREQ("Veteran", answer->getString("uname"));
    EXPECT_EQ(23, answer->getInteger("ulevel"));
    EXPECT_EQ(7, answer->getInteger("level"));

    // Repeats the successful request word for word. The first check consumed the code, so none is
    // outstanding and the error is 1 again, not 2.
    answer = answerOf("account", "codecheck", R"({"c": "android", "scode": ")" + code + R"(", "s2": ""})");
    EXPECT_EQ(1, answer->getInteger("error")) << "used up";
    answer = answerOf("account", "gencode", R"({"s2": "old@example.org", "c": "android"})");
    EXPECT_STREQ("", answer->getString("scode")) << "linked already";
}

TEST_F(LoopbackLinkingTest, ANameAnotherPlayerHoldsIsRefused) {
    ASSERT_TRUE(server_.seedPlayer(R"({"puid": "p-other", "name": "Taken"})"));
    QVData* answer = answerOf("user", "save", R"({"userid": 7, "baseid": 8, "name": "Taken"})");
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(56, answer->getInteger("code"));
    // Besides showing that a free name is accepted, this save makes player 7 the holder that the
    // last request runs into.
    answer = answerOf("user", "save", R"({"userid": 7, "baseid": 8, "name": "Free"})");
    EXPECT_EQ(0, answer->getInteger("code"));
    answer = answerOf("user", "save", R"({"userid": 9, "baseid": 9, "name": "Free"})");
    EXPECT_EQ(56, answer->getInteger("code")) << "now player 7 holds it";
}
