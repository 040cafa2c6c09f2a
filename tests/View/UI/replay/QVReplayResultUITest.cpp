/*
 * Checks the result screen of a replayed attack: names, honour, loot, outcome and the table of
 * lost units. The attack target and the attacker are set first, then the screen joins the scene
 * hidden, and show fills and reveals it. The table is built from the groups of the shared
 * RTSAttack, so its tests add attackers before show and clear them afterwards.
 */
#include "View/UI/replay/QVReplayResultUI.h"

#include <gtest/gtest.h>

#include "Engine/Army/RTSAttack.h"
#include "Foundation/QVData.h"
#include "Platform/Draw/Label.h"
#include "Game/QVAttack.h"
#include "Game/QVModeReplay.h"
#include "Game/QVReplayManager.h"
#include "View/UI/replay/QVReplayUI.h"
#include "Platform/Draw/LayerColor.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

// The tests share one result object and read its labels by member name, so enter must run before
// text has anything to report.
class QVReplayResultUITest : public testsupport::UITest {
protected:
    // The result of a replayed attack by Rex on Ada's base, worth 40 honour.
    QVReplayResultUI* enter() {
        testsupport::setAttackTarget(R"({"id": 9, "n": "Ada", "l": 12, "un": "Owls", "hn": 40,
                                         "r1": 500, "r2": 700, "r3": 300})");
        // Target and attacker are both in place before the screen enters the scene and before show
        // puts their names up.
        QVAttack::shared()->setName("Rex");
        QVAttack::shared()->setLevel(7);
        QVReplayResultUI* result = QVReplayResultUI::shared();
        scene_->addChild(result);
        frame();
        return result;
    }
    static std::string text(const char* name) {
        return testsupport::labelText(QVReplayResultUI::shared()->member(name));
    }
};

TEST_F(QVReplayResultUITest, HiddenUntilShownThenADefeatWithoutLoot) {
    QVReplayResultUI* result = enter();
    EXPECT_FALSE(result->isVisible());
    ASSERT_NE(result->getOverlay(), nullptr);
    result->show();
    EXPECT_TRUE(result->isVisible());
    // The overlay fades in, so its opacity is read after 20 frames, when it must have settled at
    // 180.
    frames(20);
    EXPECT_EQ(result->getOverlay()->getOpacity(), 180);

    EXPECT_EQ(text("lblDefendUserName"), "Ada");
    EXPECT_EQ(text("lblAttackUserName"), "Rex");
    // The same 40 honour appears on both sides, as a loss with a minus sign for the defender and
    // without a sign for the attacker.
    EXPECT_EQ(text("lblDefendHonor"), "-40");
    EXPECT_EQ(text("lblAttackHonor"), "40");
    // The base centre still stands: no stars, defeat, nothing looted and no bonus.
    EXPECT_TRUE(result->member("imgFail")->isVisible());
    EXPECT_FALSE(result->member("imgVictory")->isVisible());
    for (const char* star : {"grpStar1", "grpStar2", "grpStar3"}) EXPECT_FALSE(result->member(star)->isVisible());
    EXPECT_EQ(text("lblAttackResCoin"), "0");
    for (const char* bonus : {"lblAddResMetal", "lblAddResOil", "lblAddResUranium"}) {
        EXPECT_FALSE(result->member(bonus)->isVisible()) << bonus;
    }
    EXPECT_EQ(text("lblDefendResCoin"), "500");
    EXPECT_EQ(text("lblDefendResOil"), "700");
    EXPECT_FALSE(result->member("lblDefendResUranium")->isVisible());
    EXPECT_FALSE(result->member("imgAttackUranium")->isVisible());
    // No attackers were added, so there are no rows, and asking for row 0 gives null and not an
    // empty record.
    EXPECT_EQ(result->getDeadUnitRowCount(), 0u);
    EXPECT_EQ(result->getDataByIndex(0), nullptr);

    result->hide();
    EXPECT_FALSE(result->isVisible());
    result->removeFromParent();
    // The overlay lives only as long as the screen is in the scene; after removal the getter must
    // not hand out the old node.
    EXPECT_EQ(result->getOverlay(), nullptr);
}

