/*
 * Checks the header shown while a replay runs: the speed button, the falling clock, and the names,
 * loot and stars at the start. The attack data and the replay's length are set before the header
 * enters the scene, because it takes its starting state on entry. After that the clock moves by
 * calls to tick, and the speed is kept in the shared QVReplayManager.
 */
#include "View/UI/replay/QVReplayUI.h"

#include <gtest/gtest.h>

#include "Foundation/QVData.h"
#include "Game/QVAttack.h"
#include "Game/QVReplayManager.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

using platform::Color3B;

class QVReplayUITest : public testsupport::UITest {
protected:
    // A replay of a base that can lose 500 metal, 700 oil and 300 uranium, by Rex.
    QVReplayUI* enter(float seconds) {
        testsupport::setAttackTarget(R"({"id": 9, "n": "Ada", "l": 12, "un": "Owls", "r1": 500, "r2": 700, "r3": 300})");
        QVAttack::shared()->setName("Rex");
        QVAttack::shared()->setLevel(7);
        QVAttack::shared()->setUnionName("Wolves");
        // The length has to be known before addChild, since the clock starts from it on entry.
        QVReplayManager::shared()->setReplayDuration(seconds);
        QVReplayUI* hud = QVReplayUI::shared();
        scene_->addChild(hud);
        frame();
        return hud;
    }
    static std::string text(const char* name) {
        return testsupport::labelText(QVReplayUI::shared()->member(name));
    }
};

TEST_F(QVReplayUITest, TheSpeedButtonCyclesAndStartsAtOneEachEntry) {
    QVReplayUI* hud = enter(60);
    // The speed doubles up to 4 and then wraps to 1; the fourth tap proves that the cycle goes on.
    // Label and manager must change together.
    const struct {
        const char* label;
        int speed;
    } steps[] = {{"2X", 2}, {"4X", 4}, {"1X", 1}, {"2X", 2}};
    for (const auto& step : steps) {
        tap(centreOf(hud->member("nodeBtnSpeed")));
        EXPECT_EQ(text("lblBtnSpeed"), step.label);
        EXPECT_EQ(QVReplayManager::shared()->getSpeed(), step.speed);
    }
    // The speed stands at 2 when the header leaves, so the 1 found after it returns comes from the
    // new entry.
    hud->removeFromParent();
    scene_->addChild(hud);
    EXPECT_EQ(text("lblBtnSpeed"), "1X");
    EXPECT_EQ(QVReplayManager::shared()->getSpeed(), 1);
}

TEST_F(QVReplayUITest, TheTimeTurnsRedAtNineSecondsAndStopsAtZero) {
    QVReplayUI* hud = enter(10.8f);   // whole seconds: 10
    platform::Node* time = hud->member("lblReBoomTime");
    EXPECT_EQ(time->getColor(), Color3B(255, 255, 255));
    // Entry has already shown 10 and counted down, so 9 is the value the next tick will show.
    EXPECT_EQ(hud->getTimeLeft(), 9);
    hud->tick(1);   // shows 9
    EXPECT_EQ(time->getColor(), Color3B(255, 0, 0));
    // These nine ticks show 8 down to 0, and the last one puts up the end text.
    for (int i = 0; i < 9; ++i) hud->tick(1);
    EXPECT_EQ(hud->getTimeLeft(), 0);
    EXPECT_EQ(text("lblReBoomTime"), "Time is up");
    // A tick after the end must leave the time at 0 and not take it below.
    hud->tick(1);
    EXPECT_EQ(hud->getTimeLeft(), 0);
}

TEST_F(QVReplayUITest, SidesLootAndStarsAtTheStart) {
    QVReplayUI* hud = enter(60);
    EXPECT_EQ(text("lblDefendUserName"), "Ada");
    EXPECT_EQ(text("lblDefendLevel"), "12");
    EXPECT_EQ(text("lblDefendUnionName"), "Owls");
    EXPECT_EQ(text("lblAttackUserName"), "Rex");
    EXPECT_EQ(text("lblAttackLevel"), "7");
    EXPECT_EQ(text("lblAttackUnionName"), "Wolves");
    EXPECT_EQ(text("lblReTishiTitle"), "Replay");
    // Nothing looted yet: the defender can lose all of its lootable stock.
    EXPECT_EQ(text("lblDefendResCoin"), "500");
    EXPECT_EQ(text("lblDefendResOil"), "700");
    EXPECT_EQ(text("lblAttackResCoin"), "0");
    // Index 2 is uranium, the r3 stock of 300. The amount is tracked even though its rows are
    // hidden below.
    EXPECT_EQ(hud->getRemainingLoot(2), 300);
    // No standing base centre: no stars, and uranium rows only above base-centre level 2.
    for (const char* star : {"grpStar1", "grpStar2", "grpStar3"}) EXPECT_FALSE(hud->member(star)->isVisible());
    for (const char* row : {"lblDefendResUranium", "imgDefendUranium", "lblAttackResUranium", "imgAttackUranium"}) {
        EXPECT_FALSE(hud->member(row)->isVisible()) << row;
    }
    EXPECT_FLOAT_EQ(hud->member("imgDefendCoin")->getScale(), 0.55f);
    // The right-hand groups follow the 1024 x 768 window.
    EXPECT_EQ(hud->member("nodeBtnGoHome")->getPosition(), platform::Vec2(944, 60));
    EXPECT_EQ(hud->member("grpAttackInfo")->getPosition(), platform::Vec2(20, 668));
    EXPECT_EQ(hud->member("nodeBtnSpeed")->getPosition(), platform::Vec2(80, 60));
}

} // namespace
} // namespace Quarvel
