#include <gtest/gtest.h>

#include "Foundation/QVData.h"
#include "Game/QVAttack.h"
#include "Game/QVBuilding.h"
#include "View/UI/replay/QVReplayResultUI.h"
#include "View/UI/replay/QVReplayUI.h"
#include "support/BaseWorld.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

// The loot of a replayed attack on a base of 500 metal, 700 oil and 300 uranium whose
// base centre is destroyed.
class QVReplayLootTest : public testsupport::BaseWorldTest {
protected:
    void attackBase(int centreLevel) {
        testsupport::setAttackTarget(R"({"id": 9, "n": "Ada", "l": 12, "r1": 500, "r2": 700, "r3": 300})");
        QVBuilding* centre = place(R"({"id": 1, "t": 14, "l": )" + std::to_string(centreLevel) + "}", 10, 10);
        ASSERT_NE(centre, nullptr);
        centre->adjustHealth(-1e9f, false);
    }
    static std::string text(QVReplayResultUI* result, const char* name) {
        return testsupport::labelText(result->member(name));
    }
};

TEST_F(QVReplayLootTest, LootHalfTheStockPlusTheStarBonus) {
    attackBase(3);
    QVReplayResultUI* result = QVReplayResultUI::shared();
    const struct {
        int stars;
        const char* looted;
        const char* bonus;
        bool bonusShown;
    } cases[] = {
        {3, "250", "+250", true},   // all of it: half plus a bonus of the other half
        {1, "250", "+0", false},    // half of it: no bonus
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        result->initResource(c.stars);
        EXPECT_EQ(text(result, "lblAttackResCoin"), c.looted);
        EXPECT_EQ(text(result, "lblAddResMetal"), c.bonus);
        EXPECT_EQ(result->member("lblAddResMetal")->isVisible(), c.bonusShown);
        EXPECT_EQ(text(result, "lblDefendResCoin"), "500");
    }
    result->initResource(3);
    EXPECT_EQ(text(result, "lblAttackResOil"), "350");
    EXPECT_EQ(text(result, "lblAddResUranium"), "+150");
    EXPECT_TRUE(result->member("imgDefendUranium")->isVisible());
    EXPECT_TRUE(result->member("lblAttackResUranium")->isVisible());
}

TEST_F(QVReplayLootTest, ABaseCentreAtLevelTwoHasNoUraniumRows) {
    attackBase(2);
    QVReplayResultUI* result = QVReplayResultUI::shared();
    result->initResource(3);
    for (const char* row : {"lblDefendResUranium", "imgDefendUranium", "lblAttackResUranium", "imgAttackUranium"}) {
        EXPECT_FALSE(result->member(row)->isVisible()) << row;
    }
}

TEST_F(QVReplayLootTest, TheHeaderShowsWhatIsLeftAndWhatWasTaken) {
    attackBase(3);
    place(R"({"id": 2, "t": 1, "l": 1})", 16, 10);   // a metal factory still stands
    QVReplayUI* hud = QVReplayUI::shared();
    platform::Node* parent = platform::Node::create();
    parent->onEnter();   // the header feeds its labels only while on screen
    parent->addChild(hud);
    hud->tick(1);
    // The base centre is down, the metal factory is not: one star, half of it is taken.
    auto label = [hud](const char* name) { return dynamic_cast<platform::Label*>(hud->member(name))->getString(); };
    EXPECT_EQ(label("lblAttackResCoin"), "250");
    EXPECT_EQ(label("lblDefendResCoin"), "250");
    EXPECT_EQ(label("lblDefendResOil"), "350");
    EXPECT_EQ(hud->getRemainingLoot(2), 150);
    EXPECT_TRUE(hud->member("imgAttackUranium")->isVisible());
    hud->removeFromParent();
    parent->onExit();
}

} // namespace
} // namespace Quarvel
