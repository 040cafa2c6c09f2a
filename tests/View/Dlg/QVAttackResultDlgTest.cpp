/*
 * Checks the dialog that closes a battle, with its stars, loot, damage share, picture, sound and
 * way home, and the separate box used in the tutorial. A test sets the loot with target(), knocks
 * out buildings with destroy() and then calls open(), in that order, because the dialog shows the
 * state it finds on opening. The buildings' state decides the stars, and the stars decide how much
 * of the target's loot is shown and credited to QVAttack's resource delta. The result dialog is
 * one shared object, so tests look up its members by name, while the tutorial box is created anew
 * each time.
 */
#include "View/Dlg/QVAttackResultDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVResourceDelta.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeAttack.h"
#include "Game/QVModeManager.h"
#include "Game/QVBuilding.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/Texture2D.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVAttackResultInTutorialDlg.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

// Added after the harness's own rows. The two placeholders of destory_percent stand side by side,
// so a value and its sign come out as "83%".
const char kResultTexts[] =
    "\"string\",\"game\",\"btn_returnhome\",\"btn_returnhome\",\"\"\n"
    "\"string\",\"game\",\"btn_share\",\"btn_share\",\"\"\n"
    "\"string\",\"game\",\"unit_dead\",\"unit_dead\",\"\"\n"
    "\"string\",\"game\",\"get_loot\",\"get_loot\",\"\"\n"
    "\"string\",\"game\",\"destory_percent\",\"destory_percent #v1##v2#\",\"\"\n";

// An attack on a base of a base centre and one metal factory, whose loot the target
// record names.
class QVAttackResultDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        useLanguage((testsupport::dialogLanguageRows() + kResultTexts).c_str());
        const std::string images = writablePath() + "assets/kvtResources/";
        // The star images are written as files so that the star sprites have textures whose paths
        // starImage() can read.
        testsupport::writePng(images, "kvtpng_star.png", 40, 40);
        testsupport::writePng(images, "kvtpng_star_bg.png", 40, 40);
        loadBuildings(R"([{"id": 1, "t": 14, "l": 1, "x": 0, "y": 0},
                          {"id": 2, "t": 1, "l": 1, "x": 10, "y": 0}])");
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    }
    // The dialog is shared and outlives the test, so it is closed before the harness is taken
    // down.
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    // Both references made here are given up again, so QVAttack must hold the target itself for
    // the dialog to read it later.
    static void target(const std::string& json) {
        QVData* record = QVJson::decode(json);
        auto* base = new QVBaseObject(record);
        QVAttack::shared()->setTarget(base);
        base->release();
        if (record) record->release();
    }
    // Life and the alive flag are separate settings of the model. A missing building ends only
    // this helper, not the test that called it.
    static void destroy(unsigned id, bool lifeGone) {
        QVBuilding* b = building(id);
        ASSERT_NE(nullptr, b);
        if (lifeGone) b->getModel()->setLife(0);
        b->getModel()->setAlive(false);
    }
    // Returns the dialog on top and not simply the shared one, so null tells the test that the
    // result did not open.
    QVAttackResultDlg* open() {
        QVAttackResultDlg::shared()->openDialog();
        return top<QVAttackResultDlg>();
    }
    static std::string starImage(const char* name) {
        auto* star = dynamic_cast<platform::Sprite*>(QVAttackResultDlg::shared()->memberNamed(name));
        if (!star || !star->getTexture()) return "<none>";
        const std::string& path = star->getTexture()->getPath();
        return path.substr(path.rfind('/') + 1);
    }
    // The label's parent holds the whole loot entry; it is this node that is hidden or moved, not
    // the label.
    static platform::Node* entry(const char* label) {
        platform::Node* node = QVAttackResultDlg::shared()->memberNamed(label);
        return node ? node->getParent() : nullptr;
    }
};

} // namespace

