/*
 * Opens the account dialog in different player states and checks its controls, the requests it
 * sends and the dialogs it leads to. The state has to be set before opening, because the dialog
 * chooses its mode and fills its fields from the player name, the bound account and the server
 * record. A base called "7" counts as not yet named and gets free naming, while "Alpha" or "Bravo"
 * opens in view mode, from which a rename costs credits. The dialogs are shared instances, so the
 * loops close them all before opening the next case. Server answers take time, and the tests let
 * two seconds pass before looking at the result.
 */
#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Model/QVGoogleChannel.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Input/Touch.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/account/QVModifyPasswordDlg.h"
#include "View/UI/v2/dlg/account/QVSelectTypeDlg.h"
#include "View/UI/v2/dlg/account/QVServerListDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "support/AccountDialogHarness.h"

using namespace Quarvel;

namespace {

class QVAccountInfoDlgTest : public testsupport::AccountDialogHarness {
protected:
    // Dialogs are closed while the harness is still up, so that no shared dialog stays open into
    // the next test.
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        AccountDialogHarness::TearDown();
    }
    // Opens the dialog over a base called so.
    static QVAccountInfoDlg* openNamed(const std::string& name) {
        // The name must be in place first: opening reads it to choose between free naming and view
        // mode.
        QVGameWorld::shared()->setPlayerName(name);
        QVAccountInfoDlg::shared()->openDialog();
        return QVAccountInfoDlg::shared();
    }
    static void type(const std::string& name) {
        // Writes straight into the field, so no keyboard or touch is involved.
        QVAccountInfoDlg::shared()->getNameBox()->editField->setText(name);
    }
    static std::string nameBox() { return QVAccountInfoDlg::shared()->getNameBox()->editField->getText(); }
    // The names user/save carried, in order.
    std::vector<std::string> savedNames() {
        // The list covers every save the harness has recorded so far in the test, so callers
        // compare counts before and after.
        QVData* saves = requestsOf("user", "save");
        std::vector<std::string> names;
        for (int i = 0; i < saves->count(); ++i) names.push_back(saves->getItem(i)->getString("name"));
        // The test owns the list and releases it only after the names have been copied into
        // strings.
        saves->release();
        return names;
    }
    static unsigned googleSignIns() {
        unsigned count = 0;
        for (const platform::JavaCall& call : platform::JavaBridge::shared().callsOf("invoke")) {
            // The emptiness check comes first, since other calls may carry no arguments; a sign-in
            // is told by 101 as its first one.
            if (!call.arguments.empty() && call.arguments[0].intValue == 101) ++count;
        }
        return count;
    }
};

} // namespace

TEST_F(QVAccountInfoDlgTest, TheNameAreaOpensInFreeNamingOrViewModeThenPaid) {
    struct Row {
        const char* name;
        const char* buttonTitle;
        bool randomShown;
        // Tells what the main button does: true means it saves the typed name, false that it
        // starts a rename.
        bool saves;
    };
    const Row rows[] = {{"7", "save", true, true}, {"Alpha", "rename_btn", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QVUIFacade::shared()->closeAllDialogs(false);
        openNamed(row.name);
        EXPECT_EQ(row.buttonTitle, buttonTitle("btnChangeName"));
        EXPECT_TRUE(shown("btnChangeName"));
        EXPECT_EQ(row.randomShown, shown("btnRandom"));
        EXPECT_EQ(row.randomShown, shown("imgCancel"));
        EXPECT_FALSE(shown("nodeCredits"));
        EXPECT_FALSE(shown("lblRenameTip"));
        EXPECT_FALSE(shown("lblNameInput"));
        EXPECT_EQ(row.name, nameBox());
        EXPECT_EQ(row.saves, QVAccountInfoDlg::shared()->isSaveAction());
    }
    // From view mode the button starts the paid rename.
    ASSERT_TRUE(tap("btnChangeName"));
    EXPECT_FALSE(shown("btnChangeName"));
    EXPECT_TRUE(shown("nodeCredits"));
    EXPECT_TRUE(shown("btnRandom"));
    // The price stands on its own button, which replaces the rename button; the player's credits
    // cover it.
    EXPECT_EQ("200", text("lblCredits"));
    EXPECT_TRUE(buttonEnabled("btnCredits"));
    EXPECT_EQ("", nameBox()) << "the box is emptied";
    // Emptying the box does not touch the current name, which is still needed to compare against
    // the new one.
    EXPECT_EQ("Alpha", QVAccountInfoDlg::shared()->getCurrentName());
}

// The limit is 12 units, and a three-byte character counts as two: six of them make 12 and pass,
// seven make 14 and are refused. In the last row the & and the + are each replaced by * before
// sending.
TEST_F(QVAccountInfoDlgTest, FreeNamesAreCheckedAndSentReplaced) {
    struct Row {
        const char* typed;
        const char* sent;   // "" when nothing goes out
        const char* tip;    // "" when none shows
    };
    const Row rows[] = {
        {"abcdefghijkl", "abcdefghijkl", ""},
        {"abcdefghijklm", "", "name_too_long"},
        {"\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e",
         "\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e", ""},
        {"\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e\xe5\x9f\x8e", "", "name_too_long"},
        {"", "", "tip2"},
        {"a&b+c", "a*b*c", ""},
    };
    openNamed("7");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // Tips pile up across rows, so old ones are cleared or the last tip could belong to an
        // earlier name.
        QVUIFacade::shared()->clearScrollTip();
        // The dialog stays open and the recorded saves add up, so a sent name shows as one more
        // than this count.
        const size_t before = savedNames().size();
        type(row.typed);
        ASSERT_TRUE(tap("btnChangeName"));
        seconds(2);
        const std::vector<std::string> names = savedNames();
        if (*row.sent) {
            ASSERT_EQ(before + 1, names.size());
            EXPECT_EQ(row.sent, names.back());
        } else {
            EXPECT_EQ(before, names.size());
        }
        const std::vector<std::string> shownTips = tips();
        if (*row.tip) {
            // Stops the test on an empty list, because back() on an empty vector is undefined.
            ASSERT_FALSE(shownTips.empty());
            EXPECT_EQ(row.tip, shownTips.back());
        }
        QVGameWorld::shared()->setPlayerName("7");   // free naming again for the next row
        // Applies the reset name to the open dialog, which would otherwise stay in view mode after
        // a successful save.
        QVAccountInfoDlg::shared()->preRename();
    }
}

