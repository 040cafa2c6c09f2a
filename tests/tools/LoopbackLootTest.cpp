#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "support/GatewayWorld.h"

namespace {

using Quarvel::QVData;

// The loot of an attack: the server credits it to the attacker's stored stock; the
// defender's base changes only by the save's own delta.
class LoopbackLootTest : public testsupport::SignedInGatewayTest {
protected:
    // The stored stock of a player's base, as base/load answers it.
    int stockOf(int userid, const char* key) {
        QVData* answer = answerOf("base", "load",
                                  R"({"type": "build", "userid": )" + std::to_string(userid) +
                                      R"(, "baseid": )" + std::to_string(userid) + "}");
        QVData* resources = answer ? answer->getItem("resources") : nullptr;
        return resources ? resources->getInteger(key) : 0;
    }
    std::string buildingsOf(int userid) {
        QVData* answer = answerOf("base", "load",
                                  R"({"type": "build", "userid": )" + std::to_string(userid) +
                                      R"(, "baseid": )" + std::to_string(userid) + "}");
        QVData* buildings = answer ? answer->getItem("buildingdata") : nullptr;
        return buildings ? buildings->toString() : std::string();
    }
};

} // namespace

TEST_F(LoopbackLootTest, TheAttackerGetsTheLootOnceAndTheDefenderLosesIt) {
    const int r1 = stockOf(7, "r1");
    const int r2 = stockOf(7, "r2");
    const int defenderR1 = stockOf(42, "r1");
    const std::string buildings = buildingsOf(7);
    const std::string battle =
        R"({"type": "attack", "userid": 42, "baseid": 42, "attackeruserid": 7, "attackerbaseid": 7)";
    // The battle takes 100 metal and 40 oil, which the defender's delta loses.
    QVData* answer = answerOf("base", "save", battle + R"(, "attacksaveseq": 0, "attackloot": {"r1": 100, "r2": 40},
        "resources": {"r1": -100, "r2": -40}, "star": 1, "damage": 30})");
    ASSERT_NE(nullptr, answer);
    ASSERT_EQ(0, answer->getInteger("code"));
    // The same save again, as after a lost answer, with 50 more metal taken since.
    answerOf("base", "save", battle + R"(, "attacksaveseq": 0, "attackloot": {"r1": 150, "r2": 40}, "star": 1, "damage": 40})");
    // The closing save: a loss or a bad amount is no loot.
    answerOf("base", "save", battle + R"(, "attacksaveseq": 1, "attackloot": {"r1": -5, "r3": "x"}, "over": 1})");

    EXPECT_EQ(r1 + 150, stockOf(7, "r1"));
    EXPECT_EQ(r2 + 40, stockOf(7, "r2"));
    EXPECT_EQ(defenderR1 - 100, stockOf(42, "r1")) << "the loot never goes into the defender's base";
    EXPECT_EQ(buildings, buildingsOf(7)) << "nor into a building of the attacker's";
}