// Nothing is destroyed, so although the target has loot to give, no entry is visible.
TEST_F(QVAttackResultDlgTest, ALossShowsNoStarsNoLootAndTheDefeatPicture) {
    target(R"({"id": 9, "n": "Ada", "bt": 1, "r1": 1000, "r2": 800, "r3": 600})");
    ASSERT_NE(nullptr, open());
    EXPECT_FALSE(shown("imgWin"));
    EXPECT_TRUE(shown("imgFail"));
    for (const char* star : {"imgStar1", "imgStar2", "imgStar3"}) EXPECT_EQ("kvtpng_star_bg.png", starImage(star));
    for (const char* amount : {"lblR1", "lblR2", "lblR3"}) EXPECT_FALSE(entry(amount)->isVisible()) << amount;
    EXPECT_EQ("destory_percent 0%", text("lblDamageText"));
    EXPECT_EQ("", text("lblDamagePercent"));
    EXPECT_EQ("unit_dead", text("lblDestroyUnit"));
    EXPECT_EQ("get_loot", text("lblGetResource"));
    EXPECT_EQ("snd_failure", lastSound());
    // Nothing may be credited either, whatever the target's record offers.
    EXPECT_EQ(0, QVAttack::shared()->getResourceDelta()->getR1());
}

// Losing only the base centre earns the first star. Half of each amount is shown, rounded down:
// 1000 gives 500, 801 gives 400 and 600 gives 300.
TEST_F(QVAttackResultDlgTest, OneStarShowsHalfTheLootAndNoBonus) {
    target(R"({"id": 9, "bt": 1, "r1": 1000, "r2": 801, "r3": 600})");
    destroy(1, true);
    ASSERT_NE(nullptr, open());
    EXPECT_TRUE(shown("imgWin"));
    EXPECT_EQ("snd_victory", lastSound());
    EXPECT_EQ("kvtpng_star.png", starImage("imgStar1"));
    EXPECT_EQ("kvtpng_star_bg.png", starImage("imgStar2"));
    EXPECT_EQ("kvtpng_star_bg.png", starImage("imgStar3"));
    EXPECT_EQ("500", text("lblR1"));
    EXPECT_EQ("400", text("lblR2"));
    EXPECT_EQ("300", text("lblR3"));
    for (const char* add : {"lblAddR1", "lblAddR2", "lblAddR3"}) EXPECT_EQ("", text(add)) << add;
    // 4000 / 4800 is 83.3 percent, shown without the fraction.
    EXPECT_EQ("destory_percent 83%", text("lblDamageText")) << "the base centre's 4000 of 4800";
}

// With both buildings gone, the first half stays in the main label and the second half appears as
// the bonus: 500 and +500 for an r1 of 1000.
TEST_F(QVAttackResultDlgTest, ThreeStarsAddTheOtherHalfAndCreditTheLootOnce) {
    target(R"({"id": 9, "bt": 1, "r1": 1000, "r2": 800, "r3": 600})");
    destroy(1, true);
    destroy(2, true);
    ASSERT_NE(nullptr, open());
    for (const char* star : {"imgStar1", "imgStar2", "imgStar3"}) EXPECT_EQ("kvtpng_star.png", starImage(star));
    EXPECT_EQ("500", text("lblR1"));
    EXPECT_EQ("+500", text("lblAddR1"));
    EXPECT_EQ("+400", text("lblAddR2"));
    EXPECT_EQ("+300", text("lblAddR3"));
    EXPECT_EQ("destory_percent 100%", text("lblDamageText"));
    // The credited loot is the sum of both halves, so r1 is 500 + 500 = 1000; a second crediting
    // would show here as a larger number.
    QVResourceDelta* loot = QVAttack::shared()->getResourceDelta();
    EXPECT_EQ(1000, loot->getR1());
    EXPECT_EQ(800, loot->getR2());
    EXPECT_EQ(600, loot->getR3());
}

// The shown loot entries pack from the left: x 230, 430, 630 in the order r1, r2, r3.
TEST_F(QVAttackResultDlgTest, LootEntriesPackFromTheLeft) {
    // Hidden entries stay at their own places and do not take up a slot. With only r3 left, r3
    // moves to 230 while the hidden r2 remains at 430.
    struct Case {
        const char* target;
        bool shown[3];
        float x[3];
    };
    const Case cases[] = {
        {R"({"bt": 1, "r1": 0, "r2": 800, "r3": 600})", {false, true, true}, {230, 230, 430}},
        {R"({"bt": 1, "r1": 0, "r2": 0, "r3": 600})", {false, false, true}, {230, 430, 230}},
        {R"({"bt": 1, "r1": 0, "r2": 0, "r3": 0})", {false, false, false}, {230, 430, 630}},
        {R"({"bt": 1, "r1": 10, "r2": 20, "r3": 30})", {true, true, true}, {230, 430, 630}},
    };
    // Once is enough for all rows: the base centre stays destroyed, and without its star no loot
    // would show.
    destroy(1, true);
    for (const Case& c : cases) {
        target(c.target);
        // The same dialog opens for every row, so positions must be worked out afresh: r3 stands
        // at 230 in the second row and has to be back at 630 in the third.
        ASSERT_NE(nullptr, open()) << c.target;
        const char* const labels[3] = {"lblR1", "lblR2", "lblR3"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.shown[i], entry(labels[i])->isVisible()) << c.target << " " << labels[i];
            EXPECT_FLOAT_EQ(c.x[i], entry(labels[i])->getPositionX()) << c.target << " " << labels[i];
            EXPECT_FLOAT_EQ(360, entry(labels[i])->getPositionY());
        }
        // Closed so that the next row goes through a full opening again.
        QVAttackResultDlg::shared()->closeDialog();
    }
}

