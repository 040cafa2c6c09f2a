/*
 * Tests the dialog of the player's own union against a loopback server: the card, the two editable
 * fields, the member and applicant lists, leaving, impeachment and the box of actions on a member.
 * A test seeds the union, opens the dialog, presses members by name and lets answer() run the
 * traffic. It then looks at what is shown, what the union model holds and which requests the
 * server saw. Seeding must come before opening, since the member list is fetched on opening. Ranks
 * are 1 for the leader, 2 for an officer and 0 for a plain member.
 */
#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"

#include <gtest/gtest.h>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVStorage.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "View/Core/QVEditBox.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/v2/QVAbstractButton.h"
#include "View/UI/v2/QVLabelElement.h"
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"
#include "View/UI/v2/dlg/union/QVUnionFlagDlg.h"
#include "View/UI/v2/dlg/union/QVUnionFloatingBox.h"
#include "support/SocialDialogHarness.h"

namespace Quarvel {
namespace {

// The own union 300 on the loopback server, player 7 (base 8) in it at a rank, with a
// leader, officers and members around.
class QVUnionInfoDlgTest : public testsupport::SocialDialogHarness {
protected:
    // Builds one member record with the rank in "p". The "cb" value is ten times the level, so
    // level 12 gives 120. The name goes in unescaped and must hold no quotes or backslashes.
    static std::string memberJson(int base, int user, const char* name, int level, int rank) {
        return "{\"id\": " + std::to_string(base) + ", \"u\": " + std::to_string(user) + ", \"n\": \"" + name +
               "\", \"l\": " + std::to_string(level) + ", \"cn\": 0, \"cb\": " + std::to_string(level * 10) +
               ", \"p\": " + std::to_string(rank) + "}";
    }
    // Player 7 at OWNRANK; the leader (base 30, unless player 7 leads) and the rest.
    void seedUnion(int ownRank, int experience = 150, const std::string& applicants = "[]", int login = 0,
                   const std::string& more = "", int maxMembers = 50) {
        // Without MORE the union has four members, or three when player 7 leads, because Boss is
        // then left out. MORE is spliced in as finished records, already joined by commas.
        std::string members = memberJson(8, 7, "Me", 12, ownRank);
        if (ownRank != 1) members += ", " + memberJson(30, 31, "Boss", 20, 1);
        members += ", " + memberJson(40, 41, "Ann", 15, 2) + ", " + memberJson(50, 51, "Bob", 9, 0);
        if (!more.empty()) members += ", " + more;
        // A LOGIN of 0 means the leader was seen just now, so he does not count as idle.
        const int leaderLogin = login ? login : QVCommUtil::secondNow();
        // A failed ASSERT_TRUE returns from this helper only; the calling test runs on.
        ASSERT_TRUE(server_.social("/_union_detail", R"({"union": {"id": 300, "n": "Wolves", "d": "Hello all", "e": )" +
                                                  std::to_string(experience) + R"(, "mnm": )" +
                                                  std::to_string(maxMembers) + R"(, "f": 5, "nl": 10, "login": )" +
                                                  std::to_string(leaderLogin) + R"(, "members": [)" + members +
                                                  R"(], "apl": )" + applicants + "}}"));
        ownUnion(300, 5, "Wolves");
    }
    // Opens the dialog and answers its member list.
    QVUnionInfoDlg* open() {
        QVUnionInfoDlg::shared()->openDialog();
        answer();
        return QVUnionInfoDlg::shared();
    }
    void answer() {
        for (int i = 0; i < 3; ++i) tickAndAnswer();
    }
    static platform::Node* member(const char* name) { return QVUnionInfoDlg::shared()->memberNamed(name); }
    static std::string label(const char* name) {
        auto* node = dynamic_cast<platform::Label*>(member(name));
        return node ? node->getString() : "<none>";
    }
    static bool visible(const char* name) { return member(name) && member(name)->isVisible(); }
    // Taps a member of the union dialog even under a box.
    static void press(const char* name) { tapAt(centreOf(member(name))); }
    static void typeLevel(const std::string& text) {
        QVUnionInfoDlg::shared()->getLevelField()->editField->setText(text);
    }
    // The fields of the union calls the server has seen, as "act field=value".
    std::vector<std::string> unionCalls(const char* act, const char* field) {
        // Copies the field out of each recorded call before the list is released, so the strings
        // outlive it. The tests take back() as the latest call.
        std::vector<std::string> calls;
        Quarvel::QVData* found = requestsOf("union", act);
        for (int i = 0; i < found->count(); ++i) calls.push_back(found->getItem(i)->getString(field));
        found->release();
        return calls;
    }
    // Taps the message box's first button.
    static void confirm() { tapAt(centreOf(QVMsgDlg::shared()->memberNamed("btn1"))); }
};

TEST_F(QVUnionInfoDlgTest, TheCardShowsTheUnionAndItsExperienceBar) {
    // Halfway through a level the bar is scaled to 0.5, as at 50 and 150. Level 4 is the top one
    // here: 600 and 9000 both show Lv.4, with the scale held at 1.0 instead of growing with the
    // experience.
    const struct {
        int experience;
        const char* level;
        float bar;
    } cases[] = {{50, "Lv.1", 0.5f}, {150, "Lv.2", 0.5f}, {600, "Lv.4", 1.0f}, {9000, "Lv.4", 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.experience);
        seedUnion(2, c.experience);
        open();
        EXPECT_EQ(label("lblTitle"), "union_info");
        EXPECT_EQ(label("lblTxtUnionName"), "Wolves");
        // Me, Boss, Ann and Bob make four of the default 50.
        EXPECT_EQ(label("lblTxtUnionCount"), "4/50");
        EXPECT_EQ(label("lblTxtLeader"), "Boss");
        EXPECT_EQ(label("lblTxtUnionLv"), c.level);
        EXPECT_EQ(label("lblAnnounce"), "Hello all");
        EXPECT_EQ(label("lblTxtAddLv"), "10");
        EXPECT_TRUE(visible("imgExpBar"));
        EXPECT_FLOAT_EQ(member("imgExpBar")->getScaleX(), c.bar);
        ASSERT_NE(nullptr, QVUnionInfoDlg::shared()->getFlagSprite());
        QVUnionInfoDlg::shared()->closeDialog();
    }
}

// The union battle's button and the union's flag open their dialogs over the information,
// for a member too (the server decides what the member may do there).
TEST_F(QVUnionInfoDlgTest, TheBattleAndTheFlagOpenTheirDialogs) {
    for (const int rank : {1, 0}) {
        SCOPED_TRACE(rank);
        seedUnion(rank);
        open();
        press("btnUnionAttack");
        EXPECT_NE(nullptr, top<QVUnionBattleDlg>());
        EXPECT_EQ(QVUnionInfoDlg::shared()->getParent(), QVUnionBattleDlg::shared()->getParent()) << "over the information";
        // Two dialogs are open now, so both are closed before the information is opened afresh for
        // the next press.
        QVUIFacade::shared()->closeAllDialogs();
        open();
        press("imgSetUnionFlag");
        EXPECT_NE(nullptr, top<QVUnionFlagDlg>());
        EXPECT_EQ(QVUnionInfoDlg::shared()->getParent(), QVUnionFlagDlg::shared()->getParent()) << "over the information";
        QVUIFacade::shared()->closeAllDialogs();
    }
}

TEST_F(QVUnionInfoDlgTest, EditButtonsAndTheImpeachmentFollowTheRank) {
    // Leader and officer may edit, while the impeachment button is there for those who are not the
    // leader. An officer therefore sees both.
    const struct {
        int rank;
        bool edits, mark;
    } cases[] = {{1, true, false}, {2, true, true}, {0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        seedUnion(c.rank);
        open();
        EXPECT_EQ(visible("btnEditA"), c.edits);
        EXPECT_EQ(visible("btnEditLv"), c.edits);
        EXPECT_EQ(visible("btnMark"), c.mark);
        // The confirming button belongs to a running edit, and none has been started yet.
        EXPECT_FALSE(visible("btnCheckA"));
        EXPECT_TRUE(visible("btnExit"));
        QVUnionInfoDlg::shared()->closeDialog();
    }
}

TEST_F(QVUnionInfoDlgTest, TheNeededLevelIsCheckedBeforeItIsSent) {
    seedUnion(1);
    open();
    // The accepted range is 1 to 60. Text with anything but digits, such as "7a" or "-3", gets the
    // union_need_level tip. Digits out of range get union_need_maxlevel, and so do the empty text
    // and a number far too long for an int. "007" passes and is sent as 7.
    const struct {
        const char* typed;
        const char* tip;   // "" when sent
        int sent;
    } cases[] = {{"60", "", 60},
                 {"61", "union_need_maxlevel", 0},
                 {"0", "union_need_maxlevel", 0},
                 {"", "union_need_maxlevel", 0},
                 {"7a", "union_need_level", 0},
                 {"-3", "union_need_level", 0},
                 {"99999999999999999999", "union_need_maxlevel", 0},
                 {"007", "", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        press("btnEditLv");
        ASSERT_TRUE(visible("btnCheckLv"));
        EXPECT_FALSE(visible("lblTxtAddLv"));
        typeLevel(c.typed);
        QVUIFacade::shared()->clearScrollTip();
        // Counted before the press because earlier cases have already sent changes; a refused
        // value must leave the number as it was.
        const size_t sentBefore = unionCalls("modify", "needlevel").size();
        press("btnCheckLv");
        answer();
        if (*c.tip) {
            EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
            EXPECT_TRUE(visible("btnCheckLv")) << "still editing";
            EXPECT_EQ(unionCalls("modify", "needlevel").size(), sentBefore);
            // A refused value leaves the field open, so a valid 12 is sent to finish the edit. The
            // next case can then start from btnEditLv again.
            typeLevel("12");
            press("btnCheckLv");
            answer();
        } else {
            EXPECT_FALSE(visible("btnCheckLv"));
            EXPECT_EQ(unionCalls("modify", "needlevel").back(), std::to_string(c.sent));
            EXPECT_EQ(QVUnionModel::shared()->getMyUnion()->needLevel, c.sent);
        }
    }
    // A change of the needed level travels as dealtype 2.
    EXPECT_EQ(unionCalls("modify", "dealtype").back(), "2");
}

TEST_F(QVUnionInfoDlgTest, LeadingZerosStayOnTheLabelAndAFailedChangeKeepsTheText) {
    seedUnion(2);
    open();
    // The server refuses the next change.
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "union_modify", "code": 1}]})"));
    press("btnEditLv");
    typeLevel("007");
    press("btnCheckLv");
    // Checked before answer() runs: the label takes over the typed text at once, zeros included,
    // without waiting for the server.
    EXPECT_EQ(label("lblTxtAddLv"), "007") << "the typed text until the next refresh";
    answer();
    EXPECT_EQ(tips().back(), "request_failed");
    EXPECT_EQ(label("lblTxtAddLv"), "007");
    EXPECT_EQ(QVUnionModel::shared()->getMyUnion()->needLevel, 10) << "the model keeps the old value";

