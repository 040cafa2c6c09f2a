/*
 * Checks the manager that ties the gold mine to the base: its login and build confirmations, and
 * the bubbles that announce waiting gifts or friends left to gift. Most tests load a small base,
 * then feed gift counters through a scripted server answer or call the manager directly, and look
 * at the bubble, the top dialog and the stored callback type. The manager keeps a wish to show the
 * gold mine bubble, which outlives the bubble being hidden while the building is moved. The last
 * test runs the whole way from a sent gift to the bubble raised by a later save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Foundation/RTSDirector.h"
#include "Game/QVEntityManager.h"
#include "Game/QVInputMode.h"
#include "Game/QVModeManager.h"
#include "Game/QVBuilding.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVBuildDlg.h"
#include "View/Dlg/QVCommonDlg.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/QVGameLayer.h"
#include "Game/QVGameWorld.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDataModel.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineMessageUI.h"
#include "support/GoldMineWorld.h"

using namespace Quarvel;

namespace {

class QVGoldMineManagerTest : public testsupport::GoldMineHarness {
protected:
    void SetUp() override {
        GoldMineHarness::SetUp();
        std::filesystem::create_directories(writablePath() + "assets/images/");
        testsupport::writePng(writablePath() + "assets/images/", "icon_tips.png", 70, 70);
    }
    static QVGoldMineManager* manager() { return QVGoldMineManager::shared(); }
    static QVGoldMineMessageUI* bubble() { return QVGoldMineMessageUI::shared(); }
    static QVGoldMineSendBoxUI* sendBubble() { return QVGoldMineSendBoxUI::shared(); }
    // A base with its base centre at that level and, when asked, a gold mine at cell (10, 10).
    static void base(int centreLevel, bool goldMine) {
        // Type 14 is the base centre and type 48 the gold mine. The gold mine has id 5, by which
        // the tests look it up again.
        std::string records = R"([{"id": 1, "t": 14, "l": )" + std::to_string(centreLevel) +
                              R"(, "x": 20, "y": 20})";
        if (goldMine) records += R"(, {"id": 5, "t": 48, "l": 1, "x": 10, "y": 10})";
        // Emptied first because some tests load a base several times, and a gold mine from an
        // earlier round would otherwise still be there.
        QVEntityManager::shared()->clear();
        loadBuildings(records + "]");
    }
    // The server's gift counters in the answer of a game call, in build mode.
    void serverSays(const std::string& fields) {
        // The answer is scripted before the call that will receive it. A failed ASSERT in this
        // helper ends only the helper, so the calling test runs on with the counters undelivered.
        ASSERT_TRUE(server_.script(R"({"answers":[{"code":0,"fields":)" + fields + "}]}"));
        ASSERT_EQ(1, send("chat", "load"));
        ASSERT_TRUE(tickAndAnswer());
    }
};

TEST_F(QVGoldMineManagerTest, LoginConfirmationsByType) {
    // Types 1 to 3 share the login texts, while 4 and 5 offer to build a gold mine and differ in
    // their text. Type 6 is unknown: the box still opens with its cancel and close buttons, but
    // title, text and first button stay empty.
    struct Case {
        int type;
        const char* title;
        const char* text;
        const char* button;
    } cases[] = {
        {1, "lbl_facebook", "lbl_loginFaceBookDes", "lbl_facebook"},
        {2, "lbl_facebook", "lbl_loginFaceBookDes", "lbl_facebook"},
        {3, "lbl_facebook", "lbl_loginFaceBookDes", "lbl_facebook"},
        {4, "mine_build", "mine_loginsend", "mine_build"},
        {5, "mine_build", "mine_loginreceive", "mine_build"},
        {6, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        manager()->showLoginFBConfirm(c.type);
        QVMsgDlg* box = QVMsgDlg::shared();
        ASSERT_EQ(box, topDialog());
        EXPECT_EQ(c.title, box->getTitle());
        EXPECT_EQ(c.text, box->getText());
        EXPECT_EQ(c.button, box->getButtonText(1));
        EXPECT_EQ("btn_cancel", box->getButtonText(2));
        EXPECT_TRUE(box->getShowClose());
        EXPECT_TRUE(box->getCloseAfterClick());
        // The manager remembers the type so that the first button knows what to do. It stays set
        // here because no button is tapped.
        EXPECT_EQ(c.type, manager()->getCallBackType());
        QVUIFacade::shared()->closeAllDialogs(false);
    }
}

TEST_F(QVGoldMineManagerTest, FirstButtonsLogInOrOfferTheBuildListAndCancelClosesAll) {
    struct Case {
        int type;
        const char* afterLogin;   // null: the build dialog's list instead
    } cases[] = {{1, "buildGreenMine"}, {2, "openGoldMineDlg"}, {3, "buildGreenPicks"}, {4, nullptr}, {5, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Drops the shared web view, so that the after-login action of the round before cannot
        // satisfy this one.
        QVWebViewDialog::purge();
        manager()->showLoginFBConfirm(c.type);
        ASSERT_TRUE(tap("btn1"));
        // Tapping the first button uses up the remembered type and sets it back to 0.
        EXPECT_EQ(0, manager()->getCallBackType());
        if (c.afterLogin) {
            EXPECT_NE(std::string::npos, webPage().find("/dialog/oauth?"));
            EXPECT_EQ(c.afterLogin, QVWebViewDialog::shared()->getAfterLoginAction());
        } else {
            // Types 4 and 5 need no login: the button leads to list 2, group 1 of the build
            // dialog, where a gold mine can be picked.
            ASSERT_EQ(QVBuildDlg::shared(), topDialog());
            EXPECT_EQ(2, QVBuildDlg::shared()->getListKind());
            EXPECT_EQ(1, QVBuildDlg::shared()->getGroup());
        }
        QVUIFacade::shared()->closeAllDialogs(false);
    }
    // Puts a second dialog beneath the confirmation. A cancel that closed just its own box would
    // leave this one open and fail the count.
    QVCommonDlg::create()->openDialog(true);
    manager()->showLoginFBConfirm(4);
    ASSERT_TRUE(tap("btn2"));
    EXPECT_EQ(nullptr, topDialog()) << "cancel closes every dialog";
    EXPECT_EQ(0u, dialogCount());
}

TEST_F(QVGoldMineManagerTest, TheGiftCounterRaisesTheBubbleOverTheGoldMine) {
    base(3, true);
    // The event count is cumulative, so the test compares with the value from before the answer.
    const unsigned focusBefore = triggerEvents("onToBegin");
    serverSays(R"({"fb_credits":1})");
    EXPECT_TRUE(manager()->getIsShowMessage());
    ASSERT_TRUE(bubble()->isShow());
    platform::Sprite* box = bubble()->getBox();
    EXPECT_EQ(QVGameLayer::shared()->getUpperBuildingEffectLayer(), box->getParent());
    EXPECT_EQ(999990, box->getLocalZOrder());
    // The ground lies in the x and z axes with y as the height, so the building's own y is found
    // in z and the 120 in y.
    const platform::Vec3 at = box->getPosition3D();
    QVBuilding* mine = QVEntityManager::shared()->getBuilding(5);
    EXPECT_FLOAT_EQ(mine->getX(), at.x);
    EXPECT_FLOAT_EQ(120, at.y) << "120 above the gold mine";
    EXPECT_FLOAT_EQ(mine->getY(), at.z);
    EXPECT_EQ(focusBefore + 1, triggerEvents("onToBegin")) << "the camera moves there";

    // The dialog takes the bubble away and the manager's wish with it.
    friends();
    // Opening the dialog has to clear both the visible bubble and the wish. If only the bubble
    // went, the next placing of the gold mine would raise it again.
    QVGoldMineDlg::shared()->openDialog(2);
    frame();
    EXPECT_FALSE(bubble()->isShow());
    EXPECT_FALSE(manager()->getIsShowMessage());
}

TEST_F(QVGoldMineManagerTest, NoBubbleForOtherCountersOrSmallBases) {
    struct Case {
        const char* label;
        int centreLevel;
        const char* fields;
        int mode;
    } cases[] = {
        {"\"fb_credits\" 2", 3, R"({"fb_credits":2})", 1},
        {"a base centre of level 2", 2, R"({"fb_credits":1})", 1},
        {"another's base in view", 3, R"({"fb_credits":1})", 2},
    };
    // Each row differs in one value from the case that does raise the bubble (centre level 3,
    // "fb_credits" 1, mode 1), so that value alone must hold it back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        base(c.centreLevel, true);
        // The mode has to be set before the answer arrives, because the decision is made while the
        // counters are read.
        QVModeManager::shared()->setCurrentModeName(c.mode);
        serverSays(c.fields);
        EXPECT_FALSE(bubble()->isShow());
        EXPECT_FALSE(manager()->getIsShowMessage());
    }
    // The mode manager is shared, so the last row's mode 2 must not stay behind.
    QVModeManager::shared()->setCurrentModeName(1);
}

TEST_F(QVGoldMineManagerTest, TheSendBubbleShowsForFriendsLeftToGift) {
    base(3, true);
    // Four playing records: Ann, Dan, Fay and the player.
    friends(R"({"id":"5","friends":{"data":[{"id":"11","installed":true},{"id":"12","installed":true},)"
            R"({"id":"15","installed":true},{"id":"13"}]}})");
    // Friend 13 is not marked as installed and does not count. That leaves three friends and the
    // player, so 4 gifted of 4 leaves nobody, while 3 of 4 leaves one and shows the bubble.
    serverSays(R"({"fb_send":4})");
    EXPECT_FALSE(sendBubble()->isShow()) << "four gifted of four";
    serverSays(R"({"fb_send":3})");
    EXPECT_TRUE(sendBubble()->isShow());
    EXPECT_EQ("images/icon_shareMoney.png", sendBubble()->getIcon());
    // The base's touches reach only the gold-mine bubble; called directly, the send
    // bubble's tap opens the gold mine as the other's does.
    const platform::Vec2 screen =
        RTSDirector::getInstance()->convertToUI(sendBubble()->getBox()->getPosition3D(), sendBubble()->getBox()->getParent());
    // This click lands right on the send bubble and must do nothing to it, neither hide it nor
    // open the dialog.
    QVInputMode::create()->onTouchClick(screen.x, screen.y);
    EXPECT_TRUE(sendBubble()->isShow());
    EXPECT_NE(QVGoldMineDlg::shared(), topDialog());
    sendBubble()->onClick();
    EXPECT_EQ(QVGoldMineDlg::shared(), topDialog());
    EXPECT_FALSE(sendBubble()->isShow());
    QVUIFacade::shared()->closeAllDialogs(false);
    // Both counters would raise a bubble on their own; arriving together, the waiting gift wins.
    serverSays(R"({"fb_credits":1,"fb_send":3})");
    EXPECT_TRUE(bubble()->isShow());
    EXPECT_FALSE(sendBubble()->isShow()) << "not while the gold-mine bubble shows";
}

TEST_F(QVGoldMineManagerTest, ATapOpensTheGoldMineOrOffersToBuildOne) {
    for (bool goldMine : {true, false}) {
        SCOPED_TRACE(goldMine ? "with a gold mine" : "without");
        QVUIFacade::shared()->closeAllDialogs(false);
        base(3, goldMine);
        friends();
        // Raises the bubble directly, without a server answer. It works without a gold mine as
        // well, which the second round depends on.
        manager()->dealAnimation(1, 1);
        ASSERT_TRUE(bubble()->isShow());
        const platform::Vec2 screen = RTSDirector::getInstance()->convertToUI(bubble()->getBox()->getPosition3D(), bubble()->getBox()->getParent());
        // hitTest does more than test: a hit also hides the bubble and opens the dialog. The miss
        // is therefore tried first, 500 units away on both axes, and must leave everything as it
        // was.
        EXPECT_FALSE(bubble()->hitTest(screen + platform::Vec2(500, 500))) << "beside the bubble";
        if (goldMine) {
            // The base's touch mode offers the tap to the bubble first.
            QVInputMode::create()->onTouchClick(screen.x, screen.y);
        } else {
            // Called directly here, and the hit itself brings up the offer to build that is
            // checked below.
            ASSERT_TRUE(bubble()->hitTest(screen));
        }
        EXPECT_FALSE(bubble()->isShow());
        if (goldMine) {
            EXPECT_EQ(QVGoldMineDlg::shared(), topDialog());
            EXPECT_EQ(2, QVGoldMineDlg::shared()->getPage());
        } else {
            ASSERT_EQ(QVMsgDlg::shared(), topDialog());
            EXPECT_EQ("mine_loginreceive", QVMsgDlg::shared()->getText());
            // Type 5 is the build offer with the text about receiving, so the confirmation's first
            // button would lead on to the build list.
            EXPECT_EQ(5, manager()->getCallBackType());
        }
        // Same point as the successful tap, so only the bubble's hidden state can make it miss.
        EXPECT_FALSE(bubble()->hitTest(screen)) << "a hidden bubble takes no tap";
    }
}

TEST_F(QVGoldMineManagerTest, MovingTheGoldMineHidesTheBubbleAndPlacingItBringsItBack) {
    base(3, true);
    manager()->dealAnimation(1, 1);
    QVBuilding* mine = QVEntityManager::shared()->getBuilding(5);
    ASSERT_TRUE(bubble()->isShow());
    // Picks the building up and moves it; the bubble goes but the manager's wish stays.
    mine->place(nullptr, nullptr, platform::Vec2(600, 600));
    EXPECT_FALSE(bubble()->isShow()) << "picked up";
    mine->placed(true);
    ASSERT_TRUE(bubble()->isShow()) << "placed again while wanted";
    // The bubble must stand at the new place, not where it was first raised.
    EXPECT_FLOAT_EQ(mine->getX(), bubble()->getBox()->getPosition3D().x);

    // Takes back the wish while the bubble is still up. The next pick-up hides it, and placing the
    // building finds nothing to bring back.
    manager()->setIsShowMessage(false);
    mine->place(nullptr, nullptr, platform::Vec2(400, 400));
    mine->placed(true);
    EXPECT_FALSE(bubble()->isShow()) << "no longer wanted";
}

TEST_F(QVGoldMineManagerTest, BuildGreenMineStartsPlacingAGoldMine) {
    base(3, false);
    friends();
    // The login began on the build list, which waits under the closed web page.
    QVBuildDlg::shared()->openDialog(2, 1);
    ASSERT_EQ(QVBuildDlg::shared(), topDialog());
    // Calls what the "buildGreenMine" after-login action names, without going through the web
    // page.
    manager()->buildGreenMine();
    EXPECT_EQ(0u, dialogCount()) << "the gold mine is placed on the bare base";
    // The base was loaded without a gold mine, so any found was made by the call. Counting them
    // also catches a second one.
    int goldMines = 0;
    QVBuilding* found = nullptr;
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        if (entry.second->getType() == 48) {
            ++goldMines;
            found = entry.second;
        }
    }
    ASSERT_EQ(1, goldMines);
    EXPECT_TRUE(found->inPlacing()) << "the build command places it first";
}

} // namespace

namespace {

// The loopback server's gift book: a gift sent through the gold mine reaches the
// receiver's next build-mode answer as "fb_credits" 1, which raises the bubble.
TEST_F(QVGoldMineManagerTest, AGiftRaisesTheReceiversBubbleAtTheNextSave) {
    base(3, true);
    friends();
    // Dan (12) plays on this very session, so his next save is this one.
    ASSERT_TRUE(server_.social("/_goldmine", R"({"sessions":{"12":"sess-1"}})"));
    // Created here and not through the dialog, so the test owns the model and releases it at the
    // end.
    auto* model = new QVGoldMineDataModel();
    model->sendRequest("12", QVGoldMineDataModel::TYPE_SEND);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_FALSE(bubble()->isShow()) << "the sender's own answer carries nothing";
    QVData* book = QVJson::decode(server_.goldMine());
    ASSERT_NE(nullptr, book);
    ASSERT_EQ(1, book->getItem("gifts")->count());
    // The gift book names the giver by the player's own id 5 and records a single gift.
    EXPECT_STREQ("5", book->getItem("gifts")->getItem(0)->getString("from"));
    EXPECT_EQ(1, book->getItem("gifts")->getItem(0)->getInteger("cou"));
    book->release();

    // The save is the receiver's next call: its answer brings the counter, and the three seconds
    // give it time to go out and come back.
    QVGameWorld::shared()->save(true);
    seconds(3);
    // Makes sure a save really reached the server, so that a missing bubble below is not mistaken
    // for a save that never left.
    ASSERT_GE(baseSaveCount(), 1);
    EXPECT_TRUE(manager()->getIsShowMessage());
    EXPECT_TRUE(bubble()->isShow());
    model->release();
}

} // namespace
