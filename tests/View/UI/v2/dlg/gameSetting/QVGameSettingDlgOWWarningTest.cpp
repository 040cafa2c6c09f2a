/*
 * Drives the warning and confirmation dialogs that come before a device takes over another
 * account. The fixture fills the shared QVAccount with that account; a test opens a dialog, taps
 * or types through the harness, then reads labels, the top dialog or the last request. The path
 * under test runs from the warning, by its mode, to the settings panel or to the word entry, and
 * from the typed word to the relink request. The dialogs are shared instances that outlive a test,
 * so open dialogs and the window size are put back afterwards.
 */
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Draw/EditBox.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "Game/QVGameWorld.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "support/AccountDialogHarness.h"

using namespace Quarvel;

namespace {

// The account values 31, "Other" and 6 are what the tests below look for in labels, so changing
// one in SetUp means changing the expected texts too.
class QVOverwriteDialogsTest : public testsupport::AccountDialogHarness {
protected:
    void SetUp() override {
        AccountDialogHarness::SetUp();
        QVAccount* account = QVAccount::shared();
        account->ulevel = 31;
        account->uname = "Other";
        account->level = 6;
    }
    void TearDown() override {
        // Dialogs close while the harness is still up; only then does the window go back to 1024 x
        // 768, the size the unscaled rows of the tap test assume.
        QVUIFacade::shared()->closeAllDialogs(false);
        platform::Director::shared().setWinSize(platform::Size(1024, 768));
        AccountDialogHarness::TearDown();
    }
    static QVGameSettingDlgOWWarning* openWarning(int mode) {
        QVGameSettingDlgOWWarning* warning = QVGameSettingDlgOWWarning::shared();
        // The mode has to be set before openDialog, because the instance is shared and would
        // otherwise keep the mode of an earlier opening.
        warning->warningMode = mode;
        warning->openDialog();
        return warning;
    }
    static QVGameSettingDlgOWConfirm* openConfirm() {
        QVGameSettingDlgOWConfirm::shared()->openDialog();
        return QVGameSettingDlgOWConfirm::shared();
    }
    // The text goes through the edit field, not straight into the dialog, so the dialog's own
    // reaction to typing decides the state of the confirm button.
    static void typeWord(const std::string& text) {
        QVGameSettingDlgOWConfirm::shared()->getEditBox()->editField->typeText(text);
    }
};

} // namespace

TEST_F(QVOverwriteDialogsTest, TheWarningNamesTheAccountThatTakesOver) {
    // The local player gets level 5 and the name "Mine", unlike the account's 31 and "Other". A
    // warning that read the wrong source would then show different text.
    QVLoginUser::shared()->setLevel(5);
    QVGameWorld::shared()->setPlayerName("Mine");
    openWarning(2);
    ASSERT_EQ(QVGameSettingDlgOWWarning::shared(), topDialog());
    EXPECT_EQ("link_to_device_overwrite_warning_tittle", text("lblTitle"));
    EXPECT_EQ("link_to_device_overwrite_warning_content_android 31 Other", text("lblContent"));
    EXPECT_EQ("btn_ok", buttonTitle("btnOK"));
    EXPECT_EQ("btn_cancel", buttonTitle("btnCancel"));
    ASSERT_TRUE(tap("btnCancel"));
    EXPECT_EQ(nullptr, topDialog());
}

