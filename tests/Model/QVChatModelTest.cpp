/*
 * Checks the chat model in both directions. Received records are parsed into messages with a
 * channel, kind, label and content, and outgoing texts go through the gateway to a test server.
 * One send may be under way at a time, so the sending tests let the gateway answer, or clear it,
 * before the next text is accepted. A text with a complete replay link leaves the chat path and
 * starts the replay.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVChatModelFixture.h"

using namespace Quarvel;

namespace {

// Test texts write the shared replay's separator (the Greek small delta) as "~".
std::string withDelta(std::string text) {
    // The delta takes two bytes in UTF-8, so the search goes on two bytes further, behind the text
    // just put in.
    for (size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at + 2)) {
        text.replace(at, 1, "\xCE\xB4");
    }
    return text;
}

TEST_F(QVChatModelTest, RecordsBecomeMessagesByKind) {
    struct Case {
        const char* record;
        int channel;
        int kind;
        const char* label;
        const char* content;
    } cases[] = {
        {R"({"m":"w","c":"hello","n":"Ann","id":9,"b":10,"f":3})", 1, 7, "Ann", "hello"},
        {R"({"m":"w","c":"mine","n":"Bea","id":7})", 1, 7, "Me", "mine"},
        {R"({"m":"l","c":"notice","n":"Sys"})", 1, 7, "", "notice"},
        {R"({"m":"uj","c":"Cid","id":9})", 2, 2, "Cid", "joined"},
        {R"({"m":"uj","c":"Bea","id":7})", 2, 2, "Me", "joined"},
        {R"({"m":"uk","c":"Dan","id":9})", 2, 3, "Dan", "kicked out"},
        {R"({"m":"ul","c":"Eve","id":9})", 2, 4, "Eve", "left"},
        {R"({"m":"ur","c":"12:34:Ann:need:units","lt":5})", 2, 5, "Ann", "need:units"},
        {R"({"m":"ur","c":"12:7:Bea:help"})", 2, 5, "Me", "help"},
        {R"({"m":"ug","c":"x","n":"Gil"})", 1, 7, "", ""},
        {R"({"m":"zz","c":"odd","n":"Hal"})", 2, 7, "Hal:", "odd"},
        {R"({"m":"u","c":"[1~Ann~2~Wolves~1~3~5~8~9]well played","n":"Ivy","id":9})", 2, 7, "Ivy", "well played"},
        {R"({"m":"u","c":"[1~Ann~2~Wolves~1~3~5~8]eight pieces","n":"Ivy","id":9})", 2, 7, "Ivy",
         "[1~Ann~2~Wolves~1~3~5~8]eight pieces"},
    };
    // The player's id is 7, which turns a label into "Me"; in a request the id is the second
    // piece, as in "12:7:Bea:help". The fourth piece keeps its own colons, so "need:units" stays
    // whole. A replay prefix counts only with nine pieces: the row with eight leaves the bracket
    // in the content as ordinary text.
    for (const Case& c : cases) {
        std::vector<QVVoChatMessage*>& list = parse(withDelta(std::string("[") + c.record + "]"));
        ASSERT_EQ(1u, list.size()) << c.record;
        EXPECT_EQ(c.channel, list[0]->channel) << c.record;
        EXPECT_EQ(c.kind, list[0]->kind) << c.record;
        EXPECT_EQ(c.label, list[0]->label) << c.record;
        EXPECT_EQ(withDelta(c.content), list[0]->content) << c.record;
    }

    // 32700 seconds are 9 × 3600 + 5 × 60, shown as "9:05" with no zero before the hour. The
    // second record stops after three pieces, so the third one becomes list entry 1.
    std::vector<QVVoChatMessage*>& list = parse(R"([{"m":"ur","c":"12:34:Ann:need:units","lt":5,"t":32700},)"
                                                R"({"m":"ur","c":"12:34:short"},{"m":"w","c":"a","id":9,"f":3,"v":2}])");
    ASSERT_EQ(2u, list.size());   // a request of three pieces is dropped
    EXPECT_EQ(12, list[0]->baseId);
    EXPECT_EQ(34, list[0]->userId);
    EXPECT_EQ(5, list[0]->lt);
    EXPECT_EQ("9:05", list[0]->timeText);
    EXPECT_EQ(3, list[1]->f);
    EXPECT_EQ(2, list[1]->v);

    // Of the nine pieces the second is the other player's name, the fourth the union, the sixth
    // the stars, the eighth the replay's id and the ninth replayLt.
    QVVoChatMessage* replay = parse(withDelta(R"([{"m":"u","c":"[1~Ann~2~Wolves~1~3~5~77~9]gg","f":4}])"))[0];
    EXPECT_EQ("Ann", replay->getOtherNameVideo());
    EXPECT_EQ("Wolves", replay->getUnionNameVideo());
    EXPECT_EQ(3, replay->getStarVideo());
    EXPECT_EQ(77, replay->replayId);
    EXPECT_EQ(9, replay->replayLt);
    EXPECT_EQ(0, replay->f);   // union messages take no "f"
}

TEST_F(QVChatModelTest, TimesCitiesAndUnionEvents) {
    EXPECT_EQ("9:05", QVChatModel::getTime(9 * 3600 + 5 * 60));
    EXPECT_EQ("14:30", QVChatModel::getTime(14 * 3600 + 30 * 60));
    // Number 30 is the last one written behind "L". From 31 on, 30 is taken off and "H" put before
    // it, so 31 is H1 and 32 is H2.
    EXPECT_EQ("L30", QVChatModel::getCityName(30));
    EXPECT_EQ("H1", QVChatModel::getCityName(31));

    // The event's name decides which argument becomes a city and which an ore: "a1" turns its
    // second into H1 and its third into Ore4, "a2" its fourth and fifth. "a3" also keeps the bare
    // city number and a sixth argument, 0 if absent; "a4" keeps its first. An unknown name such as
    // "a9" leaves all as they are, and a string keeps its JSON quotes.
    struct Case {
        const char* event;
        const char* content;
        int value1;
        int value2;
    } cases[] = {
        {R"(["a1",1,31,4,5,6])", "1|H1|Ore4|5|6", 0, 0},
        {R"(["a2",1,2,3,30,6])", "1|2|3|L30|Ore6", 0, 0},
        {R"(["a3",1,2,3,30,6,99])", "1|2|3|L30|Ore6", 30, 99},
        {R"(["a3",1,2,3,30,6])", "1|2|3|L30|Ore6", 30, 0},
        {R"(["a4",32,2,3,4,5])", "H2|2|3|4|5", 32, 0},
        {R"(["a5",12,"x",3,4,5])", "L12|\"x\"|3|4|5", 0, 0},
        {R"(["a9",1,2,3,4,5])", "1|2|3|4|5", 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<QVVoChatMessage*>& list = parse(std::string("[{\"m\":\"ud\",\"c\":") + c.event + "}]");
        ASSERT_EQ(1u, list.size()) << c.event;
        EXPECT_EQ(6, list[0]->kind);
        EXPECT_EQ(c.content, list[0]->content) << c.event;
        EXPECT_EQ(c.value1, list[0]->eventValue1) << c.event;
        EXPECT_EQ(c.value2, list[0]->eventValue2) << c.event;
    }
}

TEST_F(QVChatModelTest, ReplayLinkPlaysTheReplayAndSendsNothing) {
    QVChatModel* chat = QVChatModel::shared();
    // The result is 1 as for an accepted text, although no chat request is made: the one request
    // that leaves goes to battle_log. The middle piece of the link is the replay's id.
    EXPECT_EQ(1, chat->send("look [replay@77@1]", QV_CHAT_CHANNEL_WORLD, nullptr, QVChatModel::Callback()));
    EXPECT_EQ(77, QVReplayManager::shared()->getReplayId());
    EXPECT_EQ(GAME_MODE_REPLAY, QVModeManager::shared()->getLoadingMode()) << "the replay is fetched";
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(1, serverRequestsOf("battle_log"));
    EXPECT_EQ(0, chatRequests());

    // Without its third piece the link is plain chat text.
    QVReplayManager::shared()->setReplayId(0);
    chat->send("look [replay@78]", QV_CHAT_CHANNEL_WORLD, nullptr, QVChatModel::Callback());
    // The id was set to 0 before this send, so the 77 of the first link cannot hide a wrongly
    // recognised one.
    EXPECT_EQ(0, QVReplayManager::shared()->getReplayId());
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(1, chatRequests());
    ASSERT_EQ(1u, chat->getList(1).size());
    EXPECT_EQ("look [replay@78]", chat->getList(1)[0]->content);
}

} // namespace

TEST_F(QVChatModelTest, ASecondSendWaitsUntilTheGatewayLetsTheFirstGo) {
    testsupport::AnswerRecorder* recorder = recorder_;
    QVChatModel* chat = QVChatModel::shared();
    EXPECT_EQ(1, chat->send("one", QV_CHAT_CHANNEL_WORLD, recorder, &testsupport::AnswerRecorder::onAnswer));
    EXPECT_TRUE(chat->isSendInFlight());
    int refused = 0;
    // 0 means refused. The text is not kept for later and its callback is never called, so a
    // caller has to go by the return value.
    EXPECT_EQ(0, chat->send("two", QV_CHAT_CHANNEL_WORLD, nullptr, [&refused](QVData*) { ++refused; }));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(1, chatRequests()) << "the refused text never left";
    EXPECT_EQ(1u, recorder->answers.size()) << "the first send's caller hears its answer";
    EXPECT_EQ(0, refused);
    EXPECT_FALSE(chat->isSendInFlight());

    // A send the gateway drops without an answer no longer holds the next one back.
    EXPECT_EQ(1, chat->send("three", QV_CHAT_CHANNEL_WORLD, recorder, &testsupport::AnswerRecorder::onAnswer));
    // "three" is dropped before any tick has sent it. The flight state has to follow the gateway
    // here, because no answer will come to end it. In the end two requests have left, and the list
    // holds "one" and "four".
    QVGateway::shared()->clear();
    EXPECT_FALSE(chat->isSendInFlight());
    EXPECT_EQ(1, chat->send("four", QV_CHAT_CHANNEL_WORLD, recorder, &testsupport::AnswerRecorder::onAnswer));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(2, chatRequests());
    ASSERT_EQ(2u, chat->getList(QV_CHAT_CHANNEL_WORLD).size());
    EXPECT_EQ("four", chat->getList(QV_CHAT_CHANNEL_WORLD)[1]->content);
}
