/*
 * Opens the account login form in its variants and checks its layout, its form errors and what
 * follows a login. The type number and the plain-login switch are set before opening and decide
 * the title, the buttons and their places. Submitting either stops at a form error without a
 * request or sends the login, whose answer leads to the overwrite warning, a tip or the message
 * line. The remaining buttons lead to the registration form and a web view.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVDevice.h"
#include "Game/QVAccount.h"
#include "View/UI/v2/dlg/account/QVModifyPasswordDlg.h"
#include "View/UI/v2/dlg/account/QVSelectTypeDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "support/AccountDialogHarness.h"

using namespace Quarvel;

namespace {

class QVSelectTypeDlgTest : public testsupport::AccountDialogHarness {
protected:
    // The type and the plain switch have to be in place before openDialog(), because the tests
    // read title and buttons right after the first frame.
    QVSelectTypeDlg* open(int type, bool plain = false) {
        QVSelectTypeDlg* dialog = QVSelectTypeDlg::create();
        dialog->selectType = type;
        if (plain) dialog->setForLogin();
        dialog->openDialog();
        frame();
        return dialog;
    }
    // The button sits inside a row node and it is the row that moves, so the position is taken
    // from the parent of the button on the top dialog.
    float forgetRowX() const { return topDialog()->memberNamed("btnForgetPwd")->getParent()->getPosition().x; }
};

TEST_F(QVSelectTypeDlgTest, TheTypeSetsTitleRegisterButtonAndForgottenButtonPlace) {
    QVDevice::setStartParameters(R"({"Mail":"first@example.com;second@example.com"})");
    QVSelectTypeDlg* dialog = open(2);
    EXPECT_EQ("link_to_device_change_account", text("lblTitle"));
    EXPECT_FALSE(shown("btnRegister"));
    EXPECT_FALSE(shown("lblRegister"));
    // With no register button the forgotten-password row stands at 512; for type 1 below, which
    // shows both buttons, it moves left to 368.
    EXPECT_FLOAT_EQ(512, forgetRowX());
    EXPECT_EQ("submit", text("lblSubmit"));
    EXPECT_EQ("", text("lblMsg"));
    EXPECT_EQ("account", text("lblEmail"));
    EXPECT_EQ("first@example.com", typed(dialog->getEmailBox()));
    EXPECT_EQ(50, dialog->getEmailBox()->editField->getMaxLength());
    EXPECT_TRUE(dialog->getPasswordBox()->editField->isPasswordInput());
    EXPECT_EQ(16, dialog->getPasswordBox()->editField->getMaxLength());
    QVUIFacade::shared()->closeAllDialogs();

    open(1);
    EXPECT_EQ("bind_account", text("lblTitle"));
    EXPECT_TRUE(shown("btnRegister"));
    EXPECT_TRUE(shown("lblRegister"));
    EXPECT_FLOAT_EQ(368, forgetRowX());
}

TEST_F(QVSelectTypeDlgTest, ThePlainLoginHasNeitherRegisterNorForgottenButton) {
    open(0, true);
    EXPECT_EQ("login_account", text("lblTitle"));
    EXPECT_EQ("btn_ok", text("lblSubmit"));
    EXPECT_EQ("login_restrict_tip4", text("lblMsg"));
    for (const char* name : {"btnRegister", "btnForgetPwd", "lblForgetPwd", "lblRegister"}) {
        EXPECT_FALSE(shown(name)) << name;
    }
    // tap() succeeds although the button is hidden, so the real check is that the tap opens no web
    // view.
    ASSERT_TRUE(tap("btnForgetPwd"));
    EXPECT_FALSE(QVWebViewDialog::shared()->isOpen());
}

TEST_F(QVSelectTypeDlgTest, FormErrorsSendNothing) {
    struct Case {
        const char* email;
        const char* password;
        const char* error;
    };
    const Case cases[] = {
        {"", "", "input_account"},
        {"", "secret_11", "input_account"},
        {"ann@example.com", "", "input_password"},
        {"ann.example.com", "secret_11", "error_format"},
        {"ann@example.c", "secret_11", "error_format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        QVSelectTypeDlg* dialog = open(2);
        type(dialog->getEmailBox(), c.email);
        type(dialog->getPasswordBox(), c.password);
        ASSERT_TRUE(tap("btnSubmit"));
        EXPECT_EQ(c.error, text("lblMsg"));
        QVUIFacade::shared()->closeAllDialogs();
    }
    seconds(2);
    EXPECT_EQ(0, requestCount("account", "login"));
}

TEST_F(QVSelectTypeDlgTest, ALoginOfABoundAccountOpensTheOverwriteWarning) {
    // Starts from a value other than the dialog's type, so the 2 read after the tap must have been
    // set by the dialog.
    QVAccountModel::shared()->mode = 4;
    QVSelectTypeDlg* dialog = open(2);
    type(dialog->getEmailBox(), "ann@example.com");
    type(dialog->getPasswordBox(), "secret_11");
    ASSERT_TRUE(tap("btnSubmit"));
    EXPECT_EQ(2, QVAccountModel::shared()->mode);
    seconds(3);
    EXPECT_EQ(static_cast<QVUIDialog*>(QVGameSettingDlgOWWarning::shared()), topDialog()) << "the warning alone";
    EXPECT_EQ(1u, dialogCount());
    EXPECT_EQ(1u, QVGameSettingDlgOWWarning::shared()->getOpenCount());
    EXPECT_EQ("p-ann", QVAccount::shared()->relinkPuid2);
}

TEST_F(QVSelectTypeDlgTest, RefusalsShowInTheMessageLine) {
    QVSelectTypeDlg* dialog = open(2);
    type(dialog->getEmailBox(), "ann@example.com");
    type(dialog->getPasswordBox(), "wrong_one");
    ASSERT_TRUE(tap("btnSubmit"));
    seconds(3);
    // The server's own refusal of the password arrives as a tip. The form stays open and is
    // submitted again as it stands.
    EXPECT_EQ("wrong_password", lastTip());
    // Here the code travels inside the answer's body as "res", and its text goes to the message
    // line instead.
    ASSERT_TRUE(answerNext("account_login", R"({"res":33})"));
    ASSERT_TRUE(tap("btnSubmit"));
    seconds(3);
    EXPECT_EQ(dialog, topDialog());
    EXPECT_EQ("no_account", text("lblMsg"));
    // This form has its own table: 2 means a wrong password here but has no text in the
    // password-change form. 27 comes last and must clear the text left by 28.
    const std::pair<int, const char*> table[] = {{2, "wrong_password"}, {3, "no_account"}, {33, "no_account"},
                                                 {26, "input_account"}, {28, "input_password"}, {27, ""}};
    for (const auto& row : table) {
        dialog->renderErrorMsg(row.first);
        EXPECT_EQ(row.second, text("lblMsg")) << row.first;
    }
}

TEST_F(QVSelectTypeDlgTest, TheOtherButtons) {
    // The steps build on each other: the return button has to bring the login form back before its
    // forgotten-password button can be tapped.
    open(1);
    ASSERT_TRUE(tap("btnRegister"));
    EXPECT_NE(nullptr, top<QVRegisterNewDlg>());
    EXPECT_TRUE(shown("btnReturn"));
    ASSERT_TRUE(tap("btnReturn"));
    EXPECT_NE(nullptr, top<QVSelectTypeDlg>());
    ASSERT_TRUE(tap("btnForgetPwd"));
    EXPECT_TRUE(QVWebViewDialog::shared()->isOpen());
    ASSERT_TRUE(tap("btnClose"));
    EXPECT_EQ(nullptr, topDialog());
}

} // namespace
