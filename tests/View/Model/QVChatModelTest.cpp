#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Model/QVChatModel.h"
#include "View/Dlg/QVChatUIModel.h"
#include "Model/QVUnionModel.h"
#include "View/Core/QVVoObject.h"
#include "support/GatewayWorld.h"
#include "support/LanguageFile.h"

using namespace Quarvel;

namespace {

const char* const kLanguage =
    "\"type\",\"bundle\",\"key\",\"en\",\"zh-CN\"\n"
    "\"string\",\"game\",\"chatui_me\",\"Me\",\"\"\n"
    "\"string\",\"game\",\"union_join\",\"joined\",\"\"\n"
    "\"string\",\"game\",\"union_kickout\",\"kicked out\",\"\"\n"
    "\"string\",\"game\",\"union_leave\",\"left\",\"\"\n"
    "\"string\",\"game\",\"oreswar_level_low\",\"L#v1#\",\"\"\n"
    "\"string\",\"game\",\"oreswar_level_high\",\"H#v1#\",\"\"\n"
    "\"string\",\"game\",\"oreswar_name_4\",\"Ore4\",\"\"\n"
    "\"string\",\"game\",\"oreswar_name_6\",\"Ore6\",\"\"\n"
    "\"string\",\"game\",\"oreswar_chat_a1\",\"#v1#|#v2#|#v3#|#v4#|#v5#\",\"\"\n"
    "\"string\",\"game\",\"oreswar_chat_a2\",\"#v1#|#v2#|#v3#|#v4#|#v5#\",\"\"\n"
    "\"string\",\"game\",\"oreswar_chat_a3\",\"#v1#|#v2#|#v3#|#v4#|#v5#\",\"\"\n"
    "\"string\",\"game\",\"oreswar_chat_a4\",\"#v1#|#v2#|#v3#|#v4#|#v5#\",\"\"\n"
    "\"string\",\"game\",\"oreswar_chat_a5\",\"#v1#|#v2#|#v3#|#v4#|#v5#\",\"\"\n"
    "\"string\",\"game\",\"oreswar_chat_a9\",\"#v1#|#v2#|#v3#|#v4#|#v5#\",\"\"\n";

class QVChatModelTest : public testsupport::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        useLanguage(kLanguage);
        signInPlayer7();
        QVGameWorld::shared()->setPlayerName("Bea");
    }
    void TearDown() override {
        QVGateway::purge();
        QVChatModel::purge();
        GatewayTest::TearDown();
    }
    // Parses {"list": [records]} into the world list of a fresh model.
    std::vector<QVVoChatMessage*>& parse(const std::string& records) {
        QVChatModel::purge();
        QVData* answer = QVJson::decode(("{\"list\":" + records + "}").c_str());
        QVChatModel::shared()->parseDataList(answer);
        if (answer) answer->release();
        return QVChatModel::shared()->getList(QV_CHAT_CHANNEL_WORLD);
    }
    int chatRequests() { return serverRequestsOf("chat"); }
};

TEST_F(QVChatModelTest, SendsAndLoadsBothChannelsAgainstTheServer) {
    testsupport::AnswerRecorder* recorder = recorder_;
    QVChatModel* chat = QVChatModel::shared();
    chat->send("hi all", QV_CHAT_CHANNEL_WORLD, recorder, &testsupport::AnswerRecorder::onAnswer);
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, chat->getList(1).size());
    EXPECT_EQ("Me", chat->getList(1)[0]->label);
    EXPECT_EQ("hi all", chat->getList(1)[0]->content);

    QVUnionModel::shared()->setUnionId(42);
    chat->send("union only", QV_CHAT_CHANNEL_UNION, recorder, &testsupport::AnswerRecorder::onAnswer);
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, chat->getList(2).size());
    EXPECT_EQ(1u, chat->getList(1).size());

    QVData* requests = serverRequests();
    QVData* fields = requests->getItem(1)->getItem("fields");
    EXPECT_STREQ("u", fields->getString("mode"));
    EXPECT_STREQ("42", fields->getString("modeValue"));
    EXPECT_STREQ("Bea", fields->getString("name"));
    EXPECT_TRUE(requests->getItem(1)->getBoolean("signature_ok"));
    requests->release();

    // A history load empties the list first; a normal load appends what is new.
    chat->load(true, QV_CHAT_CHANNEL_WORLD, recorder, &testsupport::AnswerRecorder::onAnswer);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(1u, chat->getList(1).size());
    ASSERT_NE(nullptr, recorder->last());
    EXPECT_EQ(1, recorder->last()->getInteger("nChannel"));
    chat->send("again", QV_CHAT_CHANNEL_WORLD, recorder, &testsupport::AnswerRecorder::onAnswer);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(2u, chat->getList(1).size());

    // The table shows the newest first.
    QVChatUIModel* rows = new QVChatUIModel();
    rows->initDataList(chat->getList(1));
    ASSERT_EQ(2, rows->getCount());
    EXPECT_TRUE(rows->onTableViewItemClick(rows->getVoByIndex(0), 0));
    EXPECT_EQ("again", rows->getSelected()->content);
    EXPECT_EQ(nullptr, rows->getVoByIndex(2));
    rows->release();
}

} // namespace

