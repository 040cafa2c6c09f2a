/*
 * Plays page events into the game's web view dialog and checks what each leaves behind: a stored
 * token, a closed or still open dialog, the remaining dialog count. Tests open the shared dialog
 * through QVDevice, then call navigate, finishPage or failPage on its web view in place of a real
 * browser. Login results end in QVStorage and, through the loopback graph, in QVFriendManager. The
 * token store and the dialog stack are shared state, so loops over several addresses close the
 * dialogs after each row.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVStorage.h"
#include "Model/QVFriendManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/UserDefault.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

// Carries no query or fragment, so the tests append "#access_token=..." or "?error_code=..." to
// form a result.
const char* const kLogin = "https://www.facebook.com/connect/login_success.html";

// The social network's pages in the game's web view: the graph is the loopback server's,
// which knows the token "tok-9".
class QVWebViewDialogTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        ::setenv("QV_GRAPH_HOST", server_.baseUrl().c_str(), 1);
        // A fatal failure here makes gtest skip the test body, so no test runs against a graph
        // that doesn't know the token.
        ASSERT_TRUE(server_.social("/_graph", R"({"token":"tok-9","me":{"id":"5","name":"Bea"}})"));
    }
    // Hands back the shared dialog, which the tests go on asking after it has closed.
    static QVWebViewDialog* open(int mode, const std::string& action = "closeAllDlg") {
        QVDevice::showWebDialog("https://www.facebook.com/dialog/oauth?client_id=1", "Loading", mode, action);
        return QVWebViewDialog::shared();
    }
    static std::string token() { return QVStorage::shared()->getValue(QVStorage::FACEBOOK_TOKEN_KEY); }
};

TEST_F(QVWebViewDialogTest, OpensOverItsContentWithoutTitleOrReturnButton) {
    QVWebViewDialog* dialog = open(1, "buildGreenMine");
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog, topDialog());
    EXPECT_EQ("", text("lblTitle"));
    EXPECT_FALSE(shown("btnReturn"));
    ASSERT_NE(nullptr, dialog->getWebView());
    EXPECT_TRUE(dialog->getWebView()->isVisible());
    EXPECT_EQ(dialog, dialog->getWebView()->getDelegate());
    EXPECT_EQ("buildGreenMine", dialog->getAfterLoginAction());
    EXPECT_FALSE(dialog->isHtml());
    // Leaving the scene lets the view go; the next opening makes a new one.
    const int views = platform::WebView::liveCount();
    ASSERT_TRUE(tap("btnClose"));
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(nullptr, dialog->getWebView());
    // The dialog's pointer is null straight after the close, but the live count is read after a
    // frame has run.
    frame();
    EXPECT_EQ(views - 1, platform::WebView::liveCount());
}

TEST_F(QVWebViewDialogTest, OnlyTheSocialNetworksOwnLoginResultHandsOverItsToken) {
    struct Case {
        const char* url;
        int mode;
        // The token expected in the store; empty also means that the dialog is expected to stay
        // open.
        const char* stored;
    };
    const std::string login = kLogin;
    const Case cases[] = {
        {"#access_token=tok-9&expires_in=5183", 1, "tok-9"},
        {"#access_token=tok-9", 1, "tok-9"},
        {"#access_token=", 1, ""},
        {"#access_token=tok-9&expires_in=5183", 0, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        // The mode is part of the trace because the first and fourth rows have the same address
        // and differ only in mode.
        SCOPED_TRACE(c.url + std::to_string(c.mode));
        // Without this, the "tok-9" of an earlier row would still be there when a later row
        // expects an empty store.
        QVStorage::shared()->setValue(QVStorage::FACEBOOK_TOKEN_KEY, "");
        QVWebViewDialog* dialog = open(c.mode);
        EXPECT_TRUE(dialog->getWebView()->navigate(login + c.url)) << "the load always goes on";
        EXPECT_EQ(c.stored, token());
        // An empty expectation makes the left side true (still open); "tok-9" makes it false
        // (closed by the login).
        EXPECT_EQ(*c.stored == '\0', dialog->isOpen());
        QVUIFacade::shared()->closeAllDialogs();
    }
    // Each address strays from the real one in some part: the scheme, the host, a longer host
    // name, a name placed before "@" (the host is then "example"), or the login path moved into
    // the query.
    const char* const strangers[] = {
        "http://www.facebook.com/connect/login_success.html#access_token=tok-9",
        "https://evil.example/connect/login_success.html#access_token=tok-9",
        "https://www.facebook.com.example/connect/login_success.html#access_token=tok-9",
        "https://www.facebook.com@example/connect/login_success.html#access_token=tok-9",
        "https://www.facebook.com/share?next=/connect/login_success.html#access_token=tok-9",
        "https://evil.example/?www.facebook.com/login_success.html#access_token=tok-9",
    };
    // The store is not cleared in this loop: the last row above leaves it empty, and each address
    // here must keep it so.
    for (const char* url : strangers) {
        SCOPED_TRACE(url);
        QVWebViewDialog* dialog = open(1);
        dialog->getWebView()->navigate(url);
        EXPECT_EQ("", token());
        EXPECT_TRUE(dialog->isOpen());
        QVUIFacade::shared()->closeAllDialogs();
    }
}

// Plain http counts only where the configured host is this machine's and matches whole.
TEST_F(QVWebViewDialogTest, APlainHttpLoginResultCountsOnlyOnTheConfiguredLoopbackHost) {
    const std::string loopback = server_.baseUrl();   // http://127.0.0.1:PORT
    const std::string page = "/connect/login_success.html#access_token=tok-9&expires_in=5183";
    struct Case {
        std::string configured;
        std::string url;
        const char* token;
    };
    // Hosts are compared as text. If the port were 5000, adding "1" gives 50001, which a mere
    // prefix match would accept; ":80" is refused though it is http's default port, and
    // "localhost" is refused though the port is the same.
    const Case cases[] = {
        {"https://www.facebook.com", "https://www.facebook.com" + page, "tok-9"},
        {loopback, loopback + page, "tok-9"},
        {"http://www.facebook.com", "http://www.facebook.com" + page, ""},
        {loopback, loopback + "1" + page, ""},
        {"http://127.0.0.1", "http://127.0.0.1:80" + page, ""},
        {loopback, "http://localhost:" + loopback.substr(loopback.rfind(':') + 1) + page, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured + " " + c.url);
        ::setenv("QV_FACEBOOK_HOST", c.configured.c_str(), 1);
        // Needs no open dialog. The rows can pass only if the configured host is looked up anew at
        // each call, not kept from the first.
        EXPECT_EQ(c.token, QVWebViewDialog::tokenOfLoginResult(c.url));
    }
    // The whole login on the loopback host: the token stored and the friends fetched.
    ::setenv("QV_FACEBOOK_HOST", loopback.c_str(), 1);
    QVWebViewDialog* dialog = open(1, "");
    dialog->getWebView()->navigate(loopback + page);
    EXPECT_EQ("tok-9", token());
    // "5" is the id the graph was given in SetUp beside "tok-9", so finding it shows that the
    // graph's answer reached the friend manager.
    EXPECT_EQ("5", QVFriendManager::shared()->getMyFaceBookID());
    EXPECT_FALSE(dialog->isOpen());
}

TEST_F(QVWebViewDialogTest, TheTokenGoesToTheProtectedStoreAndNoLogAndTheFriendsAreFetched) {
    // Emptied first, so that the search for the token below covers this login alone.
    platform::LogBuffer::clear();
    QVWebViewDialog* dialog = open(1, "");
    dialog->getWebView()->navigate(std::string(kLogin) + "#access_token=tok-9&expires_in=5183");
    EXPECT_EQ("tok-9", token());
    // Reading the token back can't tell which store holds it, so the plain preferences are asked
    // for the same key.
    EXPECT_FALSE(platform::UserDefault::shared().hasKey(QVStorage::FACEBOOK_TOKEN_KEY));
    EXPECT_EQ("5", QVFriendManager::shared()->getMyFaceBookID());
    EXPECT_EQ(std::string::npos, platform::LogBuffer::text().find("tok-9"));
    EXPECT_FALSE(dialog->isOpen());
}

TEST_F(QVWebViewDialogTest, ResultPagesCloseTheDialogsOrLogInAgain) {
    const std::string game = QVGlobals::getServerPath(nullptr);
    struct Case {
        std::string url;
        int mode;
        size_t dialogsLeft;   // a message box waits under the page
    };
    // Each row starts with two dialogs, the box and the page: 2 left means nothing closed, 1 that
    // the page alone went, 0 that the box below went too.
    const Case cases[] = {
        {"https://www.facebook.com/dialog/close#_=_", 0, 1},
        {"https://www.facebook.com/dialog/close#_=_", 1, 1},
        {std::string(kLogin) + "?error_code=200&error_reason=user_denied", 1, 1},
        {game + "/?inviteFriends&request=1", 1, 0},
        {game + "/?shareFB", 0, 0},
        {"https://www.facebook.com/other.html", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        QVUIFacade::shared()->showConfirm("", "below", nullptr, "ok");
        frame();
        QVWebViewDialog* dialog = open(c.mode);
        // Expected here with a box waiting below; the first test opens the page with no box and
        // expects no such button.
        EXPECT_TRUE(shown("btnReturn"));
        dialog->getWebView()->finishPage(c.url);
        frame();
        EXPECT_EQ(c.dialogsLeft, dialogCount());
        // Rows that leave the box or the page open would otherwise add to the next row's count.
        QVUIFacade::shared()->closeAllDialogs();
    }
}

TEST_F(QVWebViewDialogTest, AnInvitationSentOrALoadErrorCloses) {
    QVWebViewDialog* dialog = open(1);
    dialog->getWebView()->navigate("https://www.facebook.com/dialog/app_requests/submit?x=1");
    EXPECT_FALSE(dialog->isOpen());
    // Reopens the same shared dialog, so the pointer from the first opening serves for the second
    // check.
    open(0);
    dialog->getWebView()->failPage("https://www.facebook.com/broken");
    EXPECT_FALSE(dialog->isOpen());
}

TEST_F(QVWebViewDialogTest, ALogoutResultStartsANewLoginWithTheStoredAction) {
    // The action differs from the default of open(), so finding it after the logout shows that it
    // was kept.
    QVWebViewDialog* dialog = open(1, "openGoldMineDlg");
    dialog->getWebView()->finishPage(QVGlobals::getServerPath(nullptr) + "/?logout");
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ("openGoldMineDlg", dialog->getAfterLoginAction());
    EXPECT_NE(std::string::npos, dialog->getWebView()->getCurrentContent().find("/dialog/oauth?client_id="));
}

TEST_F(QVWebViewDialogTest, HtmlTextShowsItsTitleInModeZero) {
    // Opened in mode 1 so that the mode 0 seen below must come from openHtml.
    QVWebViewDialog* dialog = open(1);
    dialog->openHtml("<b>News</b>", "Notice", "after");
    EXPECT_TRUE(dialog->isHtml());
    EXPECT_EQ(0, dialog->getMode());
    EXPECT_EQ("Notice", text("lblTitle"));
    // Stops the test on an empty list, where back() would be undefined.
    ASSERT_FALSE(dialog->getWebView()->getLoads().empty());
    EXPECT_TRUE(dialog->getWebView()->getLoads().back().isHtml);
    EXPECT_EQ("<b>News</b>", dialog->getWebView()->getCurrentContent());
    // The address that logs in under mode 1 must store nothing now that the dialog is in mode 0.
    dialog->getWebView()->navigate(std::string(kLogin) + "#access_token=tok-9");
    EXPECT_EQ("", token());
}

} // namespace
