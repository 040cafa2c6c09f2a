/*
 * Checks how the account model turns server answers into tips, callbacks, dialogs and stored
 * account data. The table tests hand a decoded answer straight to one of the model's handlers,
 * while the others send a request and let the clock run until it is answered. The model's mode
 * decides what an answer leads to, so it is set before the answer arrives. A login answer leaves
 * its account in the shared QVAccount, and a later relink() builds its request from there. Model,
 * account, storage and dialogs are shared objects, so the loops put them back to a known state for
 * each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVStorage.h"
#include "Game/QVAccount.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Model/QVAccountModel.h"
#include "Platform/Core/Log.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "support/AccountDialogHarness.h"

using namespace Quarvel;

namespace {

// A dialog that hears the model's callbacks.
class Listener : public platform::Ref {
public:
    // Keeps a call as "result:code", so that a table row can name the expected call as one text:
    // result 0 with code 4 becomes "0:4".
    void heard(QV_ACCOUNT_REP result, int code) { calls.push_back(std::to_string(result) + ":" + std::to_string(code)); }
    // The lambda captures a bare this and holds no reference, so the listener has to be alive
    // whenever the model calls back. That is why it is handed to the model beside the callback.
    QVAccountModel::Callback callback() {
        return [this](QV_ACCOUNT_REP result, int code) { heard(result, code); };
    }
    std::vector<std::string> calls;
};

// Gives each test a listener of its own next to the shared model, and feeds answers to the model's
// handlers without a request.
class QVAccountModelTest : public testsupport::AccountDialogHarness {
protected:
    void SetUp() override {
        AccountDialogHarness::SetUp();
        model_ = QVAccountModel::shared();
        listener_ = new Listener();
    }
    void TearDown() override {
        // Gives up the fixture's own reference, the one that came with new, before the harness is
        // taken down.
        listener_->release();
        AccountDialogHarness::TearDown();
    }
    // The model's handler of the answer, as the gateway hands it over.
    void login(const std::string& json) {
        // The helper owns the decoded answer and lets it go once the handler has returned. A text
        // that decodes to nothing reaches the handler as null and is not released.
        QVData* answer = decode(json);
        model_->onLoginAnswer(answer, listener_, listener_->callback());
        if (answer) answer->release();
    }
    void relinkAnswer(const std::string& json) {
        QVData* answer = decode(json);
        model_->onRelinkAnswer(answer);
        if (answer) answer->release();
    }
    // Opens a message box, so that a test sees whether all dialogs were closed.
    void dialogOpen() {
        testsupport::openAMessageBox();
        frame();
    }
    QVAccountModel* model_ = nullptr;
    Listener* listener_ = nullptr;
};

// Walks through the login answers that open no overwrite warning. With code 0, res 2 and 3 give a
// tip, res 4 goes to the dialog as a callback, and a missing res does nothing. In the last row the
// account is bound to "p-7", the player of this device, so there is nothing to overwrite and the
// dialogs just close.
TEST_F(QVAccountModelTest, LoginAnswersWithoutAnAccount) {
    struct Case {
        const char* answer;
        const char* tip;
        const char* call;
        bool closed;
    };
    const Case cases[] = {
        {R"({"code":0})", "", "", false},
        {R"({"code":0,"res":2})", "wrong_password", "", false},
        {R"({"code":0,"res":3})", "no_account", "", false},
        {R"({"code":0,"res":4})", "", "0:4", false},
        {R"({"code":5,"res":1})", "", "", false},
        {R"({"code":100002})", "request_failed", "", false},
        {R"({"code":0,"res":1,"bind":"true","account":{"puid2":"p-7"}})", "", "", true},
    };
    model_->mode = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Tip, calls and message box are set up anew for each row, otherwise the result of the row
        // before could pass for this one's.
        QVUIFacade::shared()->clearScrollTip();
        listener_->calls.clear();
        dialogOpen();
        login(c.answer);
        EXPECT_EQ(c.tip, lastTip());
        EXPECT_EQ(c.call, listener_->calls.empty() ? "" : listener_->calls.back());
        // The box opened above stands for the open dialogs: if it is gone, the handler closed them
        // all.
        EXPECT_EQ(c.closed, !testsupport::messageBoxShown());
        EXPECT_EQ(0u, QVGameSettingDlgOWWarning::shared()->getOpenCount());
        QVUIFacade::shared()->closeAllDialogs();
    }
}

// The account in the answer is bound and its puid2 "p-ann" is not this device's "p-7". Modes 2 and
// 3 store the account and open the overwrite warning; mode 1 stores no relink target and shows
// page 11 of the settings instead.
TEST_F(QVAccountModelTest, ABoundAccountOfAnotherPlayerLeadsToTheOverwriteWarningOrTheNoLinkPage) {
    const char* const answer =
        R"({"code":0,"res":1,"bind":"true","account":{"puid2":"p-ann","uname":"Ann","ulevel":12,"level":5}})";
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        // Without this the values left by mode 2 would satisfy the checks for mode 3.
        QVAccount::shared()->clear();
        model_->mode = mode;
        login(answer);
        EXPECT_EQ("p-ann", QVAccount::shared()->relinkPuid2);
        EXPECT_EQ("Ann", QVAccount::shared()->uname);
        EXPECT_EQ(12, QVAccount::shared()->ulevel);
        EXPECT_EQ(5, QVAccount::shared()->level);
        EXPECT_EQ(2, QVGameSettingDlgOWWarning::shared()->warningMode);
    }
    // One opening for mode 2 and one for mode 3. The count runs on through the test, so the 2
    // after the mode 1 login means that no further warning came.
    EXPECT_EQ(2u, QVGameSettingDlgOWWarning::shared()->getOpenCount());
    EXPECT_EQ(0u, QVGameSettingDlg::shared()->getOpenCount());

    model_->mode = 1;
    QVAccount::shared()->clear();
    login(answer);
    EXPECT_EQ(11, QVGameSettingDlg::shared()->getPage());
    EXPECT_EQ(1u, QVGameSettingDlg::shared()->getOpenCount());
    // An empty relinkPuid2 shows that mode 1 did not take over "p-ann" as the account to relink
    // to.
    EXPECT_EQ("", QVAccount::shared()->relinkPuid2);
    EXPECT_EQ(2u, QVGameSettingDlgOWWarning::shared()->getOpenCount());
}

TEST_F(QVAccountModelTest, AnUnboundAccountByMode) {
    const char* const answer = R"({"code":0,"res":1,"bind":"false","account":{"puid2":"p-bob"}})";
    QVGameWorld::shared()->setPlayerName("Fort");
    struct Case {
        int mode;
        const char* s1;
        const char* tip;
        bool confirm;
    };
    const Case cases[] = {
        {2, "", "link_account_setting_tip5", false}, {3, "", "link_account_setting_tip1", false},
        {1, "", "", true},  {1, "ann@example.com", "link_account_setting_tip2", false},
        {4, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + c.s1);
        QVUIFacade::shared()->clearScrollTip();
        QVAccount::shared()->clear();
        QVAccount::shared()->s1 = c.s1;
        model_->mode = c.mode;
        // Stands for the address typed at login, which the answer itself does not carry.
        model_->loginEmail = "bob@example.com";
        login(answer);
        EXPECT_EQ(c.tip, lastTip());
        // Of the rows here, mode 2 alone copies the login address to s2, the field that relink()
        // sends later.
        EXPECT_EQ(c.mode == 2 ? "bob@example.com" : "", QVAccount::shared()->s2);
        EXPECT_EQ(c.confirm, testsupport::messageBoxShown());
        if (c.confirm) {
            EXPECT_EQ("tip", text("lblTitle"));
            // The question names the base that would be bound, by player name and level, so the
            // player can tell which one it is.
            EXPECT_EQ("bind_confirm_tip Fort " + std::to_string(QVGameWorld::shared()->getLevel()), text("lblDesc"));
        }
        QVUIFacade::shared()->closeAllDialogs();
    }
    EXPECT_EQ(0u, QVGameSettingDlgOWWarning::shared()->getOpenCount());
}

// The second login is made before the first is answered. It must change neither the pending
// request nor loginEmail, because the answer to come belongs to Ann's address.
TEST_F(QVAccountModelTest, ASecondLoginWhilePendingIsDroppedAndThePasswordIsNeverLogged) {
    platform::LogBuffer::clear();
    model_->login("ann@example.com", "secret_11", listener_, listener_->callback());
    model_->login("bob@example.com", "secret_22", listener_, listener_->callback());
    EXPECT_TRUE(model_->busy);
    EXPECT_EQ("ann@example.com", model_->loginEmail);
    // Lets the clock run until the request has been sent and answered, which is what clears busy.
    seconds(3);
    EXPECT_FALSE(model_->busy);
    // Counting the requests proves that Bob's login was dropped and not merely delayed.
    EXPECT_EQ(1, requestCount("account", "login"));
    QVData* sent = lastRequest("account", "login");
    ASSERT_NE(nullptr, sent);
    EXPECT_STREQ("ann@example.com", sent->getString("email"));
    EXPECT_STREQ("secret_11", sent->getString("password"));
    EXPECT_STREQ(QVGlobals::getDeviceIdentify().c_str(), sent->getString("puid1"));
    sent->release();
    // The request has to carry the password, as checked above, but its text must not show up in
    // the log buffer, which was cleared before the login.
    EXPECT_EQ(std::string::npos, platform::LogBuffer::text().find("secret_11"));
}

TEST_F(QVAccountModelTest, TheModelHoldsItsDialogUntilTheAnswer) {
    // A separate listener is used here because the fixture's own one is kept alive until TearDown
    // and would hide a missing reference.
    Listener* gone = new Listener();
    model_->login("nobody@example.com", "whatever1", gone, gone->callback());
    // The answer is set after login() and still applies, since the request waits until the clock
    // runs.
    ASSERT_TRUE(answerNext("account_login", R"({"res":7})"));
    gone->release();   // the dialog's own owner lets it go before the answer
    // From here on the model's reference is the only one left. Without it the callback's this
    // would point to a deleted listener when the answer comes.
    seconds(3);
    EXPECT_FALSE(model_->busy);
}

// Code 27 goes to the dialog, while 100001 and an answer without an email end in a tip and leave
// the dialogs open. An email closes them in both of its rows, but the account is stored only when
// bind is "true".
TEST_F(QVAccountModelTest, RegisterAnswers) {
    struct Case {
        const char* answer;
        const char* tip;
        const char* call;
        bool closed;
        bool bound;
    };
    const Case cases[] = {
        {R"({"code":27})", "", "27:27", false, false},
        {R"({"code":100001})", "request_failed", "", false, false},
        {R"({"code":0})", "link_account_setting_tip3", "", false, false},
        {R"({"code":0,"email":"new@example.com","bind":"true"})", "link_account_setting_tip4", "", true, true},
        {R"({"code":0,"email":"new@example.com","bind":"false"})", "register_success", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QVUIFacade::shared()->clearScrollTip();
        QVAccount::shared()->clear();
        // Starts from "true" so that the "false" expected after a binding must have been written
        // by the handler.
        QVStorage::shared()->setValue("HAS_ACCOUNT_LOGINED", "true");
        QVLoginUser::shared()->setBind("");
        listener_->calls.clear();
        dialogOpen();
        QVData* answer = decode(c.answer);
        model_->onRegisterAnswer(answer, listener_, listener_->callback());
        answer->release();
        EXPECT_EQ(c.tip, lastTip());
        EXPECT_EQ(c.call, listener_->calls.empty() ? "" : listener_->calls.back());
        EXPECT_EQ(c.closed, !testsupport::messageBoxShown());
        EXPECT_EQ(c.bound ? "new@example.com" : "", QVAccount::shared()->s1);
        EXPECT_EQ(c.bound ? "new@example.com" : "", QVAccount::shared()->s2);
        // The new address is tied to the player of this device, so puid2 becomes "p-7" although
        // the answer names no player.
        EXPECT_EQ(c.bound ? "p-7" : "", QVAccount::shared()->puid2);
        EXPECT_EQ(c.bound ? "new@example.com" : "", QVLoginUser::shared()->getBind());
        EXPECT_EQ(c.bound ? "false" : "true", QVStorage::shared()->getValue("HAS_ACCOUNT_LOGINED"));
        QVUIFacade::shared()->closeAllDialogs();
    }
}

// A changed password needs res as well as code 0: {"code":0} alone leaves the dialogs open and the
// stored login flag at "true". Code 31 is passed on to the dialog.
TEST_F(QVAccountModelTest, ModifyPasswordAnswers) {
    const char* const answers[] = {R"({"code":31})", R"({"code":0})", R"({"code":0,"res":1})"};
    for (const char* json : answers) {
        SCOPED_TRACE(json);
        listener_->calls.clear();
        QVStorage::shared()->setValue("HAS_ACCOUNT_LOGINED", "true");
        dialogOpen();
        QVData* answer = decode(json);
        model_->onModifyPasswordAnswer(answer, listener_, listener_->callback());
        answer->release();
        const bool changed = std::string(json).find("res") != std::string::npos;
        // Compares pointers, not texts. This works because json is a copy of the very pointer held
        // in answers[0].
        EXPECT_EQ(json == answers[0] ? "31:31" : "", listener_->calls.empty() ? "" : listener_->calls.back());
        EXPECT_EQ(changed, !testsupport::messageBoxShown());
        EXPECT_EQ(changed ? "false" : "true", QVStorage::shared()->getValue("HAS_ACCOUNT_LOGINED"));
        QVUIFacade::shared()->closeAllDialogs();
    }
}

// Follows a relink answer by the player it names. A missing, failed or empty puid2 keeps "p-7" and
// gives the failure tip. The device's own "p-7" gives the same-base tip, and "p-ann" replaces the
// platform id. After that switch mode 4 shows page 14, while mode 2 reloads the world.
TEST_F(QVAccountModelTest, RelinkAnswers) {
    struct Case {
        const char* answer;
        int mode;
        std::vector<std::string> tips;
        bool closed;
        const char* platformId;
        unsigned reloads;
        int page;
    };
    const Case cases[] = {
        {R"({})", 2, {"link_to_deviece_req_fail"}, false, "p-7", 0, 1},
        {R"({"code":43})", 2, {"link_to_deviece_req_fail"}, false, "p-7", 0, 1},
        {R"({"code":0,"puid2":""})", 2, {"link_to_deviece_req_fail"}, true, "p-7", 0, 1},
        {R"({"code":0,"puid2":"p-7","info":5})", 2, {"5", "link_to_device_same_base"}, false, "p-7", 0, 1},
        {R"({"code":0,"puid2":"p-7","info":5})", 4, {"5", "link_to_device_same_base"}, false, "p-7", 0, 1},
        {R"({"code":0,"puid2":"p-ann","info":5})", 4, {"5"}, false, "p-ann", 0, 14},
        {R"({"code":0,"puid2":"p-ann","info":5})", 2, {}, false, "p-ann", 1, 1},   // the restart drops the tips
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + std::to_string(c.mode));
        QVUIFacade::shared()->clearScrollTip();
        // The rows with "p-ann" change the platform id and the page, so both are put back before
        // each row.
        QVLoginUser::shared()->setPlatformUserId("p-7");
        QVGameSettingDlg::shared()->setPage(1);
        // The world's reload count runs on from row to row, so the count before the answer is
        // taken off below.
        const unsigned reloads = QVGameWorld::shared()->getReloadCount();
        dialogOpen();
        model_->mode = c.mode;
        relinkAnswer(c.answer);
        EXPECT_EQ(c.tips, tips());
        EXPECT_EQ(c.platformId, QVLoginUser::shared()->getPlatformUserId());
        EXPECT_EQ(c.reloads, QVGameWorld::shared()->getReloadCount() - reloads);
        EXPECT_EQ(c.page, QVGameSettingDlg::shared()->getPage());
        // After a reload the message box says nothing about the handler any more, so it is checked
        // only in rows without one.
        if (c.reloads == 0) {
            EXPECT_EQ(c.closed, !testsupport::messageBoxShown());
        }
        QVUIFacade::shared()->closeAllDialogs();
    }
}

// Both relinks are built from the values in QVAccount, with the device's own id as puid1. The
// second argument tested is the code: "c0de" travels as scode, and an empty code leaves the field
// out altogether.
TEST_F(QVAccountModelTest, ARelinkCarriesTheStoredAccountAndAnUnprovenOneIsRefused) {
    QVAccount* account = QVAccount::shared();
    // Written by hand instead of by a login, which is what makes the relink unproven.
    account->relinkPuid2 = "p-ann";
    account->s2 = "ann@example.com";
    account->platform = "android";
    model_->mode = 2;
    model_->relink("");
    model_->relink("c0de");
    // Covers both requests, as the second relink is queued without waiting for the first answer.
    seconds(4);
    QVData* all = requestsOf("account", "relink");
    ASSERT_EQ(2, all->count());
    QVData* plain = all->getItem(0);
    EXPECT_STREQ(QVGlobals::getDeviceIdentify().c_str(), plain->getString("puid1"));
    EXPECT_STREQ("p-ann", plain->getString("puid2"));
    EXPECT_STREQ("ann@example.com", plain->getString("s2"));
    EXPECT_STREQ("android", plain->getString("c"));
    EXPECT_FALSE(plain->hasProperty("scode"));
    EXPECT_STREQ("c0de", all->getItem(1)->getString("scode"));
    all->release();
    // This session never logged in to that account: refused, and the game goes on.
    EXPECT_EQ("link_to_deviece_req_fail", lastTip());
    EXPECT_EQ("p-7", QVLoginUser::shared()->getPlatformUserId());
    EXPECT_EQ(0u, QVGameWorld::shared()->getReloadCount());
}

// The counterpart of the refused relink: the same target "p-ann", but this time stored by a real
// login with Ann's password. The order matters, since relink() reads the relinkPuid2 that the
// login answer leaves behind.
TEST_F(QVAccountModelTest, ALoginInTheSameSessionProvesTheRelink) {
    model_->mode = 2;
    model_->login("ann@example.com", "secret_11", listener_, listener_->callback());
    seconds(3);
    EXPECT_EQ("p-ann", QVAccount::shared()->relinkPuid2);
    EXPECT_EQ(1u, QVGameSettingDlgOWWarning::shared()->getOpenCount());
    model_->relink("");
    seconds(3);
    // Accepted: the device takes that account and the game starts again.
    EXPECT_EQ(1u, QVGameWorld::shared()->getReloadCount());
}

// In mode 1 an unbound account leads to a question, and its button btn1 sends the relink. The
// answer then decides: another player's id switches the device and reloads, the device's own id
// binds the address.
TEST_F(QVAccountModelTest, TheBindConfirmationBindsOrSwitches) {
    QVGameWorld::shared()->setPlayerName("Fort");
    model_->mode = 1;
    model_->login("bob@example.com", "secret_22", listener_, listener_->callback());
    seconds(3);
    ASSERT_TRUE(testsupport::messageBoxShown());
    ASSERT_TRUE(tap("btn1"));
    seconds(3);
    QVData* sent = lastRequest("account", "relink");
    ASSERT_NE(nullptr, sent);
    EXPECT_STREQ("bob@example.com", sent->getString("s2"));
    // The confirmation names the account by its address alone, unlike the relink from the
    // overwrite warning, which sends puid2.
    EXPECT_FALSE(sent->hasProperty("puid2"));
    sent->release();
    // Bob's address belongs to the game account "p-bob": the device switches to it.
    EXPECT_EQ("false", QVStorage::shared()->getValue("HAS_ACCOUNT_LOGINED"));
    EXPECT_EQ(1u, QVGameWorld::shared()->getReloadCount());

    // The switch above moved the device to another player. It is put back to "p-7" so that the
    // next answer names the device's own player.
    QVLoginUser::shared()->setPlatformUserId("p-7");
    QVData* own = decode(R"({"code":0,"puid2":"p-7"})");
    model_->onConfirmBindAnswer(own);
    own->release();
    // The answer holds no address, so the one stored here comes from the login at the start of the
    // test.
    EXPECT_EQ("bob@example.com", QVAccount::shared()->s1);
    EXPECT_EQ("p-7", QVAccount::shared()->puid2);
    EXPECT_EQ("bind_account_success", lastTip());
}

TEST_F(QVAccountModelTest, InputChecks) {
    struct Case {
        const char* text;
        bool password;
    };
    // The rows stand on both sides of the limits: 7 characters fail and 8 pass, 16 pass and 17
    // fail. The last one has 9 characters and fails for its space.
    const Case passwords[] = {{"", false},         {"abc_123", false},          {"abc_1234", true},
                              {"abcdefgh12345678", true}, {"abcdefgh123456789", false}, {"abcd 1234", false}};
    for (const Case& c : passwords) EXPECT_EQ(c.password, QVAccountModel::checkPassword(c.text)) << c.text;
    EXPECT_FALSE(QVAccountModel::checkEmail(""));
    EXPECT_TRUE(QVAccountModel::checkEmail("ann@example.com"));
    // The two refused addresses each lack one part: here the @ sign, and below the dot after it.
    EXPECT_FALSE(QVAccountModel::checkEmail("ann.example.com"));
    EXPECT_FALSE(QVAccountModel::checkEmail("ann@example"));
}

// The page address is put together from the start parameters of the device and the server of the
// login, so both are set before forgetPassword() is called.
TEST_F(QVAccountModelTest, TheForgottenPasswordPageCarriesLanguageAndServer) {
    QVDevice::setStartParameters(R"({"Language":"zh-CN"})");
    QVLoginUser::shared()->setServerId(3);
    QVAccountModel::shared()->forgetPassword();
    QVWebViewDialog* page = QVWebViewDialog::shared();
    ASSERT_TRUE(page->isOpen());
    EXPECT_EQ(0, page->getMode());
    EXPECT_EQ(QVGlobals::getServerPath(nullptr) + "/forgotpassword.php?language=zh-CN&sid=3",
              page->getWebView()->getCurrentContent());
}

} // namespace
