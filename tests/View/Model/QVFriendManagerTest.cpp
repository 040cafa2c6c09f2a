/*
 * Checks the friend list, the login and the logout of the social network against a loopback
 * server. getFaceBookDatas() asks for the profile with the stored token, fills the friend map from
 * the answer and then carries out the action named by its argument. logoutFB() goes one of two
 * ways, depending on whether a token is stored. The tests also follow the token itself, which may
 * travel in a header but must not appear in the query or in the plain settings file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "Model/QVAccountModel.h"
#include "Model/QVFriendManager.h"
#include "Platform/Files/ProtectedStore.h"
#include "Platform/Files/UserDefault.h"
#include "Platform/Web/WebView.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"
#include "support/GatewayWorld.h"
#include "support/GatewayScreens.h"

using namespace Quarvel;

namespace {

using testsupport::messageBoxShown;
using testsupport::openAMessageBox;

// The friends differ on purpose: Ann is installed and has a picture, Cid has neither field, and
// Dan is installed without a picture. The missing fields show which defaults the friend map fills
// in.
const char* const kMe =
    R"({"id":"5","name":"Bea","email":"bea@example.com","picture":{"data":{"url":"http://127.0.0.1/pictures/bea.png"}},)"
    R"("friends":{"data":[{"id":"11","name":"Ann","installed":true,"picture":{"data":{"url":"u11"}}},)"
    R"({"id":"13","name":"Cid"},{"id":"12","name":"Dan","installed":true}]}})";

// The player logged in to the social network with the token "tok-1"; the graph is the
// loopback server's.
class QVFriendManagerTest : public testsupport::GatewayTest {
protected:
    void SetUp() override {
        // The base comes first, as the lines below need its running server and the storage.
        GatewayTest::SetUp();
        ::setenv("QV_GRAPH_HOST", server_.baseUrl().c_str(), 1);
        // Stored before the friend manager is used, and equal to the token the server is told to
        // accept.
        QVStorage::shared()->setValue("facebook_token", "tok-1");
        ASSERT_TRUE(server_.social("/_graph", std::string(R"({"token":"tok-1","me":)") + kMe + "}"));
        friends_ = QVFriendManager::shared();
    }
    void TearDown() override {
        // Drops the shared objects used here before the base is taken down, so that the next test
        // does not meet their friends or open pages.
        QVFriendManager::purge();
        QVGoldMineDlg::purge();
        QVWebViewDialog::purge();
        GatewayTest::TearDown();
    }
    static std::string token() { return QVStorage::shared()->getValue("facebook_token"); }
    std::string fileText(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    QVFriendManager* friends_ = nullptr;
};

// One profile answer is checked from the friend map to the request that fetched it, and after that
// the actions that may follow an answer.
TEST_F(QVFriendManagerTest, ProfileQueryFillsTheFriends) {
    EXPECT_TRUE(friends_->isLoginFB());
    // The box is there to be closed by the action "closeAllDlg"; its absence is checked further
    // down.
    openAMessageBox();
    ASSERT_TRUE(messageBoxShown());
    friends_->getFaceBookDatas("closeAllDlg");
    // Only installed friends are listed. Cid (13) is left out for want of the field, and the
    // player's own id 5 is not in the list although it is marked as installed.
    EXPECT_EQ("11,12", friends_->getAllFacebookIDs());
    EXPECT_EQ("5", friends_->getMyFaceBookID());
    EXPECT_EQ("bea@example.com", friends_->getMyFaceBookEmail());
    EXPECT_EQ("5", QVStorage::shared()->getValue("facebook_id"));
    // Three friends and the player, who is kept in the same map under "5".
    ASSERT_EQ(4u, friends_->getFriendCount());
    EXPECT_FALSE(friends_->getFriend("13")->getBoolean("installed"));
    // Dan came without a picture, so his url is an empty text and not null.
    EXPECT_STREQ("", friends_->getFriend("12")->getString("url"));
    EXPECT_STREQ("u11", friends_->getFriend("11")->getString("url"));
    EXPECT_TRUE(friends_->getFriend("5")->getBoolean("installed"));
    EXPECT_FALSE(messageBoxShown());

    // The token travelled in the header only, and never reached the plain settings.
    QVData* requests = serverRequests();
    ASSERT_EQ(1, requests->count());
    EXPECT_STREQ("/me", requests->getItem(0)->getString("path"));
    EXPECT_STREQ("Bearer tok-1", requests->getItem(0)->getString("authorization"));
    EXPECT_EQ(std::string::npos, std::string(requests->getItem(0)->getString("query")).find("tok-1"));
    requests->release();
    // Writes the settings to disk first, otherwise the search for the token would read an outdated
    // file.
    platform::UserDefault::shared().flush();
    EXPECT_EQ(std::string::npos, fileText(platform::UserDefault::shared().filePath()).find("tok-1"));
    EXPECT_FALSE(platform::UserDefault::shared().hasKey("facebook_token"));

    // The actions that follow a good answer.
    friends_->getFaceBookDatas("openGoldMineDlg");
    EXPECT_NE(nullptr, QVGoldMineDlg::shared()->getParent());
    EXPECT_EQ(0, QVGoldMineDlg::shared()->getPage()) << "-1 gives no page: the one stored stays";
    // The gold mine dialog must be gone before the next action, or the null parent expected there
    // would prove nothing.
    QVUIFacade::shared()->closeAllDialogs(false);
    // "buildGreenMine" builds the gold mine (QVGoldMineManagerTest); "buildGreenPicks" nothing.
    friends_->getFaceBookDatas("buildGreenPicks");
    EXPECT_EQ(nullptr, QVGoldMineDlg::shared()->getParent());
    openAMessageBox();
    friends_->getFaceBookDatas("");
    EXPECT_TRUE(messageBoxShown());   // no action closes nothing

    // None installed: an empty text.
    QVData* record = QVJson::decode(R"({"id":"5","friends":{"data":[{"id":"13","installed":false}]}})");
    // Hands a record straight to the map, without a request. Here installed is present but false,
    // which counts the same as Cid's missing field above.
    friends_->initFriendsMap(record, "");
    record->release();
    EXPECT_EQ("", friends_->getAllFacebookIDs());
}

TEST_F(QVFriendManagerTest, LogoutWithoutTokenOpensTheLogin) {
    QVStorage::shared()->setValue("facebook_token", "");
    // With no token there is nothing to log out of, so the login page opens and keeps "after" as
    // the action to run once the login is done.
    friends_->logoutFB("after");
    QVWebViewDialog* page = QVWebViewDialog::shared();
    ASSERT_TRUE(page->isOpen());
    ASSERT_NE(nullptr, page->getWebView());
    EXPECT_NE(std::string::npos, page->getWebView()->getCurrentContent().find("/dialog/oauth?client_id="));
    EXPECT_EQ("after", page->getAfterLoginAction());

    QVStorage::shared()->setValue("facebook_token", "tok-1");
    // Loads the profile first, so that the logout has an id and a friend map to clear.
    friends_->getFaceBookDatas("");
    friends_->logoutFB("");
    EXPECT_EQ("", token());
    EXPECT_EQ("", friends_->getMyFaceBookID());
    EXPECT_EQ(nullptr, friends_->getFaceBookFriendDatas());
    // The logout leads to the network's own logout page, in the same web view that showed the
    // login before.
    EXPECT_NE(std::string::npos, page->getWebView()->getCurrentContent().find("/logout.php?next="));
}

} // namespace
