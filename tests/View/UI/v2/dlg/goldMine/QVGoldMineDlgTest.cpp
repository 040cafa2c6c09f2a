/*
 * Drives the gold mine dialog through a fixture that can log in with friends, answer its requests
 * and tap its buttons. The tests open the dialog, let server answers or timer ticks change the
 * data model, then read the result from the friend cards, the labels and the list of recorded
 * requests. Some answers go straight into the model's send and receive callbacks, while others
 * come from the harness server after a few seconds of play. The dialog, the web view and the
 * picture cache are shared objects, so a test works on the same instances the game code uses.
 */
#include <gtest/gtest.h>

#include "View/UI/v2/dlg/webview/QVWebViewDialog.h"

#include <string>

#include "Foundation/QVCommUtil.h"
#include "Game/QVGameWorld.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUrlImageCache.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDataModel.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "View/UI/v2/dlg/goldMine/QVVoGoldMine.h"
#include "support/GoldMineWorld.h"

using namespace Quarvel;

namespace {

const int64_t kNow = 1767000000;   // the device clock of these tests

class QVGoldMineDlgTest : public testsupport::GoldMineHarness {
protected:
    void SetUp() override {
        GoldMineHarness::SetUp();
        setLocalTime(kNow);
        // With no offset the server's time equals the device clock, so a gift time written
        // relative to kNow gives an exact countdown.
        QVGameWorld::shared()->setServerTimeOffset(0);
    }
    static QVGoldMineDlg* dialog() { return QVGoldMineDlg::shared(); }
    // Opens the dialog logged in with the fixture's friends.
    void openLoggedIn(int page = 0) {
        // The friends must be there before the dialog opens, because a logged-out dialog starts
        // the login and leaves the screen.
        friends();
        dialog()->openDialog(page);
        frame();
    }
    // An answer of the send half laid over the lists as if the server had sent it.
    static void sendAnswer(const std::string& json) {
        // The helper owns the record and releases it once the callback has returned. The 1 is the
        // same request type the dialog uses when it asks for the send list.
        QVData* record = answer(json);
        dialog()->getDataModel()->sendCallback(record, 1);
        record->release();
    }
    // Counterpart of sendAnswer for the waiting gifts, passed with request type 4.
    static void receiveAnswer(const std::string& json) {
        QVData* record = answer(json);
        dialog()->getDataModel()->receiveCallback(record, 4);
        record->release();
    }
    // Gives null when there is no table or the cell is of another class, so callers assert it
    // first. Fetch the card again after a new answer instead of keeping the old pointer.
    static QVGoldMineInviteCell* card(int row) {
        QVTableTemplate<QVGoldMineInviteCell>* table = dialog()->getTable();
        return table ? dynamic_cast<QVGoldMineInviteCell*>(table->getCellAtIndex(row)) : nullptr;
    }
};

TEST_F(QVGoldMineDlgTest, LoggedOutItStartsTheLoginAndCloses) {
    loggedOut();
    dialog()->openDialog(3);
    frame();
    EXPECT_EQ(nullptr, dialog()->getParent()) << "no gold mine on screen";
    EXPECT_NE(std::string::npos, webPage().find("/dialog/oauth?"));
    EXPECT_EQ("openGoldMineDlg", QVWebViewDialog::shared()->getAfterLoginAction());
    // The friend list is not requested either, since the dialog gives up before it loads anything.
    EXPECT_EQ(0, requestCount("neighbour", "fbfriends"));
}

TEST_F(QVGoldMineDlgTest, LoggedInItShowsTheCardsAndAsksForTheLists) {
    openLoggedIn(0);
    ASSERT_EQ(dialog(), topDialog());
    EXPECT_EQ(2, dialog()->getPage()) << "page 0 becomes 2";
    EXPECT_EQ("lbl_GoldMineSendTitle", text("lblTitle"));
    EXPECT_EQ("facebook", text("lblFacebook"));
    EXPECT_EQ("lbl_goldMineTishiSend", text("lblTishi"));
    EXPECT_FALSE(shown("lblTimit"));
    EXPECT_TRUE(shown("btnInvite"));
    ASSERT_NE(nullptr, dialog()->getTable());
    EXPECT_EQ(2u, dialog()->getTable()->getNumberOfCells());
    ASSERT_NE(nullptr, card(1));
    EXPECT_EQ("Dan", card(1)->getNameLabel()->getString());
    // Time for both list requests to go out: type 1 for the send half first, then type 4 for the
    // receive half.
    seconds(3);
    QVData* requests = fbRequests();
    ASSERT_EQ(2, requests->count());
    EXPECT_EQ(1, requests->getItem(0)->getInteger("type"));
    EXPECT_EQ(4, requests->getItem(1)->getInteger("type"));
    requests->release();

    // A later page is kept; -1 keeps the page stored before.
    QVUIFacade::shared()->closeAllDialogs(false);
    // The page was 2 until here, so the 3 found after opening with -1 can only come from this
    // call.
    dialog()->openDialog(3);
    dialog()->openDialog(-1);
    EXPECT_EQ(3, dialog()->getPage());
}

TEST_F(QVGoldMineDlgTest, CardsCountDownTheDayUntilTheNextGift) {
    openLoggedIn();
    // Ann's gift is 3600 seconds old, which leaves 86400 - 3600 = 82800. Dan's lies 5000 seconds
    // ahead and would give 91400, so it is cut to one full day and his row's time moves back to
    // now.
    const std::string answerText = R"({"code":0,"fb_ids":"11,12","send":[{"fbid":"11","time":)" +
                                   std::to_string(kNow - 3600) + R"(},{"fbid":"12","time":)" +
                                   std::to_string(kNow + 5000) + "}]}";
    sendAnswer(answerText);
    QVGoldMineInviteCell* ann = card(0);
    QVGoldMineInviteCell* dan = card(1);
    ASSERT_NE(nullptr, ann);
    ASSERT_NE(nullptr, dan);
    EXPECT_EQ(82800, ann->getCountdown()) << "gifted an hour ago: 23 hours to wait";
    EXPECT_EQ(86400, dan->getCountdown()) << "a time in the future: a full day";
    EXPECT_EQ(kNow, dan->getRow()->getTime()) << "and reset to now";
    timerSeconds(1);
    EXPECT_TRUE(ann->getCountdownLabel()->isVisible());
    // The tick writes the label before it counts down: the text still shows 82800 while the
    // countdown already holds 82799.
    EXPECT_EQ("lbl_sendMoneyTime " + QVCommUtil::getClockTimeString(82800, 4, true),
              ann->getCountdownLabel()->getString());
    EXPECT_EQ(82799, ann->getCountdown());

    // Two seconds before the day is over: the label goes, and the row may be gifted.
    const int now = QVCommUtil::secondNow();
    sendAnswer(R"({"code":0,"fb_ids":"11","send":[{"fbid":"11","time":)" + std::to_string(now - 86400 + 2) + "}]}");
    ann = card(0);
    ASSERT_EQ(2, ann->getCountdown());
    // Two ticks take the countdown from 2 to 0 with the label still up. It takes a third tick,
    // which finds 0, to hide the label and clear the row's time.
    timerSeconds(2);
    EXPECT_TRUE(ann->getCountdownLabel()->isVisible());
    timerSeconds(1);
    EXPECT_FALSE(ann->getCountdownLabel()->isVisible());
    EXPECT_EQ(0, ann->getRow()->getTime());
    EXPECT_EQ("", dialog()->getDataModel()->getSendIDs()) << "the send list keeps the time it was answered";
}

TEST_F(QVGoldMineDlgTest, CoinAndAmountShowOnlyForWaitingCredits) {
    openLoggedIn();
    // One waiting gift, from Ann, so Dan's card has no entry and must show neither coin nor
    // amount.
    receiveAnswer(R"({"code":0,"total_count":5,"count":5,"receive":[{"fbid":"11","cou":1,"time":1,"money":10}]})");
    ASSERT_NE(nullptr, card(0));
    EXPECT_TRUE(card(0)->getCoinIcon()->isVisible());
    EXPECT_TRUE(card(0)->getAmountLabel()->isVisible());
    EXPECT_EQ("lbl_money 10", card(0)->getAmountLabel()->getString());
    EXPECT_FALSE(card(1)->getCoinIcon()->isVisible());
    EXPECT_FALSE(card(1)->getAmountLabel()->isVisible());
}

TEST_F(QVGoldMineDlgTest, APictureShowsOnceLoadedAndNeverAfterAFailedLoad) {
    const std::string good = server_.baseUrl() + "/pictures/ann.png";
    const std::string bad = server_.baseUrl() + "/pictures/bad.png";
    friends(R"({"id":"5","friends":{"data":[{"id":"11","name":"Ann","installed":true,"picture":{"data":{"url":")" +
            good + R"("}}},{"id":"12","name":"Dan","installed":true,"picture":{"data":{"url":")" + bad + R"("}}}]}})");
    dialog()->openDialog(2);
    frame();
    ASSERT_NE(nullptr, card(0));
    ASSERT_NE(nullptr, card(1));
    EXPECT_FALSE(card(0)->getPicture()->isVisible()) << "hidden until loaded";
    QVUrlImageCache* cache = QVUrlImageCache::shared();
    // Waits until the cache has dropped both loaders. Without this Dan's hidden picture could just
    // mean that his load was still running.
    ASSERT_TRUE(testsupport::pumpMainThreadUntil(
        [cache, good, bad] { return !cache->getLoader(good) && !cache->getLoader(bad); }));
    EXPECT_TRUE(card(0)->getPicture()->isVisible());
    EXPECT_FALSE(card(1)->getPicture()->isVisible());
}

