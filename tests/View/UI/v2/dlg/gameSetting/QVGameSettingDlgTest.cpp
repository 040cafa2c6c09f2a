/*
 * Exercises the settings panel: which page node it shows, where the return button leads, the sound
 * switches, the help pages and the web addresses it opens. Tests set the shared panel's page
 * number, open it, act through taps or direct handler calls, and read back the page, the visible
 * node, stored values or the last web address. Several page numbers share one node, so number and
 * node are checked separately. Closing the panel sets the page back to 1, which later openings
 * rely on.
 */
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Engine/QVSounds.h"
#include "Foundation/QVStorage.h"
#include "Game/QVLoginUser.h"
#include "Platform/Core/Log.h"
#include "Platform/Text/UrlCodec.h"
#include "View/Core/QVUIFacade.h"
#include "support/AccountDialogHarness.h"

using namespace Quarvel;

namespace {

class QVGameSettingDlgTest : public testsupport::AccountDialogHarness {
protected:
    // The panel is a shared instance, so it is closed before the harness goes down and does not
    // stay open for the next test.
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        AccountDialogHarness::TearDown();
    }
    static QVGameSettingDlg* openAt(int page) {
        QVGameSettingDlg* panel = QVGameSettingDlg::shared();
        // The page must be chosen before openDialog, since opening shows the node that belongs to
        // the current page number.
        panel->page = page;
        panel->openDialog();
        return panel;
    }
    // The page node on show; "" when none or several are.
    static std::string pageShown() {
        std::string shown;
        for (platform::Node* node : QVGameSettingDlg::shared()->getPages()) {
            // Null entries are allowed in the page list and are passed over like hidden nodes.
            if (!node || !node->isVisible()) continue;
            if (!shown.empty()) return "";
            for (const char* name : {"nodeSetting", "nodeLink", "nodeInfo", "nodeInput", "nodeGenerate", "nodeConfirm"}) {
                // Nodes are told apart by comparing pointers with the panel's named members, which
                // gives failures a readable name instead of an address.
                if (QVGameSettingDlg::shared()->memberNamed(name) == node) shown = name;
            }
        }
        return shown;
    }
    static bool panelOpen() { return QVGameSettingDlg::shared()->getParent() != nullptr; }
    static std::string base() { return QVGlobals::getServerPath(nullptr); }
};

} // namespace

TEST_F(QVGameSettingDlgTest, OpensOnTheSettingsPageWithoutLinkEntryOrReturn) {
    openAt(1);
    ASSERT_EQ(QVGameSettingDlg::shared(), topDialog());
    EXPECT_EQ("nodeSetting", pageShown());
    EXPECT_EQ("settings_panel_title", text("lblTitle"));
    EXPECT_EQ("music_enabled_label", text("lblMusic"));
    EXPECT_EQ("sfx_enabled_label", text("lblEffects"));
    EXPECT_EQ("link_to_device_account", text("lblAccount"));
    EXPECT_EQ("on_label", buttonTitle("btnMusic"));
    EXPECT_EQ("on_label", buttonTitle("btnEffects"));
    EXPECT_EQ("account_man", buttonTitle("btnAccount"));
    EXPECT_EQ("btn_notice", buttonTitle("btnAnnounce"));
    EXPECT_EQ("btn_help", buttonTitle("btnSuggestion"));
    EXPECT_FALSE(shown("btnReturn")) << "no dialog waits beneath";
    EXPECT_FALSE(shown("lblBind"));
    EXPECT_FALSE(shown("btnBindDevice"));

    // The link entry's place answers nothing, even once shown again.
    platform::Node* bind = QVGameSettingDlg::shared()->memberNamed("btnBindDevice");
    // Button and parent are both made visible, so being hidden cannot be the reason the taps do
    // nothing. Both centres are tapped because other entries on this page answer on the parent
    // node.
    bind->setVisible(true);
    bind->getParent()->setVisible(true);
    tapAt(centreOf(bind));
    tapAt(centreOf(bind->getParent()));
    EXPECT_EQ(1, QVGameSettingDlg::shared()->page);
    EXPECT_EQ("nodeSetting", pageShown());
}

