/*
 * Checks how the gold mine model turns the friend list and server answers into rows, id lists,
 * limits and tips. Tests load a friend graph, build the main list from it, then feed answers
 * straight into the callbacks or let the harness's gift book reply to real requests. Send and
 * receive answers fill their own lists and are merged into the main list, so the friends must be
 * loaded before an answer arrives. The id lists taken from those rows are what the next send or
 * collection request carries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Model/QVFriendManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDataModel.h"
#include "View/UI/v2/dlg/goldMine/QVVoGoldMine.h"
#include "support/GoldMineWorld.h"

using namespace Quarvel;

namespace {

// Each test gets a new model, but friends, tips and dialogs live in shared objects, so tests that
// loop over cases reset those themselves.
class QVGoldMineDataModelTest : public testsupport::GoldMineHarness {
protected:
    void SetUp() override {
        GoldMineHarness::SetUp();
        model_ = new QVGoldMineDataModel();
    }
    void TearDown() override {
        // The model is reference counted: new in SetUp gives the one reference that is dropped
        // here, before the harness goes down.
        model_->release();
        GoldMineHarness::TearDown();
    }
    // The rows of a list as "id name time money collected" lines.
    static std::vector<std::string> lines(const std::map<int, QVVoGoldMine*>& list) {
        std::vector<std::string> out;
        // The map is walked in key order, so the expected lines depend on the rows' keys and not
        // on the order in which an answer was read.
        for (const auto& entry : list) out.push_back(line(entry.second));
        return out;
    }
    std::vector<std::string> mainLines() {
        std::vector<std::string> out;
        for (int i = 0; i < model_->getCount(); ++i) out.push_back(line(model_->getMainRow(i)));
        return out;
    }
    static std::string line(const QVVoGoldMine* row) {
        // Example: friend 12 "Dan" with time 60, money 20 and the receive flag set reads "12 Dan
        // 60 20 collected"; without the flag the last word is missing.
        return row->getFaceBookId() + " " + row->name + " " + std::to_string(row->getTime()) + " " +
               std::to_string(row->getSendMoney()) + (row->getReceiveFalg() ? " collected" : "");
    }
    void sendAnswer(const std::string& json, int type = 1) {
        // The record is held here through the callback and released afterwards. It may be null, in
        // which case the callback still runs with null.
        QVData* record = answer(json);
        model_->sendCallback(record, type);
        if (record) record->release();
    }
    void receiveAnswer(const std::string& json, int type = 4) {
        // Type 4 is the one the model uses when it loads the receive list; collection tests pass
        // their own type instead.
        QVData* record = answer(json);
        model_->receiveCallback(record, type);
        if (record) record->release();
    }
    // Five uncollected gifts of five playing friends (21..25).
    static std::string fiveGivers() {
        std::string graph = R"({"id":"5","friends":{"data":[)";
        for (int i = 21; i <= 25; ++i) {
            graph += std::string(i > 21 ? "," : "") + R"({"id":")" + std::to_string(i) + R"(","installed":true})";
        }
        return graph + "]}}";
    }

    QVGoldMineDataModel* model_ = nullptr;
};

TEST_F(QVGoldMineDataModelTest, TheMainListHoldsThePlayingFriendsAndTheInvitationTheOthers) {
    friends();
    model_->initFBDataList();
    // Friends 11 and 12 play already and form the main list; 13 and 14 do not and are left for the
    // invitation.
    EXPECT_EQ((std::vector<std::string>{"11 Ann 0 0", "12 Dan 0 0"}), mainLines()) << "not the player himself";
    EXPECT_EQ("u11", model_->getMainRow(0)->icon);
    // A main row's id is its position in the list, so the second row has 1.
    EXPECT_EQ(1, model_->getMainRow(1)->id);

    QVGoldMineInviteModel* invite = new QVGoldMineInviteModel();
    ASSERT_EQ(2, invite->getCount());
    auto* cid = static_cast<QVVoGoldMine*>(invite->getVoByIndex(0));
    EXPECT_EQ("13", cid->getFaceBookId());
    EXPECT_FALSE(cid->getSelectFlag());
    EXPECT_EQ("", invite->getAllSelectIDs());
    EXPECT_FALSE(invite->isSelectAll());
    // A click flips the row's selection, so from here one of two rows is selected and isSelectAll
    // is not yet true.
    invite->onTableViewItemClick(cid, 0);
    EXPECT_EQ("13", invite->getAllSelectIDs());
    // With a partial selection this selects the rest; with everything selected, as in the second
    // call below, it clears the lot.
    invite->allSelectDeal();
    EXPECT_EQ("13,14", invite->getAllSelectIDs()) << "no comma at the end";
    EXPECT_TRUE(invite->isSelectAll());
    invite->allSelectDeal();
    EXPECT_EQ("", invite->getAllSelectIDs());
    invite->release();

    // Nobody to invite: everyone is selected.
    friends(R"({"id":"5","friends":{"data":[{"id":"11","installed":true}]}})");
    // The invitation reads the friends when it is constructed, so a new one is needed after the
    // graph changes.
    invite = new QVGoldMineInviteModel();
    EXPECT_TRUE(invite->isSelectAll());
    invite->release();
}

TEST_F(QVGoldMineDataModelTest, AnswersBuildTheSendAndReceiveLists) {
    struct Case {
        const char* label;
        const char* answer;
        int type;
        // In a send answer, "fb_ids" decides which friends get a row and "send" only adds the
        // time: 11 gets 100, 12 stays at 0, 13 does not play and 99 is unknown. In a receive
        // answer, money and the collected flag reach the main list but the time does not, so Ann
        // reads "50 10" in one and "0 10" in the other.
        std::vector<std::string> list;   // the list the answer builds
        std::vector<std::string> main;   // the main list after the merge
    } cases[] = {
        {"a friend absent from \"send\" has time 0; unknown or not playing, no row",
         R"({"code":0,"send":[{"fbid":"11","time":100},{"fbid":"99","time":7}],"fb_ids":"11,12,13,99"})", 1,
         {"11 Ann 100 0", "12 Dan 0 0"}, {"11 Ann 100 0", "12 Dan 0 0"}},
        {"a send list without \"send\"", R"({"code":0,"fb_ids":"12"})", 2, {"12 Dan 0 0"},
         {"11 Ann 0 0", "12 Dan 0 0"}},
        {"no \"code\": nothing", R"({"fb_ids":"12"})", 1, {}, {"11 Ann 0 0", "12 Dan 0 0"}},
        {"\"cou\" 1 waits, 2 is collected; the player's own and unknown ids get no row",
         R"({"code":0,"total_count":5,"count":3,"receive":[{"fbid":"11","cou":1,"time":50,"money":10},)"
         R"({"fbid":"12","cou":2,"time":60,"money":20},{"fbid":"5","cou":1,"money":30},{"fbid":"99","cou":1}]})",
         4, {"11 Ann 50 10", "12 Dan 60 20 collected"}, {"11 Ann 0 10", "12 Dan 0 20 collected"}},
        {"a receive list with \"code\" 1", R"({"code":1,"receive":[{"fbid":"11","cou":1,"money":10}]})", 4, {},
         {"11 Ann 0 0", "12 Dan 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        friends();
        model_->clearAll();
        // The main list must exist before the answer comes, because the answer is merged into its
        // rows. Clearing first removes what the previous case left.
        model_->initFBDataList();
        if (c.type <= 2) {
            sendAnswer(c.answer, c.type);
            EXPECT_EQ(c.list, lines(model_->getSendList()));
        } else {
            receiveAnswer(c.answer, c.type);
            EXPECT_EQ(c.list, lines(model_->getReceiveList()));
        }
        EXPECT_EQ(c.main, mainLines());
    }
    // The limits come from the fourth case. They outlast both clearAll and the refused answer of
    // the fifth, so the order of the cases matters here.
    EXPECT_EQ(5, model_->getMaxLimit()) << "from the good answer";
    EXPECT_EQ(3, model_->getLimit());
    // Two send answers of type 1 and one of type 2 were handled, and only the latter is a finished
    // send worth a message.
    EXPECT_EQ(std::vector<std::string>{"lbl_sendFinish"}, tips()) << "type 2 only";

    // Without social-network friends the lists stay empty, whatever the answer holds.
    QVFriendManager::shared()->clear();
    sendAnswer(R"({"code":0,"send":[{"fbid":"11","time":100}],"fb_ids":"11,12"})");
    receiveAnswer(R"({"code":0,"total_count":5,"receive":[{"fbid":"11","cou":1,"money":10}]})");
    EXPECT_TRUE(model_->getSendList().empty());
    EXPECT_TRUE(model_->getReceiveList().empty());
    EXPECT_EQ(5, model_->getMaxLimit()) << "not read without friends";
}

TEST_F(QVGoldMineDataModelTest, IdListsAreBoundedAndHaveNoTrailingComma) {
    friends(fiveGivers());
    std::string gifts;
    for (int i = 21; i <= 25; ++i) {
        gifts += std::string(i > 21 ? "," : "") + R"({"fbid":")" + std::to_string(i) + R"(","cou":1,"money":5})";
    }
    receiveAnswer(R"({"code":0,"total_count":2,"count":2,"receive":[)" + gifts + "]}");
    // The total_count of 2 does not shorten the list itself: all five gifts get rows, and the
    // limit applies only when ids are collected.
    ASSERT_EQ(5u, model_->getReceiveList().size());
    EXPECT_EQ("21,22", model_->getReceiveIDs()) << "at most the maximum limit, not one more";
    // A maximum of 0 has to give an empty string, even though five uncollected gifts are listed.
    receiveAnswer(R"({"code":0,"total_count":0,"receive":[)" + gifts + "]}");
    EXPECT_EQ("", model_->getReceiveIDs());

    sendAnswer(R"({"code":0,"send":[{"fbid":"21","time":9},{"fbid":"23","time":9}],"fb_ids":"21,22,23,24"})");
    // Friends with a time have been gifted already, so 21 and 23 drop out and 22 and 24 remain.
    EXPECT_EQ("22,24", model_->getSendIDs());
    sendAnswer(R"({"code":0,"send":[{"fbid":"21","time":9}],"fb_ids":"21"})");
    EXPECT_EQ("", model_->getSendIDs()) << "everyone gifted today";

    // Sixty friends to invite, all selected: the first fifty.
    std::string graph = R"({"id":"5","friends":{"data":[)";
    // The entries have no "installed" property, so these friends count as not playing and land in
    // the invitation.
    for (int i = 100; i < 160; ++i) graph += std::string(i > 100 ? "," : "") + R"({"id":")" + std::to_string(i) + "\"}";
    friends(graph + "]}}");
    QVGoldMineInviteModel* invite = new QVGoldMineInviteModel();
    invite->allSelectDeal();
    const std::string ids = invite->getAllSelectIDs();
    invite->release();
    std::string expected;
    // Ids 100 to 149 make fifty, and the comma is left out after 149.
    for (int i = 100; i < 150; ++i) expected += std::to_string(i) + (i < 149 ? "," : "");
    EXPECT_EQ(expected, ids);
}

TEST_F(QVGoldMineDataModelTest, RequestsCarryThePlayerAndSkipEmptySendsAndCollections) {
    friends();
    // Loading sends two requests, type 1 for the send list and type 4 for the receive list. With
    // the one send to friend 12 that makes three; the two calls with empty ids add none.
    model_->initDataList();
    model_->sendRequest("", QVGoldMineDataModel::TYPE_SEND);
    model_->receiveRequest("", QVGoldMineDataModel::TYPE_COLLECT);
    model_->sendRequest("12", QVGoldMineDataModel::TYPE_SEND);
    // Time has to pass for the requests to go out and their answers to reach the model, since the
    // checks at the end need the answer to the send.
    seconds(4);
    QVData* requests = fbRequests();
    ASSERT_EQ(3, requests->count()) << "a send and a collection for nobody are not sent";
    QVData* load = requests->getItem(0);
    EXPECT_EQ(1, load->getInteger("type"));
    EXPECT_EQ(8, load->getInteger("baseid"));
    EXPECT_EQ(7, load->getInteger("userid"));
    EXPECT_STREQ("p-7", load->getString("puid"));
    EXPECT_STREQ("5", load->getString("fbid"));
    EXPECT_STREQ("bea@example.com", load->getString("fbemail"));
    EXPECT_STREQ("", load->getString("fbcredits"));
    // The playing friends only, the same ids that make up the main list.
    EXPECT_STREQ("11,12", load->getString("myallfbids"));
    EXPECT_EQ(4, requests->getItem(1)->getInteger("type"));
    EXPECT_FALSE(requests->getItem(1)->hasProperty("myallfbids")) << "the receive half has none";
    EXPECT_EQ(2, requests->getItem(2)->getInteger("type"));
    // In a send, fbcredits carries the receivers; in the load request above it is empty.
    EXPECT_STREQ("12", requests->getItem(2)->getString("fbcredits"));
    // Items fetched with getItem belong to this record, so it is released only after the last of
    // them was read.
    requests->release();
    // The gift book answered: Dan was gifted now, Ann may be.
    EXPECT_EQ("11", model_->getSendIDs());
    EXPECT_EQ(std::vector<std::string>{"lbl_sendFinish"}, tips());
}

TEST_F(QVGoldMineDataModelTest, ACollectionAnswerClosesAndSharesOnlyWithCodeZero) {
    struct Case {
        const char* label;
        const char* answer;
        bool shared;
        std::vector<std::string> tips;
        int limit;
    } cases[] = {
        {"credits collected", R"({"code":0,"creditsCount":30,"remain_count":4})", true, {"lbl_getMoney 30"}, 4},
        {"no \"creditsCount\": no message, still the limit and the share", R"({"code":0,"remain_count":2})", true,
         {}, 2},
        {"no \"code\": a failure", R"({"creditsCount":30,"remain_count":1})", false, {}, 0},
        {"\"code\" 3", R"({"code":3,"creditsCount":30,"remain_count":1})", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        friends();
        // Page, tips and an open message box are prepared for each case, so a share page or a
        // closed box can only come from this case's answer.
        QVWebViewDialog::purge();
        testsupport::openAMessageBox();
        QVUIFacade::shared()->clearScrollTip();
        // Starting from 0 shows whether remain_count was taken: refused answers must leave 0
        // although they carry a remain_count of 1.
        model_->setLimit(0);
        receiveAnswer(c.answer, QVGoldMineDataModel::TYPE_COLLECT);
        // The web page is the witness for sharing: an accepted collection opens the share dialog
        // address, a refused one opens none.
        EXPECT_EQ(c.shared, webPage().find("/dialog/share?") != std::string::npos);
        EXPECT_EQ(c.shared, !testsupport::messageBoxShown()) << "the dialogs close with the collection";
        EXPECT_EQ(c.tips, tips());
        EXPECT_EQ(c.limit, model_->getLimit());
        QVUIFacade::shared()->closeAllDialogs(false);
    }
}

} // namespace

namespace {

// The gift book answers the receive list and takes the collection.
TEST_F(QVGoldMineDataModelTest, TheGiftsOfTheBookAreListedAndCollected) {
    friends();
    // The player is "5", so the gift of 99 to "9" must stay out of the list and out of the sum.
    ASSERT_TRUE(server_.social("/_goldmine", R"({"gifts":[{"from":"11","to":"5","money":10,"time":100},)"
                                             R"({"from":"12","to":"5","money":15,"time":200},)"
                                             R"({"from":"12","to":"9","money":99,"time":300}]})"));
    model_->initDataList();
    seconds(3);
    // Unlike the tests that call the callbacks directly, this list comes from the whole way
    // through request, answer and parsing.
    EXPECT_EQ((std::vector<std::string>{"11 Ann 100 10", "12 Dan 200 15"}), lines(model_->getReceiveList()));
    EXPECT_EQ("11,12", model_->getReceiveIDs());
    // The ids come from the model's own list, as a collection of everything would take them:
    // "11,12".
    model_->receiveRequest(model_->getReceiveIDs(), QVGoldMineDataModel::TYPE_COLLECT);
    seconds(2);
    // The credits add up over both gifts, 10 + 15 = 25.
    EXPECT_EQ(std::vector<std::string>{"lbl_getMoney 25"}, tips());
    EXPECT_NE(std::string::npos, webPage().find("/dialog/share?"));
    EXPECT_EQ(4, model_->getLimit()) << "one collection of five used today";
    // Loading again asks the book anew, so the empty id list shows that the book has marked the
    // gifts as collected, not just the model.
    model_->initDataList();
    seconds(3);
    EXPECT_EQ("", model_->getReceiveIDs()) << "collected";
}

} // namespace