TEST_F(QVGoldMineDlgTest, ButtonsSendCollectInviteAndClose) {
    openLoggedIn();
    seconds(3);   // the lists of the gift book: nobody gifted, nothing waiting
    ASSERT_TRUE(tap("btnSend"));
    seconds(3);
    ASSERT_TRUE(tap("btnComon"));   // nothing to collect: no request
    seconds(3);
    QVData* requests = fbRequests();
    // Each type is a single digit, so the joined string shows the order of the requests as well as
    // their number.
    std::string types;
    for (int i = 0; i < requests->count(); ++i) types += std::to_string(requests->getItem(i)->getInteger("type"));
    requests->release();
    // Read as 1 and 4 on opening, 2 for the gift, 1 and 4 after sending, and 1 and 4 after
    // collecting. The collect button sends no request of its own here, and it adds no tip either.
    EXPECT_EQ("14" "2" "14" "14", types) << "load, send to both, reload after each button";
    EXPECT_EQ(std::vector<std::string>{"lbl_sendFinish"}, tips());

    ASSERT_TRUE(tap("btnInvite"));
    ASSERT_NE(nullptr, dialog()->getInviteModel());
    // The invite model lists both friends although none is ticked, which is why the page's "to"
    // parameter stays empty.
    EXPECT_EQ(2, dialog()->getInviteModel()->getCount());
    EXPECT_NE(std::string::npos, webPage().find("/dialog/apprequests?")) << "nobody selected: an empty list";
    EXPECT_NE(std::string::npos, webPage().find("&to=&"));

    // The invitation page is a dialog of its own over the gold mine.
    ASSERT_EQ(static_cast<QVUIDialog*>(QVWebViewDialog::shared()), topDialog());
    // The web page has to go first, as the gold mine's close button is only reached once its
    // dialog is on top again.
    QVWebViewDialog::shared()->closeDialog();
    ASSERT_EQ(dialog(), topDialog());
    ASSERT_TRUE(tap("btnClose"));
    EXPECT_EQ(nullptr, topDialog());
}

} // namespace