// Code 0 gives the base its new name, 56 has a tip of its own, and another code such as 3 shows
// the general error. After a refusal the base is still called "7".
TEST_F(QVAccountInfoDlgTest, TheSaveAnswerNamesTheBaseOrTellsWhy) {
    struct Row {
        int code;
        const char* name;   // the base's name afterwards
        const char* tip;
    };
    const Row rows[] = {{0, "Bravo", ""}, {56, "7", "name_already_exists"}, {3, "7", "Error"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        QVUIFacade::shared()->closeAllDialogs(false);
        QVUIFacade::shared()->clearScrollTip();
        // The answer is scripted before the tap, so that it is waiting when the save arrives.
        ASSERT_TRUE(server_.script(R"({"answers": [{"match": "user_save", "code": )" + std::to_string(row.code) +
                                   "}]}"));
        openNamed("7");
        type("Bravo");
        ASSERT_TRUE(tap("btnChangeName"));
        seconds(2);
        EXPECT_EQ(row.name, QVGameWorld::shared()->getPlayerName());
        if (*row.tip) {
            ASSERT_FALSE(tips().empty());
            EXPECT_EQ(row.tip, tips().back());
        } else {
            EXPECT_EQ("rename_btn", buttonTitle("btnChangeName")) << "view mode after naming";
            EXPECT_FALSE(shown("btnRandom"));
        }
    }
    // The server's own rule: a name another player holds is refused.
    ASSERT_TRUE(server_.seedPlayer(R"({"puid": "p-other", "name": "Taken"})"));
    QVUIFacade::shared()->closeAllDialogs(false);
    QVUIFacade::shared()->clearScrollTip();
    openNamed("7");
    type("Taken");
    ASSERT_TRUE(tap("btnChangeName"));
    seconds(2);
    EXPECT_EQ("7", QVGameWorld::shared()->getPlayerName());
    ASSERT_FALSE(tips().empty());
    EXPECT_EQ("name_already_exists", tips().back());

    // Named once, the next opening is in view mode.
    QVGameWorld::shared()->setPlayerName("Bravo");
    QVUIFacade::shared()->closeAllDialogs(false);
    // The dialog is opened afresh, so the mode comes from the stored name and not from the save
    // that went before.
    QVAccountInfoDlg::shared()->openDialog();
    EXPECT_EQ("rename_btn", buttonTitle("btnChangeName"));
}

TEST_F(QVAccountInfoDlgTest, APaidRenameGoesWithTheNextSaveAndARefusalGivesTheButtonBack) {
    loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}])");
    openNamed("Alpha");
    ASSERT_TRUE(tap("btnChangeName"));
    type("Alpha");
    ASSERT_TRUE(tap("btnCredits"));
    // The tap is accepted but nothing is bought: the credits stay at the starting 500.
    EXPECT_EQ(500, QVLoginUser::shared()->getCredits()) << "an unchanged name is not bought";

    type("Bravo");
    ASSERT_TRUE(tap("btnCredits"));
    // The price of 200 is taken and the name changes at once; no time passes between the tap and
    // these checks, so nothing waits for the server.
    EXPECT_EQ(300, QVLoginUser::shared()->getCredits());
    EXPECT_EQ("Bravo", QVGameWorld::shared()->getPlayerName());
    EXPECT_EQ("rename_btn", buttonTitle("btnChangeName"));
    EXPECT_TRUE(shown("btnChangeName"));
    EXPECT_FALSE(shown("nodeCredits"));
    bool renamed = false;
    // The purchase is looked for among all saved lines, since its place in the list does not
    // matter here.
    for (const std::string& line : savedPurchases()) {
        if (line.find("ALIASC rename 200") != std::string::npos) renamed = true;
    }
    EXPECT_TRUE(renamed) << "the purchase travels with the next base save";

    // Too few credits: the store opens the get-credits box and never calls back.
    credits(100);
    QVUIFacade::shared()->closeAllDialogs(false);
    openNamed("Bravo");
    ASSERT_TRUE(tap("btnChangeName"));
    type("Charlie");
    // Calls the rename directly instead of tapping the button, so the path for too few credits
    // runs whatever state the button is in.
    QVAccountInfoDlg::shared()->doRename();
    EXPECT_EQ("Bravo", QVGameWorld::shared()->getPlayerName());
    auto* buy = dynamic_cast<platform::ControlButton*>(QVAccountInfoDlg::shared()->memberNamed("btnCredits"));
    ASSERT_NE(nullptr, buy);
    // With no callback to rely on, the button has to be usable again by the time doRename()
    // returns.
    EXPECT_TRUE(buy->isEnabled()) << "the player can try again";
}