TEST_F(QVGameSettingDlgTest, ReturnFollowsThePageTable) {
    struct Row {
        int page;
        int to;   // 0: the panel closes
        const char* shows;
    };
    // Returns chain: page 6 leads to 4, 4 to 3 and 3 to 1, so three presses reach the settings.
    // Pages 3 and 4 both show nodeLink, which is why the number is checked as well. From 11 to 14
    // there is no page to go back to and the panel closes.
    const Row rows[] = {{2, 1, "nodeSetting"},  {3, 1, "nodeSetting"},  {4, 3, "nodeLink"},   {5, 1, "nodeSetting"},
                        {6, 4, "nodeLink"},     {7, 1, "nodeSetting"},  {8, 3, "nodeLink"},   {9, 3, "nodeLink"},
                        {10, 3, "nodeLink"},    {11, 0, ""},            {12, 0, ""},          {13, 0, ""},
                        {14, 0, ""},            {15, 4, "nodeLink"},    {16, 1, "nodeSetting"}, {17, 4, "nodeLink"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        // Some rows leave the panel open, so each row starts by closing it and opening it at its
        // own page.
        QVUIFacade::shared()->closeAllDialogs(false);
        QVGameSettingDlg* panel = openAt(row.page);
        ASSERT_TRUE(panelOpen());
        panel->onBtnReturn(nullptr, 0);
        if (row.to == 0) {
            EXPECT_FALSE(panelOpen());
            EXPECT_EQ(1, panel->page) << "leaving resets the page";
        } else {
            EXPECT_TRUE(panelOpen());
            EXPECT_EQ(row.to, panel->page);
            EXPECT_EQ(row.shows, pageShown());
        }
    }
}

TEST_F(QVGameSettingDlgTest, MusicAndEffectsSwitchTwiceAndComeBack) {
    struct Row {
        const char* button;
        const char* key;
    };
    const Row rows[] = {{"btnMusic", QVSounds::kMusicKey}, {"btnEffects", QVSounds::kEffectsKey}};
    openAt(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        auto* button = dynamic_cast<platform::ControlButton*>(QVGameSettingDlg::shared()->memberNamed(row.button));
        ASSERT_NE(nullptr, button);
        // The tap goes to the button's parent, the node that reacts, while title and highlight are
        // read from the button itself.
        ASSERT_TRUE(tapParentOf(row.button));
        EXPECT_EQ("off_label", buttonTitle(row.button));
        // Highlighted stands for off here. The stored value is the text "false" or "true", not a
        // number.
        EXPECT_TRUE(button->isHighlighted());
        EXPECT_EQ("false", QVStorage::shared()->getValue(row.key));
        ASSERT_TRUE(tapParentOf(row.button));
        EXPECT_EQ("on_label", buttonTitle(row.button));
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_EQ("true", QVStorage::shared()->getValue(row.key));
    }
    // After two taps on each switch the sound object must agree with the storage, so both being on
    // shows that the switch reached it.
    EXPECT_TRUE(QVSounds::shared()->isBackgroundOn());
    EXPECT_TRUE(QVSounds::shared()->isEffectsOn());
}

TEST_F(QVGameSettingDlgTest, HelpShowsTheFAQAsPage2AndReturnRedrawsTheSettings) {
    QVGameSettingDlg* panel = openAt(1);
    ASSERT_TRUE(tapParentOf("btnSuggestion"));
    // The page number moves to 2 although no other node appears, so the next return goes to page 1
    // and redraws instead of closing the panel.
    EXPECT_EQ(2, panel->page);
    EXPECT_EQ(1u, faqShows());
    EXPECT_EQ("nodeSetting", pageShown()) << "the settings page stays";
    panel->onBtnReturn(nullptr, 0);
    EXPECT_EQ(1, panel->page);
    EXPECT_EQ("settings_panel_title", text("lblTitle"));
    EXPECT_TRUE(panelOpen());
}

TEST_F(QVGameSettingDlgTest, FAQMetadataTagsOnlyPayingPlayers) {
    struct Row {
        int firstPay;
        const char* language;
        bool tagged;
    };
    // Only a positive first_pay counts as paying: 0 and -1 stay untagged, 1 gets the tag. The
    // paying row also changes the language, to show that the area value does not depend on it.
    const Row rows[] = {{0, "en", false}, {-1, "en", false}, {1, "zh-CN", true}};
    QVLoginUser::shared()->setServerId(3);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.firstPay);
        QVDevice::setStartParameters((std::string(R"({"Language": ")") + row.language + "\"}").c_str());
        // Language and first_pay are set before showFAQ, because the metadata is built during that
        // call.
        QVLoginUser::shared()->setConfig("first_pay", row.firstPay);
        QVGameSettingDlg::showFAQ();
        QVData* options = lastFAQOptions();
        ASSERT_NE(nullptr, options);
        QVData* metadata = options->getItem("hs-custom-metadata");
        ASSERT_NE(nullptr, metadata);
        EXPECT_STREQ("7", metadata->getString("uid"));
        EXPECT_STREQ("3", metadata->getString("sid"));
        EXPECT_STREQ("qv2", metadata->getString("area")) << "the google channel in any language";
        EXPECT_STREQ("p-7", metadata->getString("pid"));
        EXPECT_EQ(QVGlobals::getDeviceIdentify(), metadata->getString("platformid"));
        EXPECT_EQ(row.tagged, metadata->hasProperty("hs-tags"));
        if (row.tagged) {
            EXPECT_EQ(R"(["Paid"])", metadata->getItem("hs-tags")->toString());
        }
        // Releasing the options is enough; the metadata belongs to them and must not be used after
        // this point.
        options->release();
    }
    // The identifier joins area, server and player: "qv2", 3 and 7 give "qv2-3-7".
    EXPECT_EQ("qv2-3-7", platform::SupportSdk::shared().userIdentifier()) << "the player's identity first";
}

