/*
 * Checks the list of game servers and the move to another one. Opening the dialog requests the
 * list, and the rows are built from the answer. Clicking a row other than the player's own server
 * asks for confirmation in a message box, whose first button starts the change and whose second
 * closes everything. If a purchase is still waiting to be saved, the base is saved first, and the
 * change is sent only when that save succeeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreSaveRequest.h"
#include "Platform/Draw/Label.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/v2/dlg/account/QVServerListDlg.h"
#include "support/AccountDialogHarness.h"

using namespace Quarvel;

namespace {

// Server 1 is the player's own, as set in SetUp(). Server 2 has a character, Bo at level 4, and
// server 3 has none; the confirmation text differs between these two. The records are deliberately
// not in id order.
const char* const kThree =
    R"({"list":{"3":{"id":"3","name":"Gamma","code":"S3","player_name":"","player_level":"","status":"3"},)"
    R"("1":{"id":"1","name":"Alpha","code":"S1","player_name":"Ann","player_level":"12","status":"1"},)"
    R"("2":{"id":"2","name":"Beta","code":"S2","player_name":"Bo","player_level":"4","status":"2"}}})";

class QVServerListDlgTest : public testsupport::AccountDialogHarness {
protected:
    void SetUp() override {
        AccountDialogHarness::SetUp();
        QVLoginUser::shared()->setServerId(1);
    }
    // Queues the list answer before opening, since the dialog requests the list as it opens, then
    // waits for the rows. It uses EXPECT because an ASSERT can't stand in a function that returns
    // a value.
    QVServerListDlg* open(const std::string& listJson) {
        if (!listJson.empty()) {
            EXPECT_TRUE(answerNext("server_list", listJson));
        }
        QVServerListDlg* dialog = QVServerListDlg::create();
        dialog->openDialog();
        seconds(2);
        frame();
        return dialog;
    }
    // A purchase the next base save carries, counted for the autosave.
    static void buyOnCredit() {
        QVData* purchase = Quarvel::QVJson::decode(R"({"mod":"store","act":"purchase2","code":"SP4","cost":5})");
        QVPreSaveRequest::shared()->addRequests(purchase);
        purchase->release();
        QVGameWorld::shared()->save(false);
    }
    // Seconds of the game with frames between them: the move waits for the save's answer
    // frame by frame.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            seconds(2);
            frame();
        }
    }
    // The row's click; the loaded base's own touch layers take the taps of these tests, so
    // they click the row and the box's first button directly.
    static void choose(QVServerListDlg* dialog, int row) {
        // A failed ASSERT leaves only this helper and not the calling test; it is here to avoid
        // clicking a missing cell.
        ASSERT_NE(nullptr, dialog->cellAt(row));
        dialog->cellAt(row)->onTouchClick(nullptr, nullptr);
    }
    static std::string label(QVServerListItem* row, const char* name) {
        auto* node = dynamic_cast<platform::Label*>(row ? row->getMember(name) : nullptr);
        return node ? node->getString() : "<none>";
    }
    static std::vector<std::string> names(QVServerListDlg* dialog) {
        std::vector<std::string> shown;
        for (size_t i = 0; i < dialog->getServerCount(); ++i) shown.push_back(label(dialog->cellAt(int(i)), "lblServerName"));
        return shown;
    }
};

TEST_F(QVServerListDlgTest, TheNewestServerLeadsTheOthersInOrder) {
    QVServerListDlg* dialog = open(kThree);
    EXPECT_EQ("changeServerBtn_label", text("lblTitle"));
    // The highest id, 3, comes first and the rest follow in rising order: 3, 1, 2.
    EXPECT_EQ((std::vector<std::string>{"Gamma", "Alpha", "Beta"}), names(dialog));
    QVServerListItem* alpha = dialog->cellAt(1);
    EXPECT_EQ("Ann", label(alpha, "lblUserName"));
    EXPECT_EQ("12", label(alpha, "lblUserLevel"));
    EXPECT_EQ("status_name1", label(alpha, "lblServerStatus"));
    // Listed by row and not by status number: Gamma has status 3, Alpha 1 and Beta 2.
    const platform::Color3B colours[] = {{255, 0, 0}, {0, 255, 255}, {0, 255, 18}};
    for (int row = 0; row < 3; ++row) {
        const platform::Color3B shown = dialog->cellAt(row)->getMember("lblServerStatus")->getColor();
        EXPECT_EQ(colours[row].r, shown.r);
        EXPECT_EQ(colours[row].g, shown.g);
        EXPECT_EQ(colours[row].b, shown.b);
    }
    for (int i = 0; i < QVServerListItem::kMemberCount; ++i) {
        EXPECT_NE(nullptr, alpha->getMember(QVServerListItem::kMemberNames[i])) << QVServerListItem::kMemberNames[i];
    }
    // 3 is one past the last row and -1 lies before the first; both must give null and not a
    // neighbouring record.
    EXPECT_EQ(nullptr, dialog->getDataByIndex(3));
    EXPECT_EQ(nullptr, dialog->getDataByIndex(-1));
    QVData* sent = lastRequest("server", "list");
    ASSERT_NE(nullptr, sent);
    EXPECT_STREQ("p-7", sent->getString("platform_user_id"));
    EXPECT_EQ(QVDevice::getLanguage(), sent->getString("language"));
    sent->release();
}

TEST_F(QVServerListDlgTest, OneNoneAndRecordsWithoutId) {
    struct Case {
        const char* answer;
        std::vector<std::string> rows;
    };
    // An empty list and an answer without a list both give no rows. A record lacking an id is
    // dropped while its neighbour is kept.
    const Case cases[] = {
        {R"({"list":{"7":{"id":"7","name":"Solo","status":"1"}}})", {"Solo"}},
        {R"({"list":{}})", {}},
        {R"({})", {}},
        {R"({"list":{"2":{"name":"Nameless"},"1":{"id":"1","name":"Alpha"}}})", {"Alpha"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QVServerListDlg* dialog = open(c.answer);
        EXPECT_EQ(c.rows, names(dialog));
        QVUIFacade::shared()->closeAllDialogs();
    }
}

TEST_F(QVServerListDlgTest, TheOwnServerTakesNoClickAndTheOthersAskFirst) {
    QVServerListDlg* dialog = open(kThree);
    // Row 1 is Alpha, the player's own server, so the list must still be on top afterwards.
    tapAt(centreOf(dialog->cellAt(1)));
    EXPECT_EQ(dialog, topDialog());
    tapAt(centreOf(dialog->cellAt(0)));
    EXPECT_EQ("changeServerTip2 S3-Gamma", text("lblDesc"));
    ASSERT_TRUE(tap("btn2"));
    EXPECT_EQ(nullptr, topDialog()) << "cancel closes every dialog";

    // The cancel above closed the list as well, so it is opened anew for the server that has a
    // character.
    dialog = open(kThree);
    tapAt(centreOf(dialog->cellAt(2)));
    EXPECT_EQ("changeServerTip1 S2-Beta Bo 4", text("lblDesc"));
}

TEST_F(QVServerListDlgTest, AFailedChangeShowsRequestFailedAndLeavesTheList) {
    QVServerListDlg* dialog = open(kThree);
    tapAt(centreOf(dialog->cellAt(2)));
    ASSERT_TRUE(answerNext("server_change", "{}", 44));
    ASSERT_TRUE(tap("btn1"));
    seconds(3);
    frame();
    EXPECT_EQ("request_failed", lastTip());
    EXPECT_EQ(dialog, topDialog());
    // Exactly one request: a refused change is not repeated.
    EXPECT_EQ(1, requestCount("server", "change"));
}

TEST_F(QVServerListDlgTest, APendingPurchaseIsSavedBeforeTheChangeWhichRestarts) {
    seedOwnBase(R"({"buildingdata": [{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}]})");
    loadOwnBase();
    QVServerListDlg* dialog = open(kThree);
    // The purchase must be waiting before the move is confirmed; otherwise there would be no save
    // to put ahead of the change.
    buyOnCredit();
    choose(dialog, 2);
    QVMsgDlg::shared()->onBtn1(nullptr, 0);
    settle();
    QVData* all = serverRequests();
    std::vector<std::string> calls;
    // Reduces the log to the two calls whose order matters, so other traffic can't upset the
    // comparison. The names are copied into strings before the log is released.
    for (int i = 0; i < all->count(); ++i) {
        QVData* fields = all->getItem(i)->getItem("fields");
        const std::string call = std::string(fields->getString("mod")) + "/" + fields->getString("act");
        if (call == "base/save" || call == "server/change") calls.push_back(call);
    }
    all->release();
    EXPECT_EQ((std::vector<std::string>{"base/save", "server/change"}), calls);
    QVData* saves = baseSaves();
    ASSERT_EQ(1, saves->count());
    // The save has to carry the purchase itself, not merely go out first.
    EXPECT_NE(std::string::npos, std::string(saves->getItem(0)->getString("presave")).find("purchase2"));
    saves->release();
    QVData* sent = lastRequest("server", "change");
    ASSERT_NE(nullptr, sent);
    EXPECT_STREQ("2", sent->getString("new_server_id"));
    sent->release();
    EXPECT_EQ(nullptr, topDialog());
}

TEST_F(QVServerListDlgTest, AFailedSaveSendsNoChange) {
    seedOwnBase(R"({"buildingdata": [{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}]})");
    loadOwnBase();
    QVServerListDlg* dialog = open(kThree);
    buyOnCredit();
    choose(dialog, 2);
    // Refuses the save. Changing servers now would leave the purchase unsaved, so no change may be
    // sent and the list must stay open.
    ASSERT_TRUE(answerNext("base_save", "{}", 3));
    QVMsgDlg::shared()->onBtn1(nullptr, 0);
    settle();
    EXPECT_EQ("request_failed", lastTip());
    EXPECT_EQ(0, requestCount("server", "change"));
    EXPECT_EQ(dialog, topDialog());
}

} // namespace
