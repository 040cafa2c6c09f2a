/*
 * Tests the dialog for a player without a union, with tabs for recommended unions, creating and
 * searching. SetUp fixes the clock and clears the membership and the leave time, so a test starts
 * with a level 10 player who is free to apply. Unions are put on the server before the dialog is
 * opened, because opening it sends the recommendation request. Replies need time to arrive, hence
 * seconds(2) before lists, reply tips and request counts are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Model/QVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"
#include "View/UI/v2/dlg/union/QVUnionJoinDlg.h"
#include "support/UnionDialogHarness.h"

using namespace Quarvel;

namespace {

// A fixed start time makes the 48-hour arithmetic repeatable.
constexpr int64_t kNow = 1800000000;

class QVUnionJoinDlgTest : public testsupport::UnionDialogHarness {
protected:
    void SetUp() override {
        // The values set below live in shared objects, so they are put back for each test instead
        // of carrying over from the one before.
        UnionDialogHarness::SetUp();
        setLocalTime(kNow);
        inUnion(0, 0);
        // Level 10 meets the needed level of 1 and falls short of the 30 used further down.
        QVLoginUser::shared()->setLevel(10);
        QVUnionModel::shared()->setLeavedUnion(0);
    }
    // Opens the dialog and lets its recommendation request be answered.
    QVUnionJoinDlg* open() {
        QVUnionJoinDlg* dialog = QVUnionJoinDlg::shared();
        dialog->openDialog();
        frame();
        // The two seconds let the answer in, and the frame after them gives the table a chance to
        // show it.
        seconds(2);
        frame();
        return dialog;
    }
    // Unions on the server: {"id", "n", "nm", "mnm", "nl"} records.
    void unions(const std::vector<std::string>& records) {
        // A failed ASSERT_TRUE returns from this helper only; the test goes on with the unions
        // added so far.
        for (const std::string& record : records) ASSERT_TRUE(server_.social("/_union", record));
    }
    static void type(QVEditBox* field, const std::string& text) { field->editField->setText(text); }
    static QVUnionJoinCell* row(int type, int index) { return QVUnionJoinDlg::shared()->cellAt(type, index); }
    void tapAdd(QVUnionJoinCell* cell) {
        // Old tips are cleared so that a tip read afterwards belongs to this tap.
        QVUIFacade::shared()->clearScrollTip();
        tapAt(centreOf(cell->getMember("btnAdd")));
    }
    static std::string lastTip() { return tips().empty() ? "<none>" : tips().back(); }
};

TEST_F(QVUnionJoinDlgTest, CreatingNeedsAThousandCredits) {
    struct Case {
        int credits;
        platform::Color3B colour;
        unsigned packDialogs;
        const char* tip;
    };
    // At 999 the cost is orange, and the press opens the recharge dialog without a tip. At 1000
    // the price is covered, the cost is green, and the press gets as far as the empty name.
    const Case cases[] = {{999, platform::Color3B(255, 153, 0), 1, "<none>"},
                          {1000, platform::Color3B(0, 192, 62), 0, "union_name_empty_tip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credits);
        credits(c.credits);
        // The count runs on from case to case, so the check below is on the difference.
        const unsigned before = QVRechargeDlg::shared()->getOpenCount();
        QVUnionJoinDlg* dialog = open();
        EXPECT_EQ(7, RTSTriggersBiz::shared()->getDialogType());
        EXPECT_EQ("1000", text("lblCost"));
        EXPECT_EQ(c.colour.r, dialog->memberNamed("lblCost")->getColor().r);
        EXPECT_EQ(c.colour.g, dialog->memberNamed("lblCost")->getColor().g);
        ASSERT_TRUE(tap("btnTab2"));
        EXPECT_TRUE(shown("nodeNew"));
        QVUIFacade::shared()->clearScrollTip();
        ASSERT_TRUE(tap("btnNew"));
        EXPECT_EQ(before + c.packDialogs, QVRechargeDlg::shared()->getOpenCount());
        EXPECT_EQ(c.tip, lastTip());
        dialog->closeDialog();
    }
    seconds(2);
    EXPECT_EQ(0, requestCount("union", "create"));
}

TEST_F(QVUnionJoinDlgTest, NamesAreMeasuredByDisplayLengthAndSentWithoutAmpersandOrPlus) {
    // Covers the three names that are sent, at 1000 each.
    credits(5000);
    QVUnionJoinDlg* dialog = open();
    ASSERT_TRUE(tap("btnTab2"));
    struct Case {
        std::string name;
        bool sent;
    };
    // The limit is a display width of 12. Twelve Latin letters fit and thirteen do not. A
    // three-byte character counts as two, so six of them fit at 12 and seven fail at 14; a count
    // of bytes would already refuse six, which take 18.
    const Case cases[] = {{"abcdefghijkl", true},
                          {"abcdefghijklm", false},
                          {"\xe5\x8d\x81\xe5\x8d\x81\xe5\x8d\x81\xe5\x8d\x81\xe5\x8d\x81\xe5\x8d\x81", true},
                          {"\xe5\x8d\x81\xe5\x8d\x81\xe5\x8d\x81\xe5\x8d\x81\xe5\x8d\x81\xe5\x8d\x81\xe5\x8d\x81", false},
                          {"a&b+c", true}};
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(dialog->getNameField(), c.name);
        QVUIFacade::shared()->clearScrollTip();
        dialog->createUnion();
        seconds(2);
        if (c.sent) ++sent;
        // Compares the running total, so a refused name must leave it unchanged.
        EXPECT_EQ(sent, requestCount("union", "create"));
        if (!c.sent) {
            EXPECT_EQ("name_too_long", lastTip());
        }
        // Each creation that went through: back to no union for the next name.
        inUnion(0, 0);
        // A successful creation closes the dialog, so it is opened again and put back on the
        // create tab. A refused name leaves it open.
        if (!top<QVUnionJoinDlg>()) {
            dialog = open();
            ASSERT_TRUE(tap("btnTab2"));
        }
    }
    QVData* last = lastRequest("union", "create");
    ASSERT_NE(nullptr, last);
    // Both & and + are replaced by *, so the name keeps its length.
    EXPECT_EQ(std::string("a*b*c"), last->getString("unionname"));
    EXPECT_EQ(std::string("union_announcement"), last->getString("description"));
    last->release();
}

TEST_F(QVUnionJoinDlgTest, ACreatedUnionOpensTheInformationDialogAndATakenNameIsTold) {
    credits(1000);
    QVUnionJoinDlg* dialog = open();
    ASSERT_TRUE(tap("btnTab2"));
    type(dialog->getNameField(), "Wolves");
    ASSERT_TRUE(tap("btnNew"));
    seconds(2);
    EXPECT_EQ(nullptr, top<QVUnionJoinDlg>());
    EXPECT_EQ(1u, QVUnionInfoDlg::shared()->getOpenCount());
    EXPECT_NE(std::string::npos, lastTip().find("union_create_hint Wolves")) << lastTip();
    EXPECT_NE(0, QVUnionModel::shared()->getUnionId());
    seconds(2);
    // The information dialog asks for its member list on opening, without a further tap.
    EXPECT_EQ(1, requestCount("union", "memberlist"));

    // Another player asks for the same name: 56.
    QVLoginUser::shared()->setUserId(9);
    // The first creation left its union in the model; it is cleared so that the second player
    // starts without one.
    inUnion(0, 0);
    dialog = open();
    ASSERT_TRUE(tap("btnTab2"));
    type(dialog->getNameField(), "Wolves");
    ASSERT_TRUE(tap("btnNew"));
    seconds(2);
    // A taken name leaves the dialog open for another try.
    EXPECT_NE(nullptr, top<QVUnionJoinDlg>());
    EXPECT_EQ("name_already_exists", lastTip());
}

TEST_F(QVUnionJoinDlgTest, TheFortyEightHoursAfterLeavingDecideTheApplyButtons) {
    unions({R"({"id": 301, "n": "Owls", "e": 5, "nm": 3, "mnm": 10, "nl": 1})"});
    // Leave times are in server time, so the offset is added to the fixed local clock.
    const int serverNow = static_cast<int>(kNow) + QVGameWorld::shared()->getServerTimeOffset();
    struct Case {
        int agoSeconds;
        bool enabled;
        const char* tip;
    };
    // The tip gives the hours left. After 47 hours 59 minutes one minute remains and is shown as
    // 1, not 0; after 30 minutes 47.5 hours remain and are shown as 47. At exactly 48 hours the
    // wait is over.
    const Case cases[] = {{47 * 3600 + 59 * 60, false, "union_punishment_tip 1"},
                          {48 * 3600, true, nullptr},
                          {30 * 60, false, "union_punishment_tip 47"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agoSeconds);
        QVUnionModel::shared()->setLeavedUnion(serverNow - c.agoSeconds);
        QVUnionJoinDlg* dialog = open();
        ASSERT_EQ(1, dialog->getListSize(1));
        QVUnionJoinCell* cell = row(1, 0);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ("Owls", dynamic_cast<platform::Label*>(cell->getMember("lblName"))->getString());
        EXPECT_EQ("3/10", dynamic_cast<platform::Label*>(cell->getMember("lblNumber"))->getString());
        EXPECT_EQ(c.enabled, enabled(cell->getMember("btnAdd")));
        // The enabled row is not tapped, since that would send an application. A disabled button
        // still answers a tap with its tip.
        if (c.tip) {
            tapAdd(cell);
            EXPECT_EQ(c.tip, lastTip());
        }
        dialog->closeDialog();
    }
}

TEST_F(QVUnionJoinDlgTest, TheServerRefusesAnApplicationWithinTwoDaysOfALeave) {
    unions({R"({"id": 301, "n": "Owls", "e": 5, "nm": 3, "mnm": 10, "nl": 1})"});
    // The game has not heard of the leave; the server has, half an hour ago.
    ASSERT_TRUE(server_.social("/_union_left", R"({"userid": 7, "ago": 1800})"));
    open();
    QVUnionJoinCell* cell = row(1, 0);
    tapAdd(cell);
    seconds(2);
    // 48 hours less the half hour gives 47 again, this time after the server's refusal. Comparing
    // the whole list shows that it is told once.
    EXPECT_EQ(std::vector<std::string>{"union_punish 47"}, tips());
    EXPECT_FALSE(enabled(cell->getMember("btnAdd")));
    EXPECT_TRUE(QVUnionModel::shared()->getAppliedUnions().empty());
}

TEST_F(QVUnionJoinDlgTest, FullUnionsAndHigherLevelsRefuseBeforeAnyRequest) {
    // High is full as well, yet its tip is about the level, so the level is checked before the
    // number of members. Full needs just level 1 and therefore gets as far as the second check.
    unions({R"({"id": 301, "n": "Full", "e": 9, "nm": 10, "mnm": 10, "nl": 1})",
            R"({"id": 302, "n": "High", "e": 5, "nm": 10, "mnm": 10, "nl": 30})"});
    open();
    tapAdd(row(1, 0));
    EXPECT_EQ("union_full", lastTip());
    tapAdd(row(1, 1));
    EXPECT_EQ("union_join_level", lastTip());
    seconds(2);
    EXPECT_EQ(0, requestCount("union", "join"));
}

TEST_F(QVUnionJoinDlgTest, AnApplicationIsSentOnceAndItsRowStaysApplied) {
    unions({R"({"id": 301, "n": "Owls", "e": 5, "nm": 3, "mnm": 10, "nl": 1})"});
    QVUnionJoinDlg* dialog = open();
    QVUnionJoinCell* cell = row(1, 0);
    tapAdd(cell);
    // Read before any time passes: the button is disabled by the tap itself and not by the reply.
    EXPECT_FALSE(enabled(cell->getMember("btnAdd")));
    seconds(2);
    EXPECT_EQ(1, requestCount("union", "join"));
    EXPECT_EQ("union_application Owls", lastTip());
    EXPECT_EQ(std::vector<int>{301}, QVUnionModel::shared()->getAppliedUnions());
    // The list is shown again and the cell fetched anew; the applied mark has to survive that.
    dialog->showTable(1);
    frame();
    cell = row(1, 0);
    EXPECT_FALSE(enabled(cell->getMember("btnAdd")));
    EXPECT_TRUE(cell->isApplied());
    tapAdd(cell);
    EXPECT_EQ("union_apply_already", lastTip());
    seconds(2);
    EXPECT_EQ(1, requestCount("union", "join"));
}

TEST_F(QVUnionJoinDlgTest, AFailedApplicationIsToldOnceAndTheButtonComesBack) {
    unions({R"({"id": 301, "n": "Owls", "e": 5, "nm": 3, "mnm": 10, "nl": 1})"});
    open();
    // Makes the next join request come back with code 4.
    ASSERT_TRUE(answerNext("union_join", "{}", 4));
    QVUnionJoinCell* cell = row(1, 0);
    tapAdd(cell);
    seconds(2);
    // Comparing the whole list would catch a second tip for the same failure.
    EXPECT_EQ(std::vector<std::string>{"request_failed"}, tips());
    EXPECT_TRUE(enabled(cell->getMember("btnAdd")));
    EXPECT_FALSE(cell->isApplied());
}

TEST_F(QVUnionJoinDlgTest, TheSearchTabKeepsItsResultsAndTheCreateTabShowsNoTable) {
    unions({R"({"id": 301, "n": "Owls", "e": 5, "nm": 3, "mnm": 10, "nl": 1})",
            R"({"id": 302, "n": "Night Owls", "e": 50, "nm": 3, "mnm": 10, "nl": 1})",
            R"({"id": 303, "n": "Wolves", "e": 9, "nm": 3, "mnm": 10, "nl": 1})"});
    QVUnionJoinDlg* dialog = open();
    EXPECT_EQ(3, dialog->getListSize(1));
    ASSERT_TRUE(tap("btnTab3"));
    EXPECT_EQ(3, dialog->getListType());
    QVUIFacade::shared()->clearScrollTip();
    ASSERT_TRUE(tap("btnSearch"));
    EXPECT_EQ("union_name_empty_tip", lastTip());
    // The search ignores case and matches inside a name, so "owl" finds Owls and Night Owls but
    // not Wolves.
    type(dialog->getSearchField(), "owl");
    ASSERT_TRUE(tap("btnSearch"));
    seconds(2);
    frame();
    ASSERT_EQ(2, dialog->getListSize(3));
    EXPECT_EQ("Night Owls", dialog->getUnionByIndex(0)->name);   // the most experienced first
    EXPECT_EQ("", dialog->getUnionByIndex(1)->description);
    EXPECT_TRUE(dialog->getTable(3)->isVisible());
    EXPECT_FALSE(dialog->getTable(1)->isVisible());

    ASSERT_TRUE(tap("btnTab2"));
    EXPECT_FALSE(dialog->getTable(1)->isVisible());
    EXPECT_FALSE(dialog->getTable(3)->isVisible());
    // The index is looked up in the list of the current tab, and the create tab has none.
    EXPECT_EQ(nullptr, dialog->getUnionByIndex(0));
    ASSERT_TRUE(tap("btnTab3"));
    EXPECT_EQ(2, dialog->getListSize(3));
    EXPECT_EQ("Night Owls", dialog->getUnionByIndex(0)->name);

    // A search without a match empties the earlier results instead of keeping them.
    type(dialog->getSearchField(), "bears");
    QVUIFacade::shared()->clearScrollTip();
    ASSERT_TRUE(tap("btnSearch"));
    seconds(2);
    EXPECT_EQ(0, dialog->getListSize(3));
    EXPECT_EQ(0u, dialog->getTable(3)->getNumberOfCells());
    EXPECT_EQ("union_not_found", lastTip());
}

TEST_F(QVUnionJoinDlgTest, TheListsHoldTheirRecordsUntilANewerReplyReplacesThem) {
    unions({R"({"id": 301, "n": "Owls", "e": 5, "nm": 3, "mnm": 10, "nl": 1})"});
    QVUnionJoinDlg* dialog = open();
    QVVoUnion* record = dialog->getUnionByIndex(0);
    ASSERT_NE(nullptr, record);
    // The test's own reference keeps the record alive once the list drops it. Without it the last
    // checks could read freed memory, or meet a new record at the same address.
    record->retain();
    const unsigned held = record->getReferenceCount();
    // A reply without "unions" leaves the list; a newer one lets the old record go.
    ASSERT_TRUE(answerNext("union_recommendlist", "{}"));
    // Tapping the tab asks for the recommendations again even though it is already the current
    // one.
    ASSERT_TRUE(tap("btnTab1"));
    seconds(2);
    EXPECT_EQ(record, dialog->getUnionByIndex(0));
    ASSERT_TRUE(tap("btnTab1"));
    seconds(2);
    frame();
    EXPECT_NE(record, dialog->getUnionByIndex(0));
    // A lower count than before shows that the list gave up its reference and did not merely show
    // another record.
    EXPECT_LT(record->getReferenceCount(), held);
    record->release();
}

} // namespace
