/*
 * Runs the chat bar while no scene dialogs are installed. The set-up empties that seam and
 * supplies the bar's pictures; the test then asks the empty seam for its answers and taps the chat
 * button to see that the bar recovers.
 */
#include "View/UI/IQVSceneDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "View/UI/QVChatUI.h"
#include "View/UI/QVMenuBtn.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

// Below the dialogs nothing installs them: the scenes open nothing and carry on (the
// tests' reset installs the game's again afterwards).
class IQVSceneDialogsTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // This comes after the base set-up, so that nothing done there can put the game's dialogs
        // back before the test runs.
        IQVSceneDialogs::install(nullptr);
        const std::string assets = writablePath() + "assets/";
        std::filesystem::create_directories(assets + "kvtResources/ui_new");
        std::filesystem::create_directories(assets + "images/icon");
        // The tap aims at the middle of the chat button, so its picture has to exist, with a size,
        // before the bar is built.
        testsupport::writePng(assets, "kvtResources/ui_new/kvtpng_ui_chat_btn.png", 41, 88);
        testsupport::writePng(assets, "kvtResources/ui_new/kvtpng_ui_report_btn.png", 41, 88);
        testsupport::writePng(assets, "kvtResources/ui_new/kvtpng_ui_chat_btnframe.png", 45, 92);
        testsupport::writePng(assets, "images/icon/icon_tishi.png", 34, 34);
    }
};

TEST_F(IQVSceneDialogsTest, WithoutTheDialogsTheChatBarOpensNoPanelAndComesBack) {
    IQVSceneDialogs* dialogs = IQVSceneDialogs::shared();
    ASSERT_NE(nullptr, dialogs);
    EXPECT_EQ(nullptr, dialogs->getChatDialog());
    EXPECT_EQ(nullptr, dialogs->getBattleReportDialog());
    EXPECT_EQ(nullptr, dialogs->getAttackResultRow(0));
    EXPECT_FALSE(dialogs->isArmyInTraining());
    EXPECT_EQ(0, dialogs->getSpeedArmyCost());

    QVChatUI* chat = QVChatUI::shared();
    scene_->addChild(chat);
    tap(centreOf(chat->getChatBtn()));
    // The bar hides on the tap before it knows whether a panel opens. The next update finds none
    // and shows the bar again; without that step the player would lose the buttons.
    EXPECT_FALSE(chat->isVisible()) << "the bar steps aside for the panel";
    chat->update();
    EXPECT_TRUE(chat->isVisible()) << "no panel is open";
}

} // namespace
} // namespace Quarvel
