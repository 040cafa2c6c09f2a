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
#include "support/GatewayWorld.h"

using namespace Quarvel;

namespace {

const char* const kMe =
    R"({"id":"5","name":"Bea","email":"bea@example.com","picture":{"data":{"url":"http://127.0.0.1/pictures/bea.png"}},)"
    R"("friends":{"data":[{"id":"11","name":"Ann","installed":true,"picture":{"data":{"url":"u11"}}},)"
    R"({"id":"13","name":"Cid"},{"id":"12","name":"Dan","installed":true}]}})";

// The player logged in to the social network with the token "tok-1"; the graph is the
// loopback server's.
class QVFriendManagerTest : public testsupport::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        ::setenv("QV_GRAPH_HOST", server_.baseUrl().c_str(), 1);
        QVStorage::shared()->setValue("facebook_token", "tok-1");
        ASSERT_TRUE(server_.social("/_graph", std::string(R"({"token":"tok-1","me":)") + kMe + "}"));
        friends_ = QVFriendManager::shared();
    }
    void TearDown() override {
        QVFriendManager::purge();
        GatewayTest::TearDown();
    }
    static std::string token() { return QVStorage::shared()->getValue("facebook_token"); }
    std::string fileText(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    QVFriendManager* friends_ = nullptr;
};

TEST_F(QVFriendManagerTest, TheAccountModelHearsTheActionOnceTheFriendsAreRead) {
    friends_->getFaceBookDatas("buildGreenPicks");
    EXPECT_EQ("buildGreenPicks", QVAccountModel::shared()->facebookAction);
    EXPECT_EQ(4u, friends_->getFriendCount());

    // A record of the player without an id has no friends to read, and still goes on.
    QVData* record = QVJson::decode(R"({"friends":{"data":[{"id":"13"}]}})");
    friends_->initFriendsMap(record, "openGoldMineDlg");
    record->release();
    EXPECT_EQ("openGoldMineDlg", QVAccountModel::shared()->facebookAction);

    // A query the server refuses reads nothing: the account model hears nothing of it.
    ASSERT_TRUE(server_.social("/_graph", R"({"error":true})"));
    friends_->getFaceBookDatas("closeAllDlg");
    EXPECT_EQ("openGoldMineDlg", QVAccountModel::shared()->facebookAction);
}

TEST_F(QVFriendManagerTest, FailedQueriesForgetTheToken) {
    struct Case {
        const char* label;
        const char* graph;   // the server's script, or null for a host that does not answer
    } cases[] = {
        {"an error answer", R"({"error":true})"},
        {"another token", R"({"token":"tok-2","me":{"id":"5"}})"},
        {"a time-out", R"({"token":"tok-1","me":{"id":"5"},"delay":2})"},
        {"no server", nullptr},
    };
    for (const Case& c : cases) {
        QVStorage::shared()->setValue("facebook_token", "tok-1");
        QVFriendManager::purge();
        friends_ = QVFriendManager::shared();
        friends_->setGraphTimeoutMs(500);
        if (c.graph) {
            ASSERT_TRUE(server_.social("/_graph", c.graph));
        } else {
            ::setenv("QV_GRAPH_HOST", "http://127.0.0.1:9", 1);
        }
        friends_->getFaceBookDatas("");
        EXPECT_EQ("", token()) << c.label;
        EXPECT_FALSE(friends_->isLoginFB()) << c.label;
        EXPECT_EQ(0u, friends_->getFriendCount()) << c.label;
    }
    // A plain-HTTP graph host that is not a loopback one is never asked.
    ::setenv("QV_GRAPH_HOST", "http://graph.example.com", 1);
    QVStorage::shared()->setValue("facebook_token", "tok-1");
    friends_->getFaceBookDatas("");
    EXPECT_EQ("", token());
}

} // namespace