    press("btnEditA");
    ASSERT_TRUE(QVUnionInfoDlg::shared()->getAnnounceField()->isVisible());
    // The field opens filled with the current announcement, so an edit starts from the old text.
    // The scripted refusal was used up by the level change, so this one goes through.
    EXPECT_EQ(QVUnionInfoDlg::shared()->getAnnounceField()->editField->getText(), "Hello all");
    QVUnionInfoDlg::shared()->getAnnounceField()->editField->setText("War at 9");
    press("btnCheckA");
    answer();
    EXPECT_EQ(label("lblAnnounce"), "War at 9");
    EXPECT_EQ(QVUnionModel::shared()->getMyUnion()->description, "War at 9");
    EXPECT_EQ(unionCalls("modify", "description").back(), "War at 9");
}

TEST_F(QVUnionInfoDlgTest, AMemberWithoutTheRightIsRefusedByTheServer) {
    seedUnion(0);
    open();
    // The edit buttons are hidden from a plain member, so the call is made directly. That leaves
    // the refusal to the server, and the model must keep its old text.
    QVUnionInfoDlg::shared()->modifyUnion(1, "mine now", 0, 0);
    answer();
    EXPECT_EQ(tips().back(), "request_failed");
    EXPECT_EQ(QVUnionModel::shared()->getMyUnion()->description, "Hello all");
}