TEST_F(QVOverwriteDialogsTest, OKLeadsToTheConfirmationPageOrTheTypedWord) {
    openWarning(1);
    ASSERT_TRUE(tap("btnOK"));
    // A null parent means the dialog has left the scene. The shared instance itself still exists,
    // which is why it can be asked after closing.
    EXPECT_EQ(nullptr, QVGameSettingDlgOWWarning::shared()->getParent());
    ASSERT_EQ(static_cast<QVUIDialog*>(QVGameSettingDlg::shared()), topDialog());
    // Mode 1 reuses the settings panel: OK opens it at page 13, which shows nodeConfirm filled
    // from the same account values.
    EXPECT_EQ(13, QVGameSettingDlg::shared()->page);
    EXPECT_TRUE(shown("nodeConfirm"));
    EXPECT_EQ("Other", text("lblConfirmName"));
    EXPECT_EQ("31", text("lblConfirmLevel"));
    EXPECT_EQ("building14_name:6", text("lblConfirmBaseLevel"));

    // The panel opened by mode 1 has to go first, or it would still lie beneath the dialogs of the
    // mode 2 half.
    QVUIFacade::shared()->closeAllDialogs(false);
    openWarning(2);
    ASSERT_TRUE(tap("btnOK"));
    EXPECT_EQ(nullptr, QVGameSettingDlgOWWarning::shared()->getParent());
    ASSERT_EQ(static_cast<QVUIDialog*>(QVGameSettingDlgOWConfirm::shared()), topDialog());
    EXPECT_EQ("link_to_device_confirm_title", text("lblTitle"));
    EXPECT_EQ("link_to_device_confirm_tip2 OVERWRITE", text("lblTip2"));
    EXPECT_EQ("31", text("lblLevel"));
    EXPECT_EQ("Other", text("lblName"));
    EXPECT_FALSE(buttonEnabled("btnConfirm"));
}

TEST_F(QVOverwriteDialogsTest, TheConfirmButtonWorksExactlyWhileTheWordIsTyped) {
    struct Row {
        const char* typed;
        bool enabled;
    };
    // The rows run in order on one open dialog, and each typed text stands for the whole content
    // of the field. The button therefore has to go off again after a match: "OVERWRITE" enables
    // it, then "OVERWRITEX" disables it. A trailing space or lower case does not match.
    const Row rows[] = {{"OVERWRITE ", false}, {"OVERWRITE", true}, {"OVERWRITEX", false},
                        {"overwrite", false},  {"OVERWRITE", true}, {"", false}};
    openConfirm();
    EXPECT_EQ("OVERWRITE", QVGameSettingDlgOWConfirm::shared()->getConfirmWord());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        typeWord(row.typed);
        EXPECT_EQ(row.enabled, buttonEnabled("btnConfirm"));
    }
    // A disabled button sends nothing and keeps the dialog.
    ASSERT_TRUE(tap("btnConfirm"));
    EXPECT_EQ(static_cast<QVUIDialog*>(QVGameSettingDlgOWConfirm::shared()), topDialog());

    // The next opening starts empty and disabled.
    typeWord("OVERWRITE");
    // The word is typed in full before closing, so the check after reopening would catch text or
    // an enabled button left over in the shared dialog.
    ASSERT_TRUE(tap("btnClose"));
    openConfirm();
    EXPECT_EQ("", QVGameSettingDlgOWConfirm::shared()->getEditBox()->editField->getText());
    EXPECT_FALSE(buttonEnabled("btnConfirm"));
}

TEST_F(QVOverwriteDialogsTest, AnAccountMadeOnIOSGetsItsOwnTip) {
    struct Row {
        const char* mail;
        const char* tip;
    };
    // The mail in s1 picks the tip: an icloud.com address gives the iOS text, while another domain
    // or an empty mail gives the plain Android text.
    const Row rows[] = {{"ann@icloud.com", "link_to_device_confirm_tip1_androidloginios"},
                        {"ann@example.org", "link_to_device_confirm_tip1_android"},
                        {"", "link_to_device_confirm_tip1_android"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mail);
        QVUIFacade::shared()->closeAllDialogs(false);
        // The mail is set before the dialog opens, and the dialog was closed just above, so each
        // row gets a fresh opening that fills the label anew.
        QVAccount::shared()->s1 = row.mail;
        openConfirm();
        EXPECT_EQ(row.tip, text("lblTip1"));
    }
}

