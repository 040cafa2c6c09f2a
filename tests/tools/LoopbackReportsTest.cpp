#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Foundation/QVData.h"
#include "Game/QVLoginUser.h"
#include "support/GatewayWorld.h"

namespace {

using Quarvel::QVData;

// The server's battle reports: built from the attack saves it applied to a defender's base.
class LoopbackReportsTest : public testsupport::SignedInGatewayTest {};

} // namespace

TEST_F(LoopbackReportsTest, ADefenceListsItsLastSaveTheLootAndTheLostUnits) {
    // Two saves of one battle by player 7 on the base of user 42, then a second battle.
    const std::string battle =
        R"({"type": "attack", "userid": 42, "baseid": 42, "attackeruserid": 7, "attackerbaseid": 7)";
    answerOf("base", "save", battle + R"(, "attacksaveseq": 0, "attackloot": {"r1": 100, "r2": 40}, "star": 1, "damage": 30})");
    answerOf("base", "save", battle + R"(, "attacksaveseq": 1, "attackloot": {"r1": 50}, "star": 2, "damage": 64,
              "attacker_lost": "301,302,5,2,6001,6001,1,1", "over": 1})");
    answerOf("base", "save", battle + R"(, "attacksaveseq": 2, "star": 0, "damage": 10, "over": 1})");
    QVData* answer = answerOf("battle_log", "load", R"({"userid": 42})");
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(0, answer->getInteger("code"));
    QVData* logs = answer->getItem("logs");
    ASSERT_NE(nullptr, logs);
    ASSERT_EQ(2, logs->count());
    QVData* newest = logs->getItem(0);
    QVData* first = logs->getItem(1);
    EXPECT_GT(newest->getInteger("lid"), first->getInteger("lid")) << "newest first";
    EXPECT_EQ(1, first->getInteger("bt"));
    EXPECT_EQ(2, first->getInteger("st"));
    EXPECT_EQ(64, first->getInteger("d"));
    EXPECT_EQ(-150, first->getInteger("r1"));
    EXPECT_EQ(-40, first->getInteger("r2"));
    EXPECT_EQ(0, first->getInteger("r5"));
    EXPECT_STREQ("301:302:5:2,6001:6001:1:1", first->getString("al"));
    EXPECT_EQ(0, first->getInteger("hr")) << "no recording was stored";
    EXPECT_GT(first->getInteger("lt"), 0);
    EXPECT_EQ(0, newest->getInteger("st"));
    EXPECT_STREQ("", newest->getString("al"));
    // Nobody attacked player 7.
    answer = answerOf("battle_log", "load", R"({"userid": 7})");
    ASSERT_NE(nullptr, answer);
    ASSERT_NE(nullptr, answer->getItem("logs"));
    EXPECT_EQ(0, answer->getItem("logs")->count());
}

TEST_F(LoopbackReportsTest, ASeedAddsTheLossesOfVillagesAfterTheAttacks) {
    // The first load of the own base makes the server's first player, user 1001.
    QVData* answer = answerOf("base", "load", R"({"userid": 0, "baseid": 0, "type": "build"})");
    ASSERT_NE(nullptr, answer);
    // The seed goes as its file's contents, as the launcher sends it.
    std::ifstream file(std::string(QV_TOOLS_DIR) + "/../tests/scripts/seeds/villages_lost.json");
    std::stringstream seed;
    seed << file.rdbuf();
    ASSERT_TRUE(server_.social("/_seed", "{\"userid\": 1001, \"seed\": " + seed.str() + "}"));
    answer = answerOf("battle_log", "load", R"({"userid": 1001})");
    ASSERT_NE(nullptr, answer);
    QVData* logs = answer->getItem("logs");
    ASSERT_NE(nullptr, logs);
    ASSERT_EQ(2, logs->count());
    EXPECT_EQ(2, logs->getItem(0)->getInteger("bt"));
    EXPECT_EQ(501, logs->getItem(0)->getInteger("lid"));
    EXPECT_EQ(-300, logs->getItem(0)->getInteger("r1"));
    EXPECT_EQ(502, logs->getItem(1)->getInteger("lid"));
}