TEST_F(QVUnionInfoDlgTest, RowsCanBeTappedByTheViewersRank) {
    // A leader can tap anyone but himself. An officer can tap the leader and plain members, but
    // neither another officer nor himself. A plain member can tap the leader and nobody else.
    const struct {
        int viewer, row;
        bool own, tap;
    } cases[] = {{1, 1, true, false}, {1, 2, false, true}, {1, 0, false, true}, {2, 1, false, true},
                 {2, 2, false, false}, {2, 2, true, false}, {2, 0, false, true}, {0, 1, false, true},
                 {0, 2, false, false}, {0, 0, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(QVUnionMemberCell::canTap(c.viewer, c.row, c.own), c.tap)
            << c.viewer << " on " << c.row << (c.own ? " own" : "");
    }
    // A member sees Boss first (the leader) and can tap only that row.
    seedUnion(0);
    open();
    // The order is leader, officer, then plain members by falling level, which puts Me at 12
    // before Bob at 9.
    const bool expected[] = {true, false, false, false};   // Boss, Ann, Me, Bob
    for (int row = 0; row < 4; ++row) {
        QVUnionMemberCell* cell = QVUnionInfoDlg::shared()->memberCellAt(row);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(cell->isTappable(), expected[row]) << row;
    }
    EXPECT_EQ(dynamic_cast<platform::Label*>(QVUnionInfoDlg::shared()->memberCellAt(0)->getMember("lblName"))->getString(),
              "Boss");
    EXPECT_TRUE(QVUnionInfoDlg::shared()->memberCellAt(0)->getMember("sprFlag")->isVisible());
    EXPECT_FALSE(QVUnionInfoDlg::shared()->memberCellAt(3)->getMember("sprFlag")->isVisible());
}

TEST_F(QVUnionInfoDlgTest, LeavingAndDestroyingCloseEverythingOrSayTheyFailed) {
    seedUnion(2);
    open();
    // One button serves two purposes: an officer is asked about leaving, and the leader further
    // down is asked about destroying the union.
    press("btnExit");
    // text() reads the dialog on top, here the message box, while label() reads the union dialog
    // beneath it.
    EXPECT_EQ(text("lblTitle"), "union_leave");
    confirm();
    answer();
    EXPECT_EQ(tips().back(), "union_leave_hint Wolves");
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(QVUnionModel::shared()->getUnionId(), 0);
    EXPECT_GT(QVUnionModel::shared()->getLeavedUnion(), 0) << "the wait before the next join starts";

    // The union was left above, so it is seeded again, this time with player 7 as its leader.
    seedUnion(1);
    open();
    // Refuses one destroy request: the first attempt fails and keeps the player in union 300, and
    // the second, after reopening, succeeds.
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "union_destroy", "code": 1}]})"));
    press("btnExit");
    EXPECT_EQ(text("lblTitle"), "union_destroy");
    confirm();
    answer();
    EXPECT_EQ(tips().back(), "request_failed");
    EXPECT_EQ(QVUnionModel::shared()->getUnionId(), 300);
    QVUIFacade::shared()->closeAllDialogs();
    open();
    press("btnExit");
    confirm();
    answer();
    EXPECT_EQ(tips().back(), "union_destroy_hint");
    EXPECT_EQ(QVUnionModel::shared()->getUnionId(), 0);
}