// The replay flag is switched on by hand so that end has a running replay to finish. One call to
// end must clear the flag, hide the header and show the result, with no separate call to show.
TEST_F(QVReplayResultUITest, TheReplayModesEndSwapsTheHeaderForTheResult) {
    QVReplayResultUI* result = enter();
    scene_->addChild(QVReplayUI::shared());
    QVReplayManager::shared()->setReplaying(true);
    QVModeReplay::shared()->end();
    EXPECT_FALSE(QVReplayManager::shared()->isReplaying());
    EXPECT_FALSE(QVReplayUI::shared()->isVisible());
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(text("lblAttackUserName"), "Rex");
}

TEST_F(QVReplayResultUITest, GroupsFollowTheWindow) {
    QVReplayResultUI* result = enter();   // 1024 x 768: 64 and 128 wider and higher
    // 944 is 1024 less 80 and 512 is half of 1024: the home button keeps its distance to the right
    // edge, the replay button stays in the middle.
    EXPECT_EQ(result->member("nodeBtnGoHome")->getPosition(), platform::Vec2(944, 60));
    EXPECT_EQ(result->member("nodeBtnRePlay")->getPosition(), platform::Vec2(512, 60));
    EXPECT_EQ(result->member("grpResult")->getPosition(), platform::Vec2(362, 544));
}

// One cell of 100 x 100 per group in one row centred under the title: five groups make a
// table 500 wide at x -250, each cell with the group's losses; fewer groups narrow it.
TEST_F(QVReplayResultUITest, TheDeadUnitTableHasACellPerGroup) {
    QVReplayResultUI* result = enter();
    RTSAttack* army = RTSAttack::shared();
    const int types[] = {302, 303, 310, 302, 314};
    for (int c = 1; c <= 5; ++c) {
        // Two units go into each group while five rows are expected below, which proves that rows
        // count groups and not units. The ids run from 10 and 11 up to 50 and 51, so none repeats.
        for (int k = 0; k < 2; ++k) {
            ENTITY_DATA unit;
            unit.id = c * 10 + k;
            unit.t = types[c - 1];
            unit.c = c;
            army->addAttacker(c, unit);
        }
    }
    // The attackers have to be in the army before show, which sizes the table by the number of
    // groups.
    result->show();
    QVTableTemplate<QVBattleViewUnitCell>* table = result->getDeadUnitTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getParent(), result->member("grpAttackUnit"));
    EXPECT_EQ(table->getPosition(), platform::Vec2(-250, -100));
    EXPECT_EQ(table->getTableType(), 2);
    ASSERT_NE(table->getTableViewControl(), nullptr);
    EXPECT_EQ(table->getTableViewControl()->getViewSize(), platform::Size(500, 120));
    ASSERT_EQ(result->getDeadUnitRowCount(), 5u);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        auto* cell = dynamic_cast<QVBattleViewUnitCell*>(table->getTableViewControl()->cellAtIndex(row));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getType(), 2);
        ASSERT_NE(cell->getNumberLabel(), nullptr);
        // Each group has two units but none has died, so the number is the losses and not the
        // group's size.
        EXPECT_EQ(cell->getNumberLabel()->getString(), "0");
        EXPECT_EQ(result->getDataByIndex(row)->getInteger("unittype"), types[row]);
    }

    army->clear();
    ENTITY_DATA unit;
    unit.id = 1;
    unit.t = 302;
    unit.c = 1;
    army->addAttacker(1, unit);
    // A second show reuses the table and fits it to the new army: one group makes it 100 wide, and
    // half of that puts it at x -50.
    result->show();
    EXPECT_EQ(result->getDeadUnitTable(), table) << "made once";
    EXPECT_EQ(table->getPosition(), platform::Vec2(-50, -100));
    EXPECT_EQ(table->getTableViewControl()->getViewSize(), platform::Size(100, 120));
    EXPECT_EQ(table->getNumberOfCells(), 1u);
    // The army is shared, so it is emptied to keep this unit out of later tests.
    army->clear();
}

} // namespace
} // namespace Quarvel
