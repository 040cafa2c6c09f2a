/*
 * Tests the hero evolve dialog, which compares a hero's present grade with the next and uses up
 * copies of the same hero to raise it. Heroes are listed as type, level and stars, and get the ids
 * 1, 2, 3 in that order, which is how the tests name the copies sent to the server. As many copies
 * are needed as the hero has stars. With enough of them the submit button evolves the hero, with
 * fewer it leads to the hero selection for redeeming.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/hero/QVHeroEvolveDlg.h"
#include "View/UI/v2/dlg/hero/QVSelectHeroDlg.h"
#include "support/HeroDialogHarness.h"

using namespace Quarvel;

namespace {

class QVHeroEvolveDlgTest : public testsupport::HeroDialogHarness {
protected:
    QVHeroEvolveDlg* open(RTSHero* hero) {
        QVHeroEvolveDlg* dialog = QVHeroEvolveDlg::shared();
        dialog->showDialog(hero);
        frame();
        return dialog;
    }
    // Stars are added as children of the row node, so the number of children is the grade shown.
    static size_t starsIn(QVHeroEvolveDlg* dialog, const char* row) {
        return dialog->memberNamed(row)->getChildren().size();
    }
};

TEST_F(QVHeroEvolveDlgTest, TheLayoutHoldsEveryMember) {
    QVHeroEvolveDlg* dialog = open(heroes({{6009, 10, 1}})[0]);
    for (int i = 0; i < QVHeroEvolveDlg::kMemberCount; ++i) {
        EXPECT_NE(nullptr, dialog->memberNamed(QVHeroEvolveDlg::kMemberNames[i])) << QVHeroEvolveDlg::kMemberNames[i];
    }
}

TEST_F(QVHeroEvolveDlgTest, TheGradesCompareAndTheTopGradeComparesWithItself) {
    struct Case {
        int stars;
        size_t left, right;
        const char *preLevel, *afterLevel, *preSkill, *afterSkill;
    };
    // One star compares level 10 with 20 and skill 1 with 2. Five stars is the top, so both sides
    // show level 50 and skill 5 instead of a sixth grade.
    const Case cases[] = {{1, 1, 2, "10", "20", "1", "2"}, {5, 5, 5, "50", "50", "5", "5"}};
    for (const Case& c : cases) {
        QVHeroEvolveDlg* dialog = open(heroes({{6009, c.stars * 10, c.stars}})[0]);
        EXPECT_EQ(c.stars, dialog->getNeeded());
        EXPECT_EQ(c.left, starsIn(dialog, "nodeLeftStar")) << c.stars;
        EXPECT_EQ(c.right, starsIn(dialog, "nodeRightStar")) << c.stars;
        EXPECT_EQ(c.preLevel, text("lblPreLevel"));
        EXPECT_EQ(c.afterLevel, text("lblAfterLevel"));
        EXPECT_EQ(c.preSkill, text("lblPreSkillLevel"));
        EXPECT_EQ(c.afterSkill, text("lblAfterSkillLevel"));
        EXPECT_EQ("Lv" + std::to_string(c.stars * 10), text("lblLv"));
        dialog->closeDialog();
    }
}

TEST_F(QVHeroEvolveDlgTest, OwnedAsManyAsNeededEvolvesAndCopiesWithMoreStarsDoNotCount) {
    // Two stars: the copy of three stars is no copy, so one is owned of two.
    std::vector<RTSHero*> h = heroes({{6009, 20, 2}, {6009, 1, 3}, {6009, 1, 2}});
    QVHeroEvolveDlg* dialog = open(h[0]);
    // Neither the hero itself nor the three-star copy counts, which leaves the last hero: 1 owned
    // of 2 needed, so the button offers to redeem.
    EXPECT_EQ(1, dialog->getOwned());
    EXPECT_EQ("1/2", text("lblNeedCount"));
    EXPECT_EQ("btn_redeem", text("lblBtnTitle"));
    tap("btnSubmit");
    ASSERT_NE(nullptr, top<QVSelectHeroDlg>());
    EXPECT_EQ(QVSelectHeroDlg::MODE_REDEEM, QVSelectHeroDlg::shared()->getMode());
    QVUIFacade::shared()->closeAllDialogs();

    // The lower bound of evolving: one star needs one copy and exactly one is owned.
    dialog = open(heroes({{6009, 10, 1}, {6009, 1, 1}})[0]);
    EXPECT_EQ("1/1", text("lblNeedCount"));
    EXPECT_EQ("btn_evolve", text("lblBtnTitle"));
}

TEST_F(QVHeroEvolveDlgTest, AnEvolutionSendsOnlyTheNeededCopiesWeakestFirst) {
    // Two stars needed of three owned: the one-star copies go (level 2 before level 5),
    // the two-star copy stays.
    std::vector<RTSHero*> h = heroes({{6009, 20, 2}, {6009, 5, 1}, {6009, 1, 2}, {6009, 2, 1}}, true);
    open(h[0]);
    EXPECT_EQ("3/2", text("lblNeedCount"));
    tap("btnSubmit");
    seconds(2);
    // Stars rank before level. Hero 3 has the lowest level but two stars, so it is spared, and the
    // one-star copies go as 4 (level 2) and then 2 (level 5).
    EXPECT_EQ("[4,2]", sentIds("heroes", "upgrade"));
    EXPECT_EQ((std::vector<int>{1, 3}), heroIds());
    // Evolving adds one star to the hero on the spot, from 2 to 3, and closes the dialog.
    EXPECT_EQ(3, static_cast<int>(h[0]->getHeroModel()->getStarLv()));
    EXPECT_EQ(0u, dialogCount());
}

TEST_F(QVHeroEvolveDlgTest, ARefusedEvolutionTipsAndCountsTheCopiesBroughtBack) {
    // Not on the server: refused.
    std::vector<RTSHero*> h = heroes({{6009, 10, 1}, {6009, 1, 1}});
    QVHeroEvolveDlg* dialog = open(h[0]);
    tap("btnSubmit");
    seconds(2);
    EXPECT_EQ(std::vector<std::string>{"request_failed"}, tips());
    // After the refusal the copy is in the player's list again and is counted as owned, and the
    // dialog stays open for another try.
    EXPECT_EQ((std::vector<int>{1, 2}), heroIds());
    EXPECT_EQ(1, dialog->getOwned());
    EXPECT_EQ(dialog, top<QVHeroEvolveDlg>());
}

TEST_F(QVHeroEvolveDlgTest, EachEntryShowsOneIconBesideTheLayoutsPicture) {
    std::vector<RTSHero*> h = heroes({{6009, 10, 1}, {6010, 10, 1}});
    QVHeroEvolveDlg* dialog = open(h[0]);
    dialog->closeDialog();
    // The dialog is shared and opened a second time for another hero type, so the icon of the
    // first must be gone by now.
    dialog = open(h[1]);
    platform::Node* image = dialog->memberNamed("nodeImg");
    ASSERT_NE(nullptr, image->getChildByTag(1));
    // The layout's own picture and one icon; an icon left from the first opening would make it
    // three.
    EXPECT_EQ(2u, image->getChildren().size());
    // The icon is scaled to a width of 230 whatever the size of its image.
    EXPECT_FLOAT_EQ(230 / image->getChildByTag(1)->getContentSize().width, image->getChildByTag(1)->getScaleX());
}

} // namespace