TEST_F(QVUnionInfoDlgTest, AnIdleLeaderCanBeImpeachedAfterSevenDays) {
    const int now = QVCommUtil::secondNow();
    // The leader's last login is 6 days and 23 hours ago, 601200 seconds. Seven days are 604800,
    // so 3600 seconds are still missing.
    seedUnion(0, 150, "[]", now - (6 * 86400 + 23 * 3600));
    open();
    press("btnMark");
    EXPECT_EQ(text("lblTitle"), "tip");
    // About an hour left, less the seconds the requests took.
    const int left = now - (6 * 86400 + 23 * 3600) + 604800 - QVCommUtil::secondNow();
    // The requests may use up nine seconds of the hour; a greater loss fails here.
    EXPECT_GT(left, 3590);
    EXPECT_EQ(text("lblDesc"), "oreswar_delate_fail " + QVGlobals::toTime(left, false, false));
    QVUIFacade::shared()->closeAllDialogs();

    // Exactly seven days is already enough for the impeachment.
    seedUnion(0, 150, "[]", now - 7 * 86400);
    credits(5000);
    // A press_time stored as of now counts as an answer given today, so the purchase goes ahead
    // without its question.
    QVStorage::shared()->setValue("press_time", std::to_string(QVCommUtil::getTimeByArea()));
    open();
    press("btnMark");
    EXPECT_EQ(tips().back(), "oreswar_delate_suc") << "asked not to be asked today: bought at once";
    EXPECT_EQ(nullptr, topDialog());
    // Comparing the whole list also shows that one press buys once.
    EXPECT_EQ(savedPurchases(), (std::vector<std::string>{"store/purchase2 IP 1000"}));
}