// The two buttons share the place at x 770. With a bound account the password button takes it and
// the change button moves to 580; with none the password button is hidden and the change button
// stands at 770.
TEST_F(QVAccountInfoDlgTest, TheAccountButtonsFollowTheBoundAccount) {
    struct Row {
        const char* bound;
        float changeX;
        const char* changeTitle;
        bool passwordShown;
    };
    const Row rows[] = {{"ann@example.org", 580, "link_to_device_change_account", true},
                        {"", 770, "register_account", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bound);
        QVUIFacade::shared()->closeAllDialogs(false);
        // An empty string here means that no account is bound; it is set before opening, when the
        // buttons are laid out.
        QVAccount::shared()->s1 = row.bound;
        openNamed("Alpha");
        EXPECT_EQ(row.bound, text("lblAccountValue"));
        EXPECT_TRUE(shown("btnChangeAccount"));
        EXPECT_EQ(row.changeX, QVAccountInfoDlg::shared()->memberNamed("btnChangeAccount")->getPositionX());
        EXPECT_EQ(row.changeTitle, buttonTitle("btnChangeAccount"));
        EXPECT_EQ(row.passwordShown, shown("btnChangePwd"));
        if (row.passwordShown) {
            EXPECT_EQ(770, QVAccountInfoDlg::shared()->memberNamed("btnChangePwd")->getPositionX());
            EXPECT_EQ("modify_password", buttonTitle("btnChangePwd"));
        }
        // A bound account changes through the login dialog (type 2), an unbound one registers.
        ASSERT_TRUE(tap("btnChangeAccount"));
        if (*row.bound) {
            auto* login = top<QVSelectTypeDlg>();
            ASSERT_NE(nullptr, login);
            EXPECT_EQ(2, login->selectType);
            // The login dialog lies on top and must go before the password button beneath it can
            // be tapped.
            login->closeDialog();
            ASSERT_TRUE(tap("btnChangePwd"));
            EXPECT_NE(nullptr, top<QVModifyPasswordDlg>());
            EXPECT_EQ(nullptr, top<QVRegisterNewDlg>());
        } else {
            EXPECT_NE(nullptr, top<QVRegisterNewDlg>());
        }
    }
}

