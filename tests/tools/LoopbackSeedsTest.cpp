#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "support/GatewayWorld.h"

namespace {

using Quarvel::QVData;

// A script's seed as the launcher sends it: the file's contents, never a name the server
// would look up.
class LoopbackSeedsTest : public testsupport::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        signInPlayer7();
        // The first load of the own base makes the server's first player, user 1001.
        ASSERT_NE(nullptr, answerOf("base", "load", R"({"userid": 0, "baseid": 0, "type": "build"})"));
    }
    QVData* answerOf(const char* mod, const char* act, const std::string& json) {
        EXPECT_EQ(1, send(mod, act, json));
        EXPECT_TRUE(tickAndAnswer());
        return recorder_->last();
    }
    bool seed(const std::string& json) { return server_.social("/_seed", R"({"userid": 1001, "seed": )" + json + "}"); }
};

} // namespace

// Every kind a seed file holds reaches the part of the server that keeps it.
TEST_F(LoopbackSeedsTest, EveryKindOfASeedIsApplied) {
    ASSERT_TRUE(seed(R"({"_comment": "all", "credits": 70, "device": {"COOKIE_tutorial_step": "3"},
        "base": {"level": 4, "resources": {"r1": 5, "r2": 6, "r3": 0, "r4": 0, "r5": 0}},
        "gifts": [{"id": 31, "t": 1}],
        "accounts": [{"email": "eve@example.com", "password": "pw_eve12", "puid2": "p-eve", "bound": true}],
        "unions": [{"id": 44, "n": "Seeded"}],
        "goldmine": {"gifts": [{"from": "fb-1", "to": "fb-2", "money": 10}]}})"));

    Quarvel::QVData* stored = Quarvel::QVJson::decode(server_.storedBase(1001));
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ(4, stored->getItem("base")->getInteger("level"));
    EXPECT_EQ(6, stored->getItem("base")->getItem("resources")->getInteger("r2"));
    stored->release();
    EXPECT_NE(std::string::npos, server_.players().find("\"credits\": 70"));
    EXPECT_NE(std::string::npos, server_.goldMine().find("\"from\": \"fb-1\""));

    QVData* answer = answerOf("gift", "get", R"({"userid": 1001, "baseid": 1001})");
    ASSERT_NE(nullptr, answer);
    ASSERT_NE(nullptr, answer->getItem("infos"));
    EXPECT_EQ(1, answer->getItem("infos")->count());
    answer = answerOf("account", "login", R"({"email": "eve@example.com", "password": "pw_eve12", "puid1": "d"})");
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(1, answer->getInteger("res")) << "the seeded account logs in";
    answer = answerOf("union", "search", R"({"unionname": "seed"})");
    ASSERT_NE(nullptr, answer);
    ASSERT_NE(nullptr, answer->getItem("unions"));
    EXPECT_EQ(1, answer->getItem("unions")->count());
}

// A fresh server holds no e-mail account: only a seed brings one.
TEST_F(LoopbackSeedsTest, AFreshServerKnowsNoAccount) {
    QVData* answer = answerOf("account", "login", R"({"email": "ann@example.com", "password": "secret_11", "puid1": "d"})");
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(3, answer->getInteger("res"));
}

// A seed by name (the old form), a member the server does not know, a player it does not
// know and a seed that is no object are refused, and leave the base as it was.
TEST_F(LoopbackSeedsTest, WhatTheServerCannotTakeIsRefused) {
    const char* const refused[] = {
        R"({"userid": 1001, "seed": "busy_short"})",
        R"({"userid": 1001, "seed": {"credits": 5, "friends": []}})",
        R"({"userid": 99, "seed": {"credits": 5}})",
        R"({"userid": 1001, "seed": [1, 2]})",
        R"(not json)",
    };
    for (const char* body : refused) EXPECT_FALSE(server_.social("/_seed", body)) << body;
    EXPECT_EQ(std::string::npos, server_.players().find("\"credits\": 5,")) << "nothing was taken";
}