// --- the member action box -------------------------------------------------------------------

TEST_F(QVUnionInfoDlgTest, TheBoxOffersWhatTheRanksAllow) {
    // Visible buttons are spread 50 apart around y 0: a single one at 0, two at -25 and 25, three
    // at 50, 0 and -50. The background grows by the same step, from 80 to 130 to 180. A leader can
    // demote an officer or hand him the leadership but gets no kick button for him; a plain member
    // can be promoted, handed the leadership or kicked.
    const struct {
        int viewer, target;
        bool impeach, kick, transfer, rank;
        float transferY, rankY, kickY, height;
        const char* rankTitle;
    } cases[] = {{2, 1, true, false, false, false, 0, 0, 0, 80, ""},
                 {2, 0, false, true, false, false, 0, 0, 0, 80, ""},
                 {1, 2, false, false, true, true, -25, 25, 0, 130, "union_demotion"},
                 {1, 0, false, true, true, true, 50, 0, -50, 180, "union_promotion"},
                 {0, 1, true, false, false, false, 0, 0, 0, 80, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewer) + " on " + std::to_string(c.target));
        // The viewer's rank is put straight into the model, so the box is tested without opening
        // the union dialog or asking the server.
        QVUnionModel::shared()->setPosition(c.viewer);
        QVData* record = QVJson::decode(R"({"permission": )" + std::to_string(c.target) +
                                        R"(, "uid": 51, "baseid": 50, "name": "Bob"})");
        QVUnionFloatingBox* box = QVUnionFloatingBox::shared();
        box->init(record);
        // The test gives up its reference right after init; the checks below read the buttons and
        // not the record.
        record->release();
        EXPECT_EQ(box->getImpeachButton()->isVisible(), c.impeach);
        EXPECT_EQ(box->getKickButton()->isVisible(), c.kick);
        EXPECT_EQ(box->getTransferButton()->isVisible(), c.transfer);
        EXPECT_EQ(box->getRankButton()->isVisible(), c.rank);
        // The zeros in the table are fillers for hidden buttons, so a position is compared only
        // where the button is visible.
        if (c.transfer) {
            EXPECT_EQ(box->getTransferButton()->getPosition(), platform::Vec2(80, c.transferY));
        }
        if (c.rank) {
            EXPECT_EQ(box->getRankButton()->getPosition(), platform::Vec2(80, c.rankY));
            EXPECT_EQ(box->getRankButton()->getItemElement()->getTextContent(), c.rankTitle);
        }
        if (c.kick) {
            EXPECT_EQ(box->getKickButton()->getPosition().y, c.kickY);
        }
        EXPECT_EQ(box->getBackground()->getContentSize(), platform::Size(160, c.height));
    }
}