// The mark is grey until the sign-in is reported back, and only a grey mark sends a request.
TEST_F(QVAccountInfoDlgTest, TheGoogleMarkAsksForTheSignInUntilItComesBack) {
    openNamed("Alpha");
    platform::Node* google = QVAccountInfoDlg::shared()->memberNamed("imgGoogle");
    ASSERT_TRUE(google->isVisible()) << "the googleplay channel";
    EXPECT_TRUE(google->isGrey());
    platform::Node* facebook = QVAccountInfoDlg::shared()->memberNamed("imgFaceBook");
    EXPECT_TRUE(facebook->isVisible()) << "not the partner build";
    EXPECT_TRUE(facebook->isGrey()) << "no Facebook id";

    // The tap goes to the middle of the mark's parent, not of the mark itself.
    tapAt(centreOf(google->getParent()));
    EXPECT_EQ(1u, googleSignIns());
    // Stands for the answer to the sign-in, which nothing in this test delivers by itself.
    QVAccountInfoDlg::shared()->onGooglePlusLogined();
    EXPECT_FALSE(google->isGrey());
    tapAt(centreOf(google->getParent()));
    // The helper counts from the start of the test, so an unchanged 1 shows that the second tap
    // sent nothing.
    EXPECT_EQ(1u, googleSignIns()) << "signed in: no second request";
}

// Two fields work independently: the line needs a code and reads code, dot, name, while the button
// follows the status alone. The third row shows this, with the line hidden and the button still
// there.
TEST_F(QVAccountInfoDlgTest, TheServerLineFollowsTheServerRecord) {
    struct Row {
        const char* record;
        bool lineShown;
        const char* value;
        bool buttonShown;
    };
    const Row rows[] = {{R"({"code": "S3", "name": "Aurora", "status": true})", true, "S3.Aurora", true},
                        {R"({"code": "S3", "name": "Aurora", "status": false})", true, "S3.Aurora", false},
                        {R"({"name": "Aurora", "status": true})", false, "", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record);
        QVUIFacade::shared()->closeAllDialogs(false);
        QVData* server = QVJson::decode(row.record);
        QVLoginUser::shared()->setServer(server);
        // The test gives up its own reference once the login user has been handed the record.
        server->release();
        openNamed("Alpha");
        EXPECT_EQ(row.lineShown, shown("lblServer"));
        EXPECT_EQ(row.lineShown, shown("lblServerValue"));
        if (row.lineShown) {
            EXPECT_EQ(row.value, text("lblServerValue"));
        }
        EXPECT_EQ(row.buttonShown, shown("btnChangeServer"));
        if (row.buttonShown) {
            EXPECT_EQ("changeServerBtn_label", buttonTitle("btnChangeServer"));
            ASSERT_TRUE(tap("btnChangeServer"));
            EXPECT_NE(nullptr, top<QVServerListDlg>());
        }
    }
}

// The dialog's onTouchBegan() returns false to let a touch on the name box through and true to
// keep it. In view mode it keeps the touch, so the name cannot be edited without starting a
// rename.
TEST_F(QVAccountInfoDlgTest, TheNameBoxTakesTouchesOnlyWhileNaming) {
    struct Row {
        const char* name;
        bool rename;   // start the paid rename first
        bool boxTakes;
    };
    const Row rows[] = {{"7", false, true}, {"Alpha", false, false}, {"Alpha", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QVUIFacade::shared()->closeAllDialogs(false);
        QVAccountInfoDlg* dialog = openNamed(row.name);
        if (row.rename) {
            ASSERT_TRUE(tap("btnChangeName"));
        }
        const platform::Vec2 at = centreOf(dialog->getNameBox()->editField);
        platform::Touch touch;
        // Touch positions count y from the top of the window while the node's centre counts from
        // the bottom, so y is turned over: in a window 640 high, 100 becomes 540.
        touch.setTouchInfo(1, at.x, platform::Director::shared().getWinSize().height - at.y);
        // The expectation is negated because a touch the box takes is one the dialog does not
        // claim.
        EXPECT_EQ(!row.boxTakes, dialog->onTouchBegan(&touch, nullptr));
    }
}

TEST_F(QVAccountInfoDlgTest, TheSettingsPanelOpensItAndItsTermsLinkOpensThePage) {
    QVGameSettingDlg::shared()->openDialog();
    ASSERT_TRUE(tapParentOf("btnAccount"));
    // The cast makes both sides the same pointer type for the comparison.
    EXPECT_EQ(static_cast<QVUIDialog*>(QVAccountInfoDlg::shared()), topDialog());
    EXPECT_TRUE(shown("btnReturn")) << "the panel waits beneath";
    EXPECT_EQ("account_man", text("lblTitle"));
    // Return closes only the account dialog and brings the settings panel back to the top.
    ASSERT_TRUE(tap("btnReturn"));
    EXPECT_EQ(static_cast<QVUIDialog*>(QVGameSettingDlg::shared()), topDialog());

    // Opened again from the panel, since the terms link is on the account dialog that was just
    // closed.
    ASSERT_TRUE(tapParentOf("btnAccount"));
    ASSERT_TRUE(tap("lblPersent"));
    EXPECT_EQ(QVGlobals::getServerPath(nullptr) + "/tos.php", webAddress());
}