TEST_F(QVAttackResultDlgTest, NoLossesNoShareAndTheWayHome) {
    target(R"({"id": 9, "bt": 1, "r1": 1000})");
    QVAttackResultDlg* dialog = open();
    ASSERT_NE(nullptr, dialog);
    // No unit was lost, so the table has no rows, and asking for row 0 gives null.
    EXPECT_EQ(0u, dialog->getRowCount());
    EXPECT_EQ(nullptr, dialog->getDataByIndex(0));
    ASSERT_NE(nullptr, dialog->getUnitTable());
    EXPECT_EQ(0u, dialog->getUnitTable()->getNumberOfCells());
    // With no share button, the button home stands alone at x 500.
    EXPECT_FALSE(shown("btnShare"));
    EXPECT_FLOAT_EQ(500, dialog->memberNamed("btnGoBack")->getPositionX());
    EXPECT_FLOAT_EQ(100, dialog->memberNamed("btnGoBack")->getPositionY());
    EXPECT_EQ("btn_returnhome", dynamic_cast<platform::ControlButton*>(dialog->memberNamed("btnGoBack"))
                                    ->getTitleForState(platform::ControlButton::NORMAL));
    ASSERT_TRUE(tap("btnGoBack"));
    EXPECT_EQ(nullptr, topDialog());
    // The tap closes the dialog and also asks for the build mode, which is seen in the loading
    // mode.
    EXPECT_EQ(GAME_MODE_BUILD, QVModeManager::shared()->getLoadingMode());
}

// Each tutorial battle end opens a fresh box; its button leads home.
TEST_F(QVAttackResultDlgTest, TheTutorialBoxIsFreshEachTimeAndLeadsHome) {
    QVAttackResultInTutorialDlg* first = QVAttackResultInTutorialDlg::create();
    // Keeps the first box alive after it closes. Otherwise its memory could be reused for the
    // second, and comparing the two pointers would prove nothing.
    first->retain();
    first->openDialog();
    ASSERT_EQ(first, top<QVAttackResultInTutorialDlg>());
    EXPECT_EQ("btn_returnhome", dynamic_cast<platform::ControlButton*>(first->memberNamed("btnGoBack"))
                                    ->getTitleForState(platform::ControlButton::NORMAL));
    ASSERT_TRUE(tap("btnGoBack"));
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(GAME_MODE_BUILD, QVModeManager::shared()->getLoadingMode());
    QVAttackResultInTutorialDlg* second = QVAttackResultInTutorialDlg::create();
    EXPECT_NE(first, second);
    first->release();
}

// The battle's end opens the result before its save; in the tutorial, the tutorial's box.
TEST_F(QVAttackResultDlgTest, TheBattlesEndOpensTheResultOrInTheTutorialItsOwnBox) {
    target(R"({"id": 9, "bt": 2, "r1": 100})");
    QVModeAttack::shared()->end();
    EXPECT_EQ(QVAttackResultDlg::shared(), topDialog());
    // The first result is closed so that the box found on top later can only come from the second
    // end().
    QVUIFacade::shared()->closeAllDialogs(false);
    // Clears the mark of the first end, so the second call starts from a battle that is not yet
    // over.
    QVAttack::shared()->setEnded(false);
    QVLoginUser::shared()->setInTutorial(true);
    QVModeAttack::shared()->end();
    EXPECT_NE(nullptr, top<QVAttackResultInTutorialDlg>());
}