TEST_F(QVUnionInfoDlgTest, ApplicationsCountDownAndTheBadgeGoesWithTheLastAccept) {
    const int now = QVCommUtil::secondNow();
    // An application lasts a day, 86400 seconds. The three ages are 90000 (25 hours, run out),
    // 82800 (23 hours, 3600 seconds left) and 0.
    const std::string applicants = "[{\"id\": 60, \"u\": 61, \"n\": \"New1\", \"l\": 5, \"a\": " +
                                   std::to_string(now - 90000) + "}, {\"id\": 62, \"u\": 63, \"n\": \"New2\", \"l\": 4, \"a\": " +
                                   std::to_string(now - 82800) + "}, {\"id\": 64, \"u\": 65, \"n\": \"New3\", \"l\": 3, \"a\": " +
                                   std::to_string(now) + "}]";
    seedUnion(2, 150, applicants);
    open();
    EXPECT_TRUE(visible("lblCount"));
    EXPECT_TRUE(visible("sprCountBg"));
    EXPECT_EQ(label("lblCount"), "3");
    press("btnTab2");
    EXPECT_EQ(QVUnionInfoDlg::shared()->getListType(), QV_UNION_INFO_APPLICANTS);
    // Members and applicants have separate tables, and changing the tab hides the one for members.
    EXPECT_FALSE(QVUnionInfoDlg::shared()->getMemberTable()->isVisible());
    QVUnionApplyCell* first = QVUnionInfoDlg::shared()->applyCellAt(0);
    QVUnionApplyCell* second = QVUnionInfoDlg::shared()->applyCellAt(1);
    ASSERT_TRUE(first && second);
    auto* time = dynamic_cast<platform::Label*>(first->getMember("lblTime"));
    EXPECT_EQ(time->getString(), QVCommUtil::getClockTimeString(0, 2, true)) << "25 hours old: nothing left";
    // An hour less the one second the detail took to come in (a wall-clock second may pass too).
    const std::string shown = dynamic_cast<platform::Label*>(second->getMember("lblTime"))->getString();
    EXPECT_TRUE(shown == QVCommUtil::getClockTimeString(3599, 2, true) ||
                shown == QVCommUtil::getClockTimeString(3598, 2, true))
        << shown;
    // An accepted applicant leaves the list, so row 0 holds somebody else in the next round and
    // its cell has to be fetched again.
    for (int left = 3; left > 0; --left) {
        QVUnionApplyCell* cell = QVUnionInfoDlg::shared()->applyCellAt(0);
        ASSERT_NE(nullptr, cell);
        tapAt(centreOf(cell->getMember("btnAdd")));
        answer();
    }
    EXPECT_FALSE(visible("lblCount"));
    EXPECT_FALSE(visible("sprCountBg"));
    // The four seeded members plus the three accepted.
    EXPECT_EQ(label("lblTxtUnionCount"), "7/50");
    // The top row each time: the highest level first.
    EXPECT_EQ(unionCalls("dealapplication", "target_baseid"), (std::vector<std::string>{"60", "62", "64"}));
}

TEST_F(QVUnionInfoDlgTest, AFullUnionTakesNoApplicantAndAMemberCannotDeal) {
    const std::string applicants = R"([{"id": 60, "u": 61, "n": "New1", "l": 5, "a": 0}])";
    // The cap of 4 equals the number of members seeded, so the union is full from the start.
    seedUnion(2, 150, applicants, 0, "", 4);
    open();
    press("btnTab2");
    QVUnionApplyCell* cell = QVUnionInfoDlg::shared()->applyCellAt(0);
    ASSERT_NE(nullptr, cell);
    tapAt(centreOf(cell->getMember("btnAdd")));
    answer();
    EXPECT_EQ(tips().back(), "union_full");
    // The dialog refuses by itself; no request reaches the server.
    EXPECT_TRUE(unionCalls("dealapplication", "dealtype").empty());
    QVUnionInfoDlg::shared()->closeDialog();

    // The cap is back at 50, so here it is the rank that disables the buttons and not a full
    // union.
    seedUnion(0, 150, applicants);
    open();
    press("btnTab2");
    cell = QVUnionInfoDlg::shared()->applyCellAt(0);
    ASSERT_NE(nullptr, cell);
    EXPECT_FALSE(dynamic_cast<platform::ControlButton*>(cell->getMember("btnAdd"))->isEnabled());
    EXPECT_FALSE(dynamic_cast<platform::ControlButton*>(cell->getMember("btnRefuse"))->isEnabled());
}

