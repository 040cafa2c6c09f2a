/*
 * Exercises the pages by which a player links an account to another device, from the choice of
 * device through making, typing and checking a code to the relink and the restart. A test sets the
 * account fields, base level or server answer first, opens the shared panel at a page number, then
 * taps and lets time pass so that requests can be answered. The outcome is read from the page
 * number, the visible nodes and labels, and the requests the test server received. Account data,
 * the checked code and the code's remaining time outlive the closing of the panel, and some tests
 * depend on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Platform/Draw/EditBox.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "support/AccountDialogHarness.h"

using namespace Quarvel;

namespace {

// The link pages of the settings panel. No button of the game leads into them but page 12,
// so the tests open the panel at a page.
class QVGameSettingDlgLinkTest : public testsupport::AccountDialogHarness {
protected:
    void TearDown() override {
        // Dialogs are closed before the harness is taken down, so the shared panel does not stay
        // open into the next test.
        QVUIFacade::shared()->closeAllDialogs(false);
        AccountDialogHarness::TearDown();
    }
    static QVGameSettingDlg* panel() { return QVGameSettingDlg::shared(); }
    // The page is set before openDialog, so that the panel opens directly on it. Closing first
    // matters in loops and in tests that open the panel repeatedly, where it may still be up.
    static QVGameSettingDlg* openAt(int page) {
        QVUIFacade::shared()->closeAllDialogs(false);
        panel()->page = page;
        panel()->openDialog();
        return panel();
    }
    // The pair decides most transitions: both empty means no login, equal and filled means bound
    // here, and different means another login.
    static void account(const char* s1, const char* s2) {
        QVAccount::shared()->s1 = s1;
        QVAccount::shared()->s2 = s2;
    }
    // The own base is its base centre alone, at that level.
    static void baseCentre(int level) {
        // Entities are cleared first, so a centre from an earlier row cannot remain beside the new
        // one.
        QVEntityManager::shared()->clear();
        loadBuildings("[{\"id\": 1, \"t\": 14, \"l\": " + std::to_string(level) + ", \"x\": 10, \"y\": 10}]");
    }
    // Typing replaces the former text: in the regrouping test twelve letters follow thirteen
    // without clearing, and just the twelve are shown.
    static void typeCode(const std::string& text) { panel()->getCodeEditBox()->editField->typeText(text); }
    static std::string codeShown() { return panel()->getCodeEditBox()->editField->getText(); }
    // Gives an empty string when no tip was shown, so a missing tip fails the comparison instead
    // of reading past the end.
    static std::string lastTip() {
        const std::vector<std::string> shown = tips();
        return shown.empty() ? "" : shown.back();
    }
    // Turns the displayed form into the one sent to the server: "ABCD EFGH JKLM N" becomes
    // "ABCDEFGHJKLMN".
    static std::string withoutGroups(std::string code) {
        code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
        return code;
    }
    // The count runs on through a whole test, so an unchanged number after reopening the page
    // proves that no further request went out.
    int gencodes() { return requestCount("account", "gencode"); }
    // The e-mail account "old@example.org" of another player, level 23, base level 7.
    void seedOldDevice() {
        // A failed ASSERT here leaves just this helper, not the calling test, which then goes on
        // without the seeded player.
        ASSERT_TRUE(server_.seedPlayer(R"({"puid": "p-old", "account": {"puid2": "p-old", "uname": "Veteran",
            "ulevel": 23, "level": 7, "s1": "old@example.org"}})"));
    }
};

} // namespace

TEST_F(QVGameSettingDlgLinkTest, TheLinkPagesFollowTheirTransitions) {
    struct Row {
        const char* label;
        int from;
        const char* event;   // "bind", "btn1", "btn2"
        const char* s1;
        const char* s2;
        int centreLevel;
        const char* gameCenterId;
        int to;
        const char* node;
    };
    // For an empty pair the base level decides on "btn2": level 3 still leads to code entry on
    // page 8, level 4 to the refusal on page 11. A bound account goes to page 8 even at level 9,
    // and a differing pair goes to page 7 whatever button was used.
    const Row rows[] = {
        {"entry, no login", 1, "bind", "", "", 1, "", 5, "nodeInfo"},
        {"entry, bound here", 1, "bind", "a@x.org", "a@x.org", 1, "", 3, "nodeLink"},
        {"entry, games service only", 1, "bind", "", "", 1, "gc-1", 7, "nodeInfo"},
        {"entry, another login", 1, "bind", "a@x.org", "b@x.org", 1, "", 7, "nodeInfo"},
        {"old device", 3, "btn1", "a@x.org", "a@x.org", 1, "", 4, "nodeLink"},
        {"new device, bound", 3, "btn2", "a@x.org", "a@x.org", 9, "", 8, "nodeInput"},
        {"new device, young base", 3, "btn2", "", "", 3, "", 8, "nodeInput"},
        {"new device, another login", 3, "btn2", "a@x.org", "b@x.org", 1, "", 7, "nodeInfo"},
        {"new device, unbound grown base", 3, "btn2", "", "", 4, "", 11, "nodeInfo"},
        {"this device", 4, "btn1", "a@x.org", "a@x.org", 1, "", 6, "nodeInfo"},
        {"other device, bound", 4, "btn2", "a@x.org", "a@x.org", 1, "", 15, ""},
        {"other device, another login", 4, "btn2", "a@x.org", "b@x.org", 1, "", 7, "nodeInfo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        account(row.s1, row.s2);
        baseCentre(row.centreLevel);
        // Written for each row, also when empty, because "gc-1" would otherwise carry over and
        // turn later rows without a login into rows with one.
        QVLoginUser::shared()->setGameCenterId(row.gameCenterId);
        openAt(row.from);
        const std::string event = row.event;
        if (event == "bind") {
            // The entry is called directly, while the other two events go through a tap on the
            // parent of the named label.
            panel()->onBtnBind();
        } else {
            ASSERT_TRUE(tapParentOf(event));
        }
        EXPECT_EQ(row.to, panel()->page);
        // An empty name skips the visibility check. That is the row leading to page 15, whose node
        // is checked in the code page test after time for the server's answer.
        if (*row.node) {
            EXPECT_TRUE(panel()->memberNamed(row.node)->isVisible());
        }
    }
}

TEST_F(QVGameSettingDlgLinkTest, TheInformationPagesShowTheirTextsAndButton) {
    struct Row {
        int page;
        const char* tipTitle;
        const char* content;
        const char* button;   // "" when hidden
    };
    // The labels are compared with text keys, not with translated wording.
    const Row rows[] = {
        {5, "link_to_device_login_fail_title_android", "link_to_device_login_fail_content_android",
         "link_to_device_determine_btn_title_android"},
        {6, "link_to_device_login_succ_title_android", "link_to_device_login_succ_content_android", "btn_ok"},
        {9, "link_to_device_code_not_available_title", "link_to_device_code_not_available_content_android", ""},
        {10, "link_to_device_code_error_title", "link_to_device_code_error_content", ""},
        {11, "link_to_device_cant_link_title", "link_to_device_cant_link_content", ""},
        {12, "link_to_device_cant_link_title", "link_to_device_cant_link2_content", ""},
        {14, "link_to_device_link_succ_title", "link_to_device_link_succ_content", "btn_ok"},
        {16, "link_to_device_code_timeout_title", "link_to_device_code_timeout_content", "btn_ok"},
        {17, "link_to_device_code_has_linked_title", "link_to_device_code_has_linked_content", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        openAt(row.page);
        EXPECT_TRUE(shown("nodeInfo"));
        EXPECT_FALSE(shown("nodeSetting"));
        EXPECT_EQ("link_to_device_title", text("lblTitle"));
        EXPECT_EQ(row.tipTitle, text("lblTipTitle"));
        EXPECT_EQ(row.content, text("lblTipContent"));
        EXPECT_EQ(*row.button != 0, shown("btnDetermine"));
        // This also runs for pages without a button and then expects an empty label. Page 9
        // follows page 6, so a leftover "btn_ok" would be caught.
        EXPECT_EQ(row.button, text("lblBtnDetermineTitle"));
    }
}

TEST_F(QVGameSettingDlgLinkTest, TheCodeIsRegroupedAndEnablesOKAtThirteenCharacters) {
    struct Row {
        const char* typed;
        const char* shown;
        bool enabled;
    };
    // Spaces are dropped, the letters cut to 13 and set in groups of four, which makes 16
    // characters with the three spaces. Sixteen letters thus lose their last three, and twelve
    // leave OK disabled.
    const Row rows[] = {
        {"ABCDEFGHJKLMN", "ABCD EFGH JKLM N", true},
        {"AB CD EF GH JK LM N", "ABCD EFGH JKLM N", true},
        {"ABCDEFGHJKLM", "ABCD EFGH JKLM", false},
        {"ABCDEFGHJKLMNPQR", "ABCD EFGH JKLM N", true},
        {"", "", false},
    };
    openAt(8);
    ASSERT_TRUE(shown("nodeInput"));
    EXPECT_EQ("link_to_device_CI_tip1", text("lblCITip1"));
    EXPECT_FALSE(buttonEnabled("btnCIOK"));
    // The field must take more than the 16 characters it shows, since a code may arrive with other
    // spacing: the second row is 13 letters and 6 spaces, 19 in all.
    EXPECT_EQ(20, panel()->getCodeEditBox()->editField->getMaxLength());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        typeCode(row.typed);
        EXPECT_EQ(row.shown, codeShown());
        EXPECT_EQ(row.enabled, buttonEnabled("btnCIOK"));
    }
    // Disabled, OK sends nothing.
    ASSERT_TRUE(tapParentOf("btnCIOK"));
    seconds(2);
    EXPECT_EQ(0, requestCount("account", "codecheck"));
}

TEST_F(QVGameSettingDlgLinkTest, TheCodePageKeepsItsCodeForTwoMinutes) {
    account("old@example.org", "old@example.org");
    openAt(15);
    seconds(2);
    ASSERT_EQ(1, gencodes());
    EXPECT_TRUE(shown("nodeGenerate"));
    const std::string code = text("lblCGCode");
    // Thirteen letters in groups of four need three spaces, which fall at indexes 4, 9 and 14.
    ASSERT_EQ(16u, code.size()) << code;
    EXPECT_EQ(' ', code[4]);
    EXPECT_EQ(' ', code[9]);
    EXPECT_EQ(' ', code[14]);
    EXPECT_EQ("link_to_device_CG_tip1", text("lblCGTip1"));
    EXPECT_EQ("link_to_device_CG_warning", text("lblCGWarning"));
    QVData* sent = requestsOf("account", "gencode");
    EXPECT_STREQ("old@example.org", sent->getItem(0)->getString("s2"));
    EXPECT_STREQ("android", sent->getItem(0)->getString("c"));
    // The caller owns the list from requestsOf and releases it after the last string has been
    // compared, as those strings are read from its items.
    sent->release();

    // 30 s after the code came (the save took 1 s of them): the same code, 90 s left.
    QVUIFacade::shared()->closeAllDialogs(false);
    // 29 s and the 1 s already gone make 30, so 120 - 30 = 90 are left. The countdown thus went on
    // while the panel was closed.
    frameSeconds(29);
    openAt(15);
    EXPECT_EQ(code, text("lblCGCode"));
    EXPECT_EQ(90, panel()->secondsLeft);
    seconds(2);
    EXPECT_EQ(1, gencodes()) << "no new code within two minutes";

    // After 120 s a new code is asked for.
    QVUIFacade::shared()->closeAllDialogs(false);
    // With the 30 s before, these 90 s reach the full 120 even without the two seconds in between,
    // so the old code has run out.
    frameSeconds(90);
    openAt(15);
    seconds(2);
    EXPECT_EQ(2, gencodes());
}

TEST_F(QVGameSettingDlgLinkTest, TheCountdownEndsOnTheTimeoutPage) {
    account("old@example.org", "old@example.org");
    openAt(15);
    seconds(2);
    ASSERT_TRUE(shown("nodeGenerate"));
    frameSeconds(60);
    EXPECT_EQ(15, panel()->page);
    // After 60 of 120 s at most 60 may be left; the bound is loose because part of the earlier two
    // seconds may count as well.
    EXPECT_LT(panel()->secondsLeft, 120 - 60 + 1);
    // 60 + 61 = 121 s, just past the two minutes, so the page changes by itself without a tap.
    frameSeconds(61);
    EXPECT_EQ(16, panel()->page);
    EXPECT_EQ("link_to_device_code_timeout_title", text("lblTipTitle"));
    ASSERT_TRUE(tapParentOf("btnDetermine"));
    EXPECT_EQ(1, panel()->page) << "as Return: the settings";
    EXPECT_TRUE(shown("nodeSetting"));
}

TEST_F(QVGameSettingDlgLinkTest, ALinkedAccountGetsNoCodeAndReturnsToTheDeviceChoice) {
    // The request succeeds but carries an empty code, which the panel takes as an account already
    // linked. This differs from a refusal, which keeps page 15.
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "account_gencode", "fields": {"scode": ""}}]})"));
    account("old@example.org", "old@example.org");
    openAt(15);
    seconds(2);
    EXPECT_EQ(17, panel()->page);
    EXPECT_EQ("link_to_device_code_has_linked_title", text("lblTipTitle"));
    // Return leads from page 17 to the device choice on page 4, not to the settings as the button
    // of the timeout page does.
    panel()->onBtnReturn(nullptr, 0);
    EXPECT_EQ(4, panel()->page);
    EXPECT_TRUE(shown("nodeLink"));
}

TEST_F(QVGameSettingDlgLinkTest, ARefusedCodeRequestTipsAndKeepsThePage) {
    struct Row {
        const char* label;
        const char* answer;
    };
    // An answer with an error code and a failed HTTP status must look the same to the player: one
    // tip, and the page stays.
    const Row rows[] = {{"refused", R"({"answers": [{"match": "account_gencode", "code": 1}]})"},
                        {"no answer", R"({"answers": [{"match": "account_gencode", "status": 500}]})"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Both rows expect the same tip, so without clearing, the first row's tip could satisfy
        // the second.
        QVUIFacade::shared()->clearScrollTip();
        ASSERT_TRUE(server_.script(row.answer));
        account("old@example.org", "old@example.org");
        openAt(15);
        seconds(3);
        EXPECT_EQ("link_to_deviece_req_fail", lastTip());
        EXPECT_EQ(15, panel()->page);
    }
}

TEST_F(QVGameSettingDlgLinkTest, TheCodeCheckLeadsByItsAnswer) {
    struct Row {
        const char* label;
        int code;
        int error;
        int to;
        const char* tip;
    };
    // "code" tells whether the request was accepted, and "error" is the result of the check
    // itself. Errors 1 and 2 have pages of their own, while error 3 and a refusal stay on the
    // entry page 8.
    const Row rows[] = {{"valid", 0, 0, 13, ""},         {"not available", 0, 1, 9, ""},
                        {"wrong", 0, 2, 10, ""},         {"another error", 0, 3, 8, ""},
                        {"refused", 1, 0, 8, "link_to_deviece_req_fail"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        QVUIFacade::shared()->clearScrollTip();
        QVAccount::shared()->setup(nullptr);
        // s2 is written after the setup call because the request must carry it, as checked after
        // the loop.
        account("", "me@example.org");
        ASSERT_TRUE(server_.script(R"({"answers": [{"match": "account_codecheck", "code": )" +
                                   std::to_string(row.code) + R"(, "fields": {"error": )" + std::to_string(row.error) +
                                   R"(, "puid2": "p-old", "uname": "Veteran", "ulevel": 23, "level": 7}}]})"));
        openAt(8);
        typeCode("ABCD EFGH JKLM N");
        ASSERT_TRUE(tapParentOf("btnCIOK"));
        seconds(2);
        EXPECT_EQ(row.to, panel()->page);
        // An empty tip in the table means that the tip is not checked, not that none may appear.
        if (*row.tip) {
            EXPECT_EQ(row.tip, lastTip());
        }
        if (row.to == 13) {
            // These fields come with every scripted answer, but they are checked just for the
            // valid code, the one row that reaches the confirmation page.
            EXPECT_EQ("p-old", QVAccount::shared()->relinkPuid2);
            EXPECT_EQ("Veteran", text("lblConfirmName"));
            EXPECT_EQ("23", text("lblConfirmLevel"));
            EXPECT_EQ("building14_name:7", text("lblConfirmBaseLevel"));
            EXPECT_EQ("link_to_device_link_confirm_tip_android", text("lblConfirmTip"));
        }
    }
    QVData* checks = requestsOf("account", "codecheck");
    // One request for each of the five rows: a failed check does not keep the next code from being
    // sent.
    ASSERT_EQ(5, checks->count());
    // The code was typed with spaces and is sent without them; checkedCode holds that same bare
    // form for the later relink.
    EXPECT_STREQ("ABCDEFGHJKLMN", checks->getItem(0)->getString("scode"));
    EXPECT_STREQ("me@example.org", checks->getItem(0)->getString("s2"));
    EXPECT_STREQ("android", checks->getItem(0)->getString("c"));
    checks->release();
    EXPECT_EQ("ABCDEFGHJKLMN", QVGameSettingDlg::checkedCode);
}

TEST_F(QVGameSettingDlgLinkTest, ACodeFromTheOldDeviceNamesItsAccount) {
    // Here the test server makes and checks the code itself, with no scripted answer, so the
    // seeded player has to exist before the code is requested.
    seedOldDevice();
    account("old@example.org", "old@example.org");
    openAt(15);
    seconds(2);
    const std::string code = text("lblCGCode");
    ASSERT_EQ(16u, code.size());

    // The new device types it.
    account("", "");
    openAt(8);
    typeCode(code);
    ASSERT_TRUE(tapParentOf("btnCIOK"));
    seconds(2);
    EXPECT_EQ(13, panel()->page);
    EXPECT_EQ("Veteran", QVAccount::shared()->uname);
    EXPECT_EQ(23, QVAccount::shared()->ulevel);
    EXPECT_EQ(7, QVAccount::shared()->level);
    EXPECT_EQ("p-old", QVAccount::shared()->relinkPuid2);
    ASSERT_TRUE(tapParentOf("btnConfirmCancel"));
    // Cancel closes the panel but must not lose the checked code or the found player, since the
    // relink below sends both after reopening at page 13.
    EXPECT_EQ(nullptr, panel()->getParent());

    // Confirmed, the relink carries the checked code and the panel turns to page 14.
    ASSERT_TRUE(answerNext("account_relink", R"({"puid2": "p-old", "info": 7})"));
    openAt(13);
    ASSERT_TRUE(tapParentOf("btnConfirmOK"));
    seconds(2);
    QVData* relink = lastRequest("account", "relink");
    ASSERT_NE(nullptr, relink);
    // The relink sends the bare 13 letters, so the grouped label text is stripped before
    // comparing.
    EXPECT_EQ(withoutGroups(code), relink->getString("scode"));
    EXPECT_STREQ("p-old", relink->getString("puid2"));
    relink->release();
    EXPECT_EQ(4, QVAccountModel::shared()->mode);
    EXPECT_EQ(14, panel()->page);
    EXPECT_EQ("link_to_device_link_succ_title", text("lblTipTitle"));
}

TEST_F(QVGameSettingDlgLinkTest, TheSucceededPageRestartsTheGame) {
    openAt(14);
    // The count is read after opening the page, so the difference of one belongs to the tap alone.
    const unsigned before = QVGameWorld::shared()->getReloadCount();
    ASSERT_TRUE(tapParentOf("btnDetermine"));
    EXPECT_EQ(before + 1, QVGameWorld::shared()->getReloadCount());
}