TEST_F(QVGameSettingDlgTest, NoticeComplaintAndSupportOpenTheirAddresses) {
    QVGameSettingDlg* panel = openAt(1);
    ASSERT_TRUE(tapParentOf("btnAnnounce"));
    EXPECT_EQ(base() + "/index.php?mod=account&act=notice&index=1&language=en&version=" + QVGlobals::getAppVersion(),
              webAddress());

    // A mail with a space, an ampersand and a hash stays inside "playerinfo".
    QVLoginUser::shared()->setMail("a b&c#d@x.org");
    QVLoginUser::shared()->setServerId(3);
    // The log is emptied right before the complaint is opened, so the later search covers just
    // what that step writes.
    platform::LogBuffer::clear();
    panel->page = 2;
    panel->onBtn1();
    const std::string complaint = webAddress();
    const std::string head = base() + "/complain.php?player=7&language=en&sid=3&playerinfo=";
    // The address has to start with this head, since the next step cuts it off by length and takes
    // the rest as the encoded player info.
    ASSERT_EQ(0u, complaint.find(head)) << complaint;
    const std::string info = complaint.substr(head.size());
    // A raw ampersand would start a new parameter and a raw hash would cut the query short, so
    // neither may appear before decoding.
    EXPECT_EQ(std::string::npos, info.find_first_of(" &#")) << info;
    std::string expected = QVGlobals::shared()->getUserInfo('\n');
    for (char& c : expected) {
        // The panel sends the player info with semicolons between its entries, so the newline form
        // is converted before it is compared with the decoded text.
        if (c == '\n') c = ';';
    }
    EXPECT_EQ(expected, platform::UrlCodec::unescape(info));
    EXPECT_NE(std::string::npos, expected.find("mail:a b&c#d@x.org"));
    EXPECT_EQ(std::string::npos, platform::LogBuffer::text().find("complain.php")) << "the address is not logged";

    panel->onBtn2();
    EXPECT_NE(std::string::npos, webAddress().find("/mox/edm/support/help_support/help_support_a_en.html"));
    // The panel stays open while the language changes: the help address is chosen at each press,
    // so the second press gives the Chinese page.
    QVDevice::setStartParameters(R"({"Language": "zh-TW"})");
    panel->onBtn2();
    EXPECT_NE(std::string::npos, webAddress().find("/mox/edm/support/help_support/help_support_a_ch.html"));
}

TEST_F(QVGameSettingDlgTest, ClosingInAnyPageOpensAgainOnTheSettings) {
    // Page 2 shows the settings node, 4 the link node, and 12 and 14 are pages without a return
    // target. The close button must reset all of them alike.
    for (int page : {2, 4, 12, 14}) {
        SCOPED_TRACE(page);
        openAt(page);
        ASSERT_TRUE(tap("btnClose"));
        EXPECT_FALSE(panelOpen());
        EXPECT_EQ(1, QVGameSettingDlg::shared()->page);
        // Opened directly instead of through openAt, which would set the page and hide a missing
        // reset.
        QVGameSettingDlg::shared()->openDialog();
        EXPECT_EQ("nodeSetting", pageShown());
        EXPECT_EQ("settings_panel_title", text("lblTitle"));
        QVUIFacade::shared()->closeAllDialogs(false);
    }
}