TEST_F(QVUnionInfoDlgTest, ALeaderKicksPromotesAndDemotesFromTheBox) {
    // With Ann, Cid and Dan the union has three officers, which is the limit.
    seedUnion(1, 150, "[]", 0, memberJson(70, 71, "Cid", 8, 2) + ", " + memberJson(80, 81, "Dan", 7, 2));
    open();
    // Rows: Me (leader), Ann 15, Cid 8, Dan 7 (officers), Bob 9 (member).
    auto rowName = [](int row) {
        QVUnionMemberCell* cell = QVUnionInfoDlg::shared()->memberCellAt(row);
        return cell ? dynamic_cast<platform::Label*>(cell->getMember("lblName"))->getString() : "<none>";
    };
    ASSERT_EQ(rowName(4), "Bob");
    QVUnionMemberCell* bob = QVUnionInfoDlg::shared()->memberCellAt(4);
    tapAt(centreOf(bob->getMember("sprBg")));
    QVUnionFloatingBox* box = QVUnionFloatingBox::shared();
    ASSERT_TRUE(box->isVisible());
    EXPECT_STREQ(box->getRecord()->getString("name"), "Bob");
    // A fourth officer is refused before anything is sent.
    tapAt(centreOf(box->getRankButton()));
    // Choosing an action hides the box, and the question takes over.
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(text("lblDesc"), "union_promotion_confirm Bob");
    // The limit is applied after the confirmation, not on the button: the question still comes up
    // with three officers in place.
    confirm();
    answer();
    EXPECT_EQ(tips().back(), "union_officer_limit");
    EXPECT_TRUE(unionCalls("transfer", "permission").empty());

    // Demoting Dan makes room.
    tapAt(centreOf(QVUnionInfoDlg::shared()->memberCellAt(3)->getMember("sprBg")));
    // Dan is an officer, so the button that offered Bob a promotion now demotes.
    tapAt(centreOf(box->getRankButton()));
    EXPECT_EQ(text("lblDesc"), "union_demotion_confirm Dan");
    confirm();
    answer();
    // The tip is the name followed directly by the text key, with no space between them.
    EXPECT_EQ(tips().back(), "Danunion_been_demotion");
    EXPECT_EQ(rowName(3), "Bob") << "sorted again: Bob 9 ahead of Dan 7";
    EXPECT_EQ(rowName(4), "Dan");
    tapAt(centreOf(QVUnionInfoDlg::shared()->memberCellAt(3)->getMember("sprBg")));
    tapAt(centreOf(box->getRankButton()));
    confirm();
    answer();
    EXPECT_EQ(tips().back(), "Bobunion_been_promotion");
    // 0 is Dan's demotion and 2 is Bob's promotion. The promotion refused at the start is absent
    // because it was never sent.
    EXPECT_EQ(unionCalls("transfer", "permission"), (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(rowName(1), "Ann");
    // As an officer with level 9, Bob now stands between Ann at 15 and Cid at 8.
    EXPECT_EQ(rowName(2), "Bob");
    EXPECT_EQ(QVUnionModel::shared()->getMyUnion()->officerCount, 3);

    // Kicking Dan: the tip and a shorter list.
    tapAt(centreOf(QVUnionInfoDlg::shared()->memberCellAt(4)->getMember("sprBg")));
    // Dan has been a plain member since his demotion; as an officer he would have no kick button.
    tapAt(centreOf(box->getKickButton()));
    EXPECT_EQ(text("lblDesc"), "union_kick_confirm Dan");
    confirm();
    answer();
    EXPECT_EQ(tips().back(), "Danunion_kickout");
    EXPECT_EQ(rowName(4), "<none>");
    EXPECT_EQ(QVUnionModel::shared()->getMyUnion()->memberCount, 4) << "five members, Dan gone";
}

TEST_F(QVUnionInfoDlgTest, HandingOverTheLeadershipClosesEverything) {
    seedUnion(1);
    open();
    // Player 7 leads and fills row 0, so Ann, the officer, is in row 1.
    tapAt(centreOf(QVUnionInfoDlg::shared()->memberCellAt(1)->getMember("sprBg")));
    QVUnionFloatingBox* box = QVUnionFloatingBox::shared();
    tapAt(centreOf(box->getTransferButton()));
    EXPECT_EQ(text("lblDesc"), "union_transfer_confirm Ann");
    confirm();
    answer();
    EXPECT_EQ(tips().back(), "Annunion_become_leader");
    EXPECT_EQ(nullptr, topDialog());
    // Handing over the leadership is a transfer with dealtype 1, and it is sent once.
    EXPECT_EQ(unionCalls("transfer", "dealtype"), (std::vector<std::string>{"1"}));
}

TEST_F(QVUnionInfoDlgTest, ATouchOutsideHidesTheBox) {
    seedUnion(1);
    open();
    tapAt(centreOf(QVUnionInfoDlg::shared()->memberCellAt(1)->getMember("sprBg")));
    QVUnionFloatingBox* box = QVUnionFloatingBox::shared();
    ASSERT_TRUE(box->isVisible());
    // The box's frame beside its buttons: the buttons sit in the middle, from x 17 to 143.
    tapAt(box->convertToWorldSpace(platform::Vec2(6, 0)));
    EXPECT_TRUE(box->isVisible()) << "a touch on the box keeps it";
    EXPECT_EQ(topDialog(), QVUnionInfoDlg::shared()) << "and asks nothing";
    // This point is in screen coordinates, unlike the one above, which is converted from the box's
    // own.
    tapAt(platform::Vec2(5, 5));
    EXPECT_FALSE(box->isVisible());
}

} // namespace
} // namespace Quarvel
