/*
 * Sends and loads chat messages on the world and union channels, then shows the world list in
 * table order. A call only queues its request; tickAndAnswer() delivers it and hands the answer to
 * the model, so the lists are read after that. List 1 belongs to the world channel and list 2 to
 * the union channel.
 */
#include <gtest/gtest.h>

#include "View/Dlg/QVChatUIModel.h"
#include "View/Core/QVVoObject.h"
#include "support/fixtures/QVChatModelFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVChatModelTest, SendsAndLoadsBothChannelsAgainstTheServer) {
    testsupport::AnswerRecorder* recorder = recorder_;
    QVChatModel* chat = QVChatModel::shared();
    chat->send("hi all", QV_CHAT_CHANNEL_WORLD, recorder, &testsupport::AnswerRecorder::onAnswer);
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, chat->getList(1).size());
    // The player's own message is labelled "Me", though the request carries the name "Bea".
    EXPECT_EQ("Me", chat->getList(1)[0]->label);
    EXPECT_EQ("hi all", chat->getList(1)[0]->content);

    // The union id has to be set before the send, because it travels as modeValue "42".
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
    // One message, not two: the list was emptied before the history came in, so "hi all" is not
    // doubled.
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
    // Two rows have the indexes 0 and 1, so index 2 is past the end and gives null.
    EXPECT_EQ(nullptr, rows->getVoByIndex(2));
    rows->release();
}

} // namespace
