/*
 * Drives the password-change form, and the registration form that derives from it, against a
 * scripted server. A test opens a dialog through the fixture, fills its boxes, taps a member by
 * name and then reads the message line, the dialog on top, the last tip and the recorded requests.
 * Account address and start parameters are set before the dialog opens, and a scripted answer is
 * queued before the tap that sends its request. Effects of an answer are read only after seconds()
 * has let time pass. The two forms end differently: the password change stays open until the
 * server accepts, while the registration closes on submit and reports its outcome as a tip.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/QVAccount.h"
#include "Platform/Draw/EditBox.h"
#include "View/UI/v2/dlg/account/QVModifyPasswordDlg.h"
#include "support/AccountDialogHarness.h"

using namespace Quarvel;

namespace {

class QVModifyPasswordDlgTest : public testsupport::AccountDialogHarness {
protected:
    // Runs one frame after opening, so callers can read labels and boxes straight away. The tests
    // borrow the returned pointer: they don't release it, and they don't use it again after
    // closeAllDialogs().
    QVModifyPasswordDlg* openChange() {
        QVModifyPasswordDlg* dialog = QVModifyPasswordDlg::create();
        dialog->openDialog();
        frame();
        return dialog;
    }
    QVRegisterNewDlg* openRegistration() {
        QVRegisterNewDlg* dialog = QVRegisterNewDlg::create();
        dialog->openDialog();
        frame();
        return dialog;
    }
    // Serves both forms: the old-password box is skipped when the dialog has none, and
    // registration callers pass an empty old password. The new and repeat boxes are used
    // unchecked, so both must exist. The e-mail box is left to the caller.
    static void fill(QVModifyPasswordDlg* dialog, const std::string& old, const std::string& fresh,
                     const std::string& again) {
        if (dialog->getOldPasswordBox()) type(dialog->getOldPasswordBox(), old);
        type(dialog->getNewPasswordBox(), fresh);
        type(dialog->getRepeatBox(), again);
    }
};

TEST_F(QVModifyPasswordDlgTest, ThePasswordChangeShowsTheBoundAddressAndHiddenBoxes) {
    QVAccount::shared()->s1 = "ann@example.com";
    QVModifyPasswordDlg* dialog = openChange();
    EXPECT_EQ("modify_password", text("lblTitle"));
    EXPECT_EQ("ann@example.com", text("txtEmail"));
    EXPECT_TRUE(shown("txtEmail"));
    EXPECT_FALSE(shown("lblTip"));
    EXPECT_TRUE(shown("grpOldPassWord"));
    EXPECT_TRUE(shown("grpForgetPassword"));
    EXPECT_EQ(nullptr, dialog->getEmailBox()) << "the bound address is shown, not typed";
    for (QVEditBox* box : {dialog->getOldPasswordBox(), dialog->getNewPasswordBox(), dialog->getRepeatBox()}) {
        // ASSERT instead of EXPECT, because the following lines dereference the box.
        ASSERT_NE(nullptr, box);
        EXPECT_TRUE(box->editField->isPasswordInput());
        EXPECT_EQ(16, box->editField->getMaxLength());
        EXPECT_EQ("Arial-BoldMT", box->editField->getFontName());
    }
    EXPECT_EQ("old_password", text("lblOldPassWord"));
    EXPECT_EQ("submit", text("lblSubmit"));
    EXPECT_FALSE(shown("btnReturn"));
}

TEST_F(QVModifyPasswordDlgTest, FormErrorsOfThePasswordChangeSendNothing) {
    QVAccount::shared()->s1 = "ann@example.com";
    struct Case {
        const char* old;
        const char* fresh;
        const char* again;
        const char* error;
    };
    // Each row spoils one thing. "Secret_33" against "secret_33" shows that the comparison minds
    // upper and lower case. "short_1" has 7 characters and "has space1" has 10, so the second is
    // refused for its space and not for its length; both are repeated correctly to get past the
    // comparison.
    const Case cases[] = {
        {"", "secret_33", "secret_33", "input_old_password"},
        {"secret_11", "", "", "input_password"},
        {"secret_11", "Secret_33", "secret_33", "password_dif"},
        {"secret_11", "short_1", "short_1", "password_error"},
        {"secret_11", "has space1", "has space1", "password_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        QVModifyPasswordDlg* dialog = openChange();
        fill(dialog, c.old, c.fresh, c.again);
        ASSERT_TRUE(tap("btnSubmit"));
        EXPECT_EQ(c.error, text("lblErrorMsg"));
        // Clears the failed form away, so the next row starts from empty boxes and an unused
        // message line.
        QVUIFacade::shared()->closeAllDialogs();
    }
    // The three passwords are acceptable here, which leaves the malformed address as the only
    // possible error.
    QVAccount::shared()->s1 = "not-an-address";
    fill(openChange(), "secret_11", "secret_33", "secret_33");
    ASSERT_TRUE(tap("btnSubmit"));
    EXPECT_EQ("error_format", text("lblErrorMsg"));
    // Lets time pass before counting, so that a request from one of the six submits above would
    // have gone out by now.
    seconds(2);
    EXPECT_EQ(0, requestCount("account", "modifypassword"));
}

TEST_F(QVModifyPasswordDlgTest, TheServersRefusalsShowInTheMessageLineAndSuccessClosesAll) {
    QVAccount::shared()->s1 = "ann@example.com";
    // The order matters: 100003 has no text of its own and leaves the message line empty, and its
    // "request_failed" tip is read only after the loop. Another code moved to the end would break
    // that check.
    const int refusals[] = {31, 32, 100003};
    const char* const shownText[] = {"wrong_password", "no_account", ""};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(refusals[i]);
        QVModifyPasswordDlg* dialog = openChange();
        fill(dialog, "secret_11", "secret_33", "secret_33");
        // Queued before the tap, since it applies to the next request of this kind. The dialog
        // must survive the refusal so the player can correct the entry.
        ASSERT_TRUE(answerNext("account_modifypassword", "{}", refusals[i]));
        ASSERT_TRUE(tap("btnSubmit"));
        seconds(3);
        EXPECT_EQ(dialog, topDialog());
        EXPECT_EQ(shownText[i], text("lblErrorMsg"));
        QVUIFacade::shared()->closeAllDialogs();
    }
    EXPECT_EQ("request_failed", lastTip());
    // No answer is queued this time, so the test server replies by itself and accepts the change.
    QVModifyPasswordDlg* dialog = openChange();
    fill(dialog, "secret_11", "secret_33", "secret_33");
    ASSERT_TRUE(tap("btnSubmit"));
    seconds(3);
    EXPECT_EQ(nullptr, topDialog());
    // The caller owns the returned record and must release it. The field checks are EXPECTs, so
    // release() is still reached when one of them fails.
    QVData* sent = lastRequest("account", "modifypassword");
    ASSERT_NE(nullptr, sent);
    EXPECT_STREQ("ann@example.com", sent->getString("email"));
    EXPECT_STREQ("secret_11", sent->getString("oldpassword"));
    EXPECT_STREQ("secret_33", sent->getString("newpassword"));
    sent->release();
    EXPECT_EQ("false", QVStorage::shared()->getValue("HAS_ACCOUNT_LOGINED"));
}

TEST_F(QVModifyPasswordDlgTest, WithoutABoundAddressTheDevicesFirstAddressFillsIn) {
    // Must come before the dialog is opened. The addresses are separated by a semicolon, and the
    // form takes the part before the first one.
    QVDevice::setStartParameters(R"({"Mail":"first@example.com;second@example.com"})");
    QVModifyPasswordDlg* dialog = openChange();
    EXPECT_EQ("first@example.com", text("txtEmail"));
    EXPECT_EQ(nullptr, dialog->getEmailBox());
    // The address shown is the bound one, and there is none: the form asks for it.
    EXPECT_EQ(26, dialog->check());
}

TEST_F(QVModifyPasswordDlgTest, TheRegistrationHidesTheOldPasswordAndForgottenRows) {
    QVDevice::setStartParameters(R"({"Mail":"first@example.com;second@example.com"})");
    QVRegisterNewDlg* dialog = openRegistration();
    EXPECT_EQ("register_account", text("lblTitle"));
    EXPECT_FALSE(shown("txtEmail"));
    EXPECT_TRUE(shown("lblTip"));
    EXPECT_EQ("password_tip", text("lblTip"));
    EXPECT_TRUE(shown("grpEmail"));
    EXPECT_FALSE(shown("grpOldPassWord"));
    EXPECT_FALSE(shown("grpForgetPassword"));
    EXPECT_EQ("password", text("lblNewPassWord"));
    ASSERT_NE(nullptr, dialog->getEmailBox());
    // Unlike in the password change, the device's address lands in an editable box here, so it is
    // read with typed() and not from the txtEmail label.
    EXPECT_EQ("first@example.com", typed(dialog->getEmailBox()));
    EXPECT_EQ(50, dialog->getEmailBox()->editField->getMaxLength());
    EXPECT_FALSE(dialog->getEmailBox()->editField->isPasswordInput());
    // The e-mail row took the old-password row's place, with its box over its placeholder.
    EXPECT_FLOAT_EQ(450, dialog->memberNamed("grpEmail")->getPosition().y);
    EXPECT_FLOAT_EQ(380, dialog->memberNamed("grpOldPassWord")->getPosition().y);
    EXPECT_FLOAT_EQ(dialog->memberNamed("imgEmail")->getBoundingBox().origin.x,
                    dialog->getEmailBox()->editField->getPosition().x);
}

TEST_F(QVModifyPasswordDlgTest, RegistrationChecksInOrderThenClosesAndSends) {
    struct Case {
        const char* email;
        const char* fresh;
        const char* again;
        const char* error;
    };
    // Again one fault a row. "new@example" lacks a dot after the @ sign, and "short_7" is 7
    // characters long but repeated correctly, so only the password rule can refuse it.
    const Case cases[] = {
        {"", "secret_33", "secret_33", "input_email_tip"},
        {"new@example.com", "", "", "input_password"},
        {"new@example.com", "secret_33", "secret_34", "password_dif"},
        {"new@example", "secret_33", "secret_33", "error_format"},
        {"new@example.com", "short_7", "short_7", "password_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        QVRegisterNewDlg* dialog = openRegistration();
        type(dialog->getEmailBox(), c.email);
        fill(dialog, "", c.fresh, c.again);
        ASSERT_TRUE(tap("btnSubmit"));
        EXPECT_EQ(c.error, text("lblErrorMsg"));
        QVUIFacade::shared()->closeAllDialogs();
    }
    seconds(2);
    EXPECT_EQ(0, requestCount("account", "register"));

    QVRegisterNewDlg* dialog = openRegistration();
    type(dialog->getEmailBox(), "new@example.com");
    fill(dialog, "", "abcd1234", "abcd1234");
    ASSERT_TRUE(tap("btnSubmit"));
    // Checked before time passes: the registration closes on the tap itself and doesn't wait for
    // the answer.
    EXPECT_EQ(nullptr, topDialog());
    seconds(3);
    QVData* sent = lastRequest("account", "register");
    ASSERT_NE(nullptr, sent);
    EXPECT_STREQ("new@example.com", sent->getString("email"));
    EXPECT_STREQ("abcd1234", sent->getString("password"));
    EXPECT_STREQ("p-7", sent->getString("puid2"));
    sent->release();
    EXPECT_EQ("link_account_setting_tip4", lastTip());
    EXPECT_EQ("new@example.com", QVAccount::shared()->s1);
}

TEST_F(QVModifyPasswordDlgTest, AKnownAddressIsToldAsATipOnceTheRegistrationHasClosed) {
    QVRegisterNewDlg* dialog = openRegistration();
    // The test server already knows this address. By the time it refuses, the form and its message
    // line are gone, so a tip is the only place left for the error.
    type(dialog->getEmailBox(), "ann@example.com");
    fill(dialog, "", "abcd1234", "abcd1234");
    ASSERT_TRUE(tap("btnSubmit"));
    seconds(3);
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ("email_existed", lastTip());
    EXPECT_EQ("", QVAccount::shared()->s1);
}

TEST_F(QVModifyPasswordDlgTest, TheErrorTable) {
    // The rows run on one dialog in this order. Codes 2 and 100001 have no text and come after
    // "no_account", so the empty result also shows that an unknown code wipes the previous
    // message.
    const std::pair<int, const char*> table[] = {{3, "password_dif"},     {26, "input_email_tip"},
                                                 {27, "email_existed"},   {28, "input_password"},
                                                 {30, "input_old_password"}, {31, "wrong_password"},
                                                 {32, "no_account"},      {2, ""},
                                                 {100001, ""}};
    openChange();
    QVModifyPasswordDlg* dialog = dynamic_cast<QVModifyPasswordDlg*>(topDialog());
    ASSERT_NE(nullptr, dialog);
    for (const auto& row : table) {
        dialog->renderErrorMsg(row.first);
        EXPECT_EQ(row.second, text("lblErrorMsg")) << row.first;
    }
}

} // namespace
