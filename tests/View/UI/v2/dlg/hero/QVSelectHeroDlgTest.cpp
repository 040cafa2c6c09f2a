/*
 * Drives the shared hero-picking dialog through its feed mode (1) and its exchange mode (2),
 * checking what it lists, previews and sends. A test builds heroes through the harness, opens the
 * dialog on one of them as the target and taps cards by unit id. The picks then decide the sum,
 * the labels and the ids that a submit sends to the server. The dialog is one shared object, so a
 * test that changes the target or the mode refreshes it instead of making another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Platform/Draw/Label.h"
#include "View/Dlg/hero/QVHeroViews.h"
#include "View/UI/v2/dlg/hero/QVHeroEvolveDlg.h"
#include "View/UI/v2/dlg/hero/QVSelectHeroDlg.h"
#include "support/HeroDialogHarness.h"

using namespace Quarvel;

namespace {

// Unit ids run from 1 in the order a test gives its heroes, while the vector starts at 0: h[1] is
// the unit with id 2.
class QVSelectHeroDlgTest : public testsupport::HeroDialogHarness {
protected:
    QVSelectHeroDlg* open(RTSHero* target, int mode) {
        QVSelectHeroDlg* dialog = QVSelectHeroDlg::shared();
        dialog->showDialog(target, mode);
        frame();
        return dialog;
    }
    // The row of the unit id, -1 when it is not listed.
    static int rowOf(QVSelectHeroDlg* dialog, int unitId) {
        for (int row = 0; row < dialog->getRowCount(); ++row) {
            if (QVHeroViews::unitIdOf(dialog->getDataByIndex(row)) == unitId) return row;
        }
        return -1;
    }
    // The tap lands on the centre of the named card member instead of calling the cell directly.
    // ASSERT_NE returns from this helper alone, so after an unlisted id the test itself goes on
    // with the failure recorded.
    static void tapCard(QVSelectHeroDlg* dialog, int unitId, const char* member = "imgQuatity") {
        QVSelectHeroCell* cell = dialog->cellAt(rowOf(dialog, unitId));
        ASSERT_NE(nullptr, cell) << unitId;
        tapAt(centreOf(cell->getMember(member)));
    }
};

TEST_F(QVSelectHeroDlgTest, TheLayoutsHoldEveryMember) {
    QVSelectHeroDlg* dialog = open(heroes({{6010, 1, 1}, {6001, 1, 1}})[0], 1);
    // Walks the dialog's own name table, so a name added there is checked without a change here.
    for (int i = 0; i < QVSelectHeroDlg::kMemberCount; ++i) {
        EXPECT_NE(nullptr, dialog->memberNamed(QVSelectHeroDlg::kMemberNames[i])) << QVSelectHeroDlg::kMemberNames[i];
    }
    QVSelectHeroCell* cell = dialog->cellAt(0);
    ASSERT_NE(nullptr, cell);
    for (int i = 0; i < QVSelectHeroCell::kMemberCount; ++i) {
        EXPECT_NE(nullptr, cell->getMember(QVSelectHeroCell::kMemberNames[i])) << QVSelectHeroCell::kMemberNames[i];
    }
}

TEST_F(QVSelectHeroDlgTest, FeedingPreviewsTheExperienceAndTheLevelReached) {
    // Grade 2 needs 1200 for level 1; a level-1 hero of that grade gives 240, one of level
    // 10 gives 4656, enough for level 4.
    std::vector<RTSHero*> h = heroes({{6010, 1, 1}, {6001, 1, 1}, {6001, 10, 1}});
    QVSelectHeroDlg* dialog = open(h[0], 1);
    EXPECT_EQ("0/1200", text("lblValue"));
    EXPECT_EQ("Lv.1", text("lblNextLevel"));
    EXPECT_EQ("btn_ok", text("lblSubmit"));
    tapCard(dialog, 2);
    EXPECT_EQ(240, dialog->getSum());
    EXPECT_EQ("240/1200", text("lblValue"));
    EXPECT_EQ("Lv.2", text("lblNextLevel"));   // no change predicted: the next level
    // Picks add up: 240 from hero 2 plus 4656 from hero 3 make the 4896 below.
    tapCard(dialog, 3);
    EXPECT_EQ("4896/1200", text("lblValue"));
    EXPECT_EQ("Lv.4", text("lblNextLevel"));
    EXPECT_EQ("Lv.1", text("lblCurrLevel"));
}

TEST_F(QVSelectHeroDlgTest, SelectAllTakesTheLowGradesThePlainRangeAndCardsButNeverListsDuplicates) {
    // 1 the target; 2 grade 2 of another type; 3 grade 2 in 6000-6008; 4 an experience card;
    // 5 a duplicate paid out as resources; 6 grade 3.
    std::vector<RTSHero*> h = heroes({{6009, 1, 1}, {6010, 1, 1}, {6001, 1, 1}, {6020, 1, 1}, {6021, 1, 1}, {6009, 1, 1}});
    QVSelectHeroDlg* dialog = open(h[0], 1);
    // Six heroes give four rows, because the target 1 and the duplicate 5 are left out.
    ASSERT_EQ(4, dialog->getRowCount());
    EXPECT_EQ(-1, rowOf(dialog, 5));
    EXPECT_EQ(0, rowOf(dialog, 4));   // cards before heroes
    tap("btnSelectAll");
    // Hero 2 has the same grade as hero 3, but its type 6010 lies outside 6000-6008, and hero 6 is
    // grade 3, so both stay unpicked.
    EXPECT_EQ((std::vector<int>{3, 4}), dialog->selectedIds());
    EXPECT_TRUE(dialog->cellAt(rowOf(dialog, 3))->getMember("imgSelect")->isVisible());
    tap("btnCancelAll");
    EXPECT_TRUE(dialog->selectedIds().empty());
    EXPECT_EQ(0, dialog->getSum());
}

TEST_F(QVSelectHeroDlgTest, AHeroInAnArmyIsGreyAndCannotBePicked) {
    // Assigned while the list shows (from the barracks): the list keeps the card.
    std::vector<RTSHero*> h = heroes({{6010, 1, 1}, {6001, 1, 1}});
    QVSelectHeroDlg* dialog = open(h[0], 1);
    h[1]->getModel()->setContainer(5);
    dialog->showTable();
    QVSelectHeroCell* cell = dialog->cellAt(rowOf(dialog, 2));
    ASSERT_NE(nullptr, cell);
    EXPECT_TRUE(cell->getMember("nodeBottom")->isVisible());
    EXPECT_EQ("the_configured", static_cast<platform::Label*>(cell->getMember("lblTips"))->getString());
    EXPECT_FALSE(cell->getMember("imgSelectBk")->isVisible());
    tapCard(dialog, 2);
    EXPECT_TRUE(dialog->selectedIds().empty());
}

TEST_F(QVSelectHeroDlgTest, NothingPickedOrTooFewCopiesTipAndSendNothing) {
    std::vector<RTSHero*> h = heroes({{6010, 5, 1}, {6001, 1, 1}});
    open(h[0], 1);
    tap("btnSubmit");
    EXPECT_EQ(std::vector<std::string>{"no_choose"}, tips());
    QVSelectHeroDlg* dialog = QVSelectHeroDlg::shared();
    // Switches the open dialog to the exchange on the same target. It now counts copies instead of
    // experience, and one pick out of two is too few to send.
    dialog->refreshDialog(h[0], 2);
    EXPECT_EQ("0/2", text("lblValue"));
    tapCard(dialog, 2);
    EXPECT_EQ("1/2", text("lblValue"));
    tap("btnSubmit");
    // Tips pile up over the test, so the first one still stands ahead of the second.
    EXPECT_EQ((std::vector<std::string>{"no_choose", "lbl_redeem_no"}), tips());
    // Two seconds give a wrongly sent request time to show up before the counts are read as zero.
    seconds(2);
    EXPECT_EQ(0, requestCount("heroes", "eat"));
    EXPECT_EQ(0, requestCount("heroes", "redeem"));
}

TEST_F(QVSelectHeroDlgTest, AtTheCapTheButtonEvolvesAndAtTheTopItIsGone) {
    std::vector<RTSHero*> h = heroes({{6010, 30, 3}, {6010, 50, 5}, {6001, 1, 1}});
    QVSelectHeroDlg* dialog = open(h[0], 1);
    EXPECT_EQ("btn_evolve", text("lblSubmit"));
    // A hero is picked first, so the submit has something it could feed; at the cap it must open
    // the evolve dialog all the same.
    tapCard(dialog, 3);
    tap("btnSubmit");
    EXPECT_NE(nullptr, top<QVHeroEvolveDlg>());
    seconds(2);
    EXPECT_EQ(0, requestCount("heroes", "eat"));
    QVHeroEvolveDlg::shared()->closeDialog();
    dialog->refreshDialog(h[1], 1);
    EXPECT_FALSE(shown("btnSubmit"));
    EXPECT_EQ("btn_max_level", text("lblSubmit"));
    // The exchange always offers its button.
    dialog->refreshDialog(h[1], 2);
    EXPECT_TRUE(shown("btnSubmit"));
    EXPECT_EQ("btn_ok", text("lblSubmit"));
}

TEST_F(QVSelectHeroDlgTest, AFeedReachesTheServerAndTheListLosesTheEatenHero) {
    // The last argument makes the heroes known to the server as well; without it the feed is
    // refused, as in the next test.
    std::vector<RTSHero*> h = heroes({{6010, 1, 1}, {6001, 1, 1}, {6001, 2, 1}}, true);
    QVSelectHeroDlg* dialog = open(h[0], 1);
    tapCard(dialog, 3);
    tap("btnSubmit");
    seconds(2);
    EXPECT_EQ("[3]", sentIds("heroes", "eat"));
    EXPECT_EQ((std::vector<int>{1, 2}), heroIds());
    EXPECT_EQ(1, dialog->getRowCount());
    EXPECT_EQ(100, static_cast<int>(dialog->getTarget()->getHeroModel()->getExp()));
    EXPECT_TRUE(tips().empty());
}

TEST_F(QVSelectHeroDlgTest, ARefusedFeedTipsAndListsTheHeroesBroughtBack) {
    // The server knows none of these heroes: it refuses.
    std::vector<RTSHero*> h = heroes({{6010, 1, 1}, {6001, 1, 1}});
    QVSelectHeroDlg* dialog = open(h[0], 1);
    tapCard(dialog, 2);
    tap("btnSubmit");
    // The picked hero leaves the list at the tap, ahead of the reply, and the refusal puts it
    // back: the row count goes from 1 to 0 and back to 1.
    EXPECT_EQ(0, dialog->getRowCount());   // on its way to the server
    seconds(2);
    EXPECT_EQ(std::vector<std::string>{"request_failed"}, tips());
    EXPECT_EQ((std::vector<int>{1, 2}), heroIds());
    EXPECT_EQ(1, dialog->getRowCount());
    EXPECT_TRUE(dialog->selectedIds().empty());
}

} // namespace