TEST_F(QVOverwriteDialogsTest, ATapOutsideTheBoxClosesEverythingAndOneInsideDoesNot) {
    struct Row {
        const char* label;
        float width, height;
        float x, y;
        bool closes;
    };
    // 1024 x 768 at scale 1: margins 152 and 179. 720 x 480 fits 960 x 640 at 0.75: a box of
    // 540 x 307.5, margins 90 and 86.25.
    const Row rows[] = {
        {"left, outside", 1024, 768, 151, 384, true},   {"left, inside", 1024, 768, 153, 384, false},
        {"right, outside", 1024, 768, 873, 384, true},  {"right, inside", 1024, 768, 871, 384, false},
        {"below, outside", 1024, 768, 300, 178, true},  {"below, inside", 1024, 768, 300, 180, false},
        {"above, outside", 1024, 768, 300, 590, true},  {"above, inside", 1024, 768, 300, 588, false},
        {"scaled, outside", 720, 480, 89, 240, true},   {"scaled, inside", 720, 480, 91, 240, false},
        {"scaled, above", 720, 480, 200, 394.5f, true}, {"scaled, below the top", 720, 480, 200, 392.5f, false},
    };
    for (int which = 0; which < 2; ++which) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(which ? "confirmation, " : "warning, ") + row.label);
            QVUIFacade::shared()->closeAllDialogs(false);
            // The window size changes while no dialog is open, so both dialogs of the row are
            // opened at the new scale.
            platform::Director::shared().setWinSize(platform::Size(row.width, row.height));
            QVGameSettingDlg::shared()->openDialog();   // a dialog beneath closes with it
            QVUIDialog* dialog = which ? static_cast<QVUIDialog*>(openConfirm()) : openWarning(2);
            tapAt(platform::Vec2(row.x, row.y));
            // Both dialogs must agree with the row: an outside tap removes the upper one and the
            // panel beneath, an inside tap leaves both in place.
            EXPECT_EQ(row.closes, dialog->getParent() == nullptr);
            EXPECT_EQ(row.closes, QVGameSettingDlg::shared()->getParent() == nullptr);
        }
    }
}

TEST_F(QVOverwriteDialogsTest, TheTypedWordSendsTheRelinkWithoutACode) {
    struct Row {
        const char* label;
        int code;
        bool restarts;
        const char* tip;
    };
    const Row rows[] = {{"refused", 43, false, "link_to_deviece_req_fail"}, {"moved", 0, true, ""}};
    QVAccount::shared()->relinkPuid2 = "p-old";
    QVAccount::shared()->s2 = "old@example.org";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        QVUIFacade::shared()->closeAllDialogs(false);
        // Clearing the tips keeps a message from the previous row from passing as this row's
        // answer.
        QVUIFacade::shared()->clearScrollTip();
        // The answer is queued before the button is tapped, so the relink request finds it
        // waiting. Code 43 refuses the move, code 0 accepts it.
        ASSERT_TRUE(answerNext("account_relink", R"({"puid2": "p-old", "info": 7})", row.code));
        // Reloads are counted from here, because the counter belongs to the shared world and may
        // already be above zero.
        const unsigned reloads = QVGameWorld::shared()->getReloadCount();
        openConfirm();
        typeWord("OVERWRITE");
        ASSERT_TRUE(tap("btnConfirm"));
        EXPECT_EQ(nullptr, QVGameSettingDlgOWConfirm::shared()->getParent()) << "the confirmation closes first";
        // The close is checked before time moves on; these two seconds then let the request go out
        // and its answer be handled.
        seconds(2);
        QVData* relink = lastRequest("account", "relink");
        ASSERT_NE(nullptr, relink);
        // The property must be absent, not just empty: the typed word stands in for a code on this
        // path.
        EXPECT_FALSE(relink->hasProperty("scode"));
        EXPECT_STREQ("p-old", relink->getString("puid2"));
        EXPECT_STREQ("old@example.org", relink->getString("s2"));
        relink->release();
        EXPECT_EQ(row.restarts ? reloads + 1 : reloads, QVGameWorld::shared()->getReloadCount());
        // An empty tip means the row makes no claim about messages; only the refused row checks
        // one.
        if (*row.tip) {
            EXPECT_EQ(row.tip, lastTip()) << "and the game goes on";
        }
    }
}
