/*
 * Builds heroes from small JSON records, opens the information dialog on them and reads back its
 * labels and nodes. The hero's type, level and star grade decide nearly all that is checked: the
 * upgrade button, the skill tabs, the level marks and the stars. One thing comes from outside the
 * hero, a stored value naming the place the dialog was opened from. The hero and that value are
 * both set before the dialog opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

class QVHeroInfoDlgTest : public testsupport::DialogHarness {
protected:
    // A hero of the player: unit type, level and star grade.
    static RTSHero* hero(int type, int level, int stars) {
        // The type is written as a string, the level and the grade as numbers.
        QVData* data = QVJson::decode("{\"t\": \"" + std::to_string(type) + "\", \"l\": " + std::to_string(level) +
                                      ", \"q\": " + std::to_string(stars) + "}");
        RTSUnit* unit = RTSUnitFactory::shared()->create(RTSGame::shared()->getCurrentPlayer(), data, true, 0, 0);
        data->release();
        // Yields null when the type does not make a hero, so only hero types may be passed in.
        return dynamic_cast<RTSHero*>(unit);
    }
    QVHeroInfoDlg* open(RTSHero* shown) {
        QVHeroInfoDlg* dialog = QVHeroInfoDlg::shared();
        // The dialog is shared and keeps its hero, so the hero is set anew before each opening.
        dialog->setHero(shown);
        dialog->openDialog();
        frame();
        return dialog;
    }
    // Slots count from 1 to 4 and tags from 1 to 3. The marks are found by tag under the slot's
    // node, so the member table does not reach them and they are checked apart.
    static platform::Node* mark(QVHeroInfoDlg* dialog, int slot, int tag) {
        return dialog->memberNamed("nodeLevel" + std::to_string(slot))->getChildByTag(tag);
    }
};

TEST_F(QVHeroInfoDlgTest, TheLayoutHoldsEveryMember) {
    QVHeroInfoDlg* dialog = open(hero(6010, 1, 1));
    for (int i = 0; i < QVHeroInfoDlg::kMemberCount; ++i) {
        EXPECT_NE(nullptr, dialog->memberNamed(QVHeroInfoDlg::kMemberNames[i])) << QVHeroInfoDlg::kMemberNames[i];
    }
    for (int slot = 1; slot <= 4; ++slot) {
        for (int tag = 1; tag <= 3; ++tag) EXPECT_NE(nullptr, mark(dialog, slot, tag)) << slot << " " << tag;
    }
}

TEST_F(QVHeroInfoDlgTest, TheUpgradeButtonFollowsTheLevelAndItsCap) {
    struct Case {
        int level, stars;
        bool button;
        const char* text;
        const char* line;
    };
    // The cap is ten levels for each star. Level 12 of 20 can be upgraded; 30 of 30 with three
    // stars has reached the cap but can still evolve; 50 of 50 with five stars has nothing left,
    // so the button goes while its label stays.
    const Case cases[] = {{12, 2, true, "btn_upgrade", "12/20"},
                          {30, 3, true, "btn_evolve", "30/30"},
                          {50, 5, false, "btn_max_level", "50/50"}};
    for (const Case& c : cases) {
        open(hero(6009, c.level, c.stars));
        frameSeconds(2.1f);   // the once-a-second refresh keeps the same rule
        EXPECT_EQ(c.button, shown("btnUpgrade")) << c.level;
        EXPECT_TRUE(shown("lblUpgrade")) << c.level;
        EXPECT_EQ(c.text, text("lblUpgrade")) << c.level;
        EXPECT_EQ(c.line, text("lblLv")) << c.level;
        EXPECT_EQ("building43_name", text("lblTitle"));
        QVHeroInfoDlg::shared()->closeDialog();
    }
}

// The card does have a level, 4, and a grade, 1, yet neither is shown. Its upgrade label is hidden
// too, unlike that of a hero at the highest level, who loses only the button.
TEST_F(QVHeroInfoDlgTest, AnExperienceCardShowsNoGradeNoLevelAndNoUpgrade) {
    open(hero(6020, 4, 1));
    EXPECT_FALSE(shown("nodeStar"));
    EXPECT_FALSE(shown("lblLv"));
    EXPECT_FALSE(shown("lblLvTip"));
    EXPECT_FALSE(shown("btnUpgrade"));
    EXPECT_FALSE(shown("lblUpgrade"));
}

TEST_F(QVHeroInfoDlgTest, SkillsTellTheirKindAndAmountsInSecondsAndTheTalentWithoutItsSign) {
    QVHeroInfoDlg* dialog = open(hero(6010, 1, 1));
    EXPECT_EQ("1001_name", text("lblGiftTip"));
    EXPECT_EQ("1001_description 30", text("lblGift"));
    // 80 frames of weapon speed are two seconds.
    EXPECT_EQ("1002_description 2", dialog->getSkillDescription(0));
    // Skill slots count from 0: slot 0 holds 1002 and slot 1 holds 1003. 1001 is the talent and
    // has labels of its own.
    EXPECT_EQ("skill_a", dialog->getSkillKind(0));
    EXPECT_EQ("1003_name", dialog->getSkillName(1));
    EXPECT_EQ("skill_p", dialog->getSkillKind(1));
    // An empty slot gives an empty name rather than failing, and its tab, sprTab3, stays hidden.
    EXPECT_EQ("", dialog->getSkillName(2));
    EXPECT_TRUE(shown("nodeSkill"));
    EXPECT_TRUE(shown("sprTab2"));
    EXPECT_FALSE(shown("sprTab3"));
    // Tab 1 is chosen on entry; another tab shows its slot.
    EXPECT_EQ("1002_name", text("lblSkillTip"));
    // Mind the names: lblSkillKind carries the description and lblSkillDes the kind.
    EXPECT_EQ("1002_description 2", text("lblSkillKind"));
    EXPECT_EQ("skill_a", text("lblSkillDes"));
    tapAt(centreOf(dialog->memberNamed("sprTab2")->getParent()));
    // The chosen tab counts from 0 while the sprites count from 1, so sprTab2 is tab 1.
    EXPECT_EQ(1, dialog->getChosenTab());
    EXPECT_EQ("1003_name", text("lblSkillTip"));
    EXPECT_EQ("skill_p", text("lblSkillDes"));
}

TEST_F(QVHeroInfoDlgTest, LevelMarksFollowTheIconsLevel) {
    QVHeroInfoDlg* dialog = open(hero(6010, 1, 1));
    // "skill_strike_2": two marks, the first above the second.
    EXPECT_TRUE(mark(dialog, 1, 1)->isVisible());
    EXPECT_TRUE(mark(dialog, 1, 2)->isVisible());
    EXPECT_FALSE(mark(dialog, 1, 3)->isVisible());
    // The last mark sits at -18 and each one before it 6 higher. With two marks the first is at
    // -18 + 6 = -12, with three it is at -18 + 12 = -6.
    EXPECT_FLOAT_EQ(-12, mark(dialog, 1, 1)->getPositionY());
    EXPECT_FLOAT_EQ(-18, mark(dialog, 1, 2)->getPositionY());
    // "skill_aura_3": all three.
    EXPECT_FLOAT_EQ(-6, mark(dialog, 2, 1)->getPositionY());
    EXPECT_FLOAT_EQ(-12, mark(dialog, 2, 2)->getPositionY());
    EXPECT_FLOAT_EQ(-18, mark(dialog, 2, 3)->getPositionY());
    for (int tag = 1; tag <= 3; ++tag) EXPECT_TRUE(mark(dialog, 2, tag)->isVisible());
}

TEST_F(QVHeroInfoDlgTest, OpenedFromTheBarracksTheHeroCannotBeUpgraded) {
    // Has to be stored before the dialog opens. The hero is the level 12, two star one that
    // otherwise gets the upgrade button, so the source alone makes the difference.
    QVStorage::shared()->setValue("heroInfoSource", "bingying");
    open(hero(6009, 12, 2));
    EXPECT_FALSE(shown("btnUpgrade"));
    EXPECT_FALSE(shown("lblUpgrade"));
}

TEST_F(QVHeroInfoDlgTest, StarsShowTheGradeAndQualityDecorationsTheGrade) {
    // The grade is 3 and the quality 2, so the two cannot be mistaken for each other: the stars
    // must count three while the decoration is that of quality 2.
    QVHeroInfoDlg* dialog = open(hero(6010, 1, 3));
    int stars = 0;
    // The hidden stars remain children of the node, so the visible ones are counted rather than
    // the children.
    for (platform::Node* star : dialog->memberNamed("nodeStar")->getChildren()) stars += star->isVisible() ? 1 : 0;
    EXPECT_EQ(3, stars);
    EXPECT_FLOAT_EQ(-25, dialog->memberNamed("nodeStar")->getPositionX());
    EXPECT_TRUE(shown("nodeBgBlueAdd"));   // quality 2
    EXPECT_FALSE(shown("nodeBgPurpleAdd"));
}

} // namespace
