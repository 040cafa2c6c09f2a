/*
 * Drives the chat bar with its chat and report buttons through unread counts, the world map, an
 * opened panel and the tutorial. A tapped button hides the bar and slides its dialog in, and the
 * bar stays away until the dialog's close callback brings it back. update() picks the button that
 * fits the current screen, so the tests call it after they change the map or the panel. The
 * pictures are written before the bar is first created.
 */
#include "View/UI/QVChatUI.h"

#include <gtest/gtest.h>

#include "Game/QVLoginUser.h"
#include "Platform/Draw/Sprite.h"
#include "View/Dlg/QVBattleReportDlg.h"
#include "View/Dlg/QVChatDlg.h"
#include "View/UI/QVMenuBtn.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/v2/QVLabelElement.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

class QVChatUITest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        const std::string assets = writablePath() + "assets/";
        std::filesystem::create_directories(assets + "kvtResources/ui_new");
        std::filesystem::create_directories(assets + "images/icon");
        testsupport::writePng(assets, "kvtResources/ui_new/kvtpng_ui_chat_btn.png", 41, 88);
        testsupport::writePng(assets, "kvtResources/ui_new/kvtpng_ui_report_btn.png", 41, 88);
        testsupport::writePng(assets, "kvtResources/ui_new/kvtpng_ui_chat_btnframe.png", 45, 92);
        testsupport::writePng(assets, "images/icon/icon_tishi.png", 34, 34);
    }
    void TearDown() override {
        // The dialogs are shared objects, so a panel opened by one test is purged before the next
        // can find it.
        QVChatDlg::purge();
        QVBattleReportDlg::purge();
        UITest::TearDown();
    }
    QVChatUI* enter() {
        QVChatUI* chat = QVChatUI::shared();
        scene_->addChild(chat);
        return chat;
    }
};

TEST_F(QVChatUITest, TheBadgeShowsTheUnreadCountUpTo99) {
    QVChatUI* chat = enter();
    EXPECT_EQ(chat->getshowType(), 1) << "world at construction";
    const struct {
        const char* channel;
        int count;
        int type, shown;
        bool badge;
    } cases[] = {{"", 5, 0, 5, true}, {"w", 120, 1, 99, true}, {"u", 0, 2, 0, false}};
    // The empty channel gives type 0, "w" type 1 and "u" type 2. 120 unread messages are shown as
    // 99, and a count of 0 hides the badge.
    for (const auto& c : cases) {
        chat->setChatInfo(c.channel, c.count);
        EXPECT_EQ(chat->getshowType(), c.type) << c.channel;
        EXPECT_EQ(chat->getchatNum(), c.shown);
        EXPECT_EQ(chat->getBadge()->isVisible(), c.badge);
        if (c.badge) {
            EXPECT_EQ(chat->getBadge()->getTextContent(), std::to_string(c.shown));
        }
    }
}

TEST_F(QVChatUITest, TheReportButtonTakesTheChatButtonsPlaceOnTheWorldMap) {
    QVChatUI* chat = enter();
    EXPECT_EQ(chat->getPosition(), platform::Vec2(0, 768 / 2 - 60));
    chat->update();
    EXPECT_TRUE(chat->getChatBtn()->isVisible());
    EXPECT_FALSE(chat->getReportBtn()->isVisible());
    // The purge drops whatever map an earlier test left, so the map shown here starts from its own
    // state.
    IQVWorldMap::purge();   // a fresh map
    QVWorldMap* map = QVWorldMap::shared();
    map->setVisible(true);
    // Showing the map does not change the bar by itself; the buttons and their frames swap in the
    // next update.
    chat->update();
    EXPECT_FALSE(chat->getChatBtn()->isVisible());
    EXPECT_FALSE(chat->getChatFrame()->isVisible());
    EXPECT_TRUE(chat->getReportBtn()->isVisible());
    EXPECT_TRUE(chat->getReportFrame()->isVisible());
}

TEST_F(QVChatUITest, AButtonSlidesItsPanelInAndStepsAsideUntilItCloses) {
    QVChatUI* chat = enter();
    tap(centreOf(chat->getChatBtn()));
    EXPECT_FALSE(chat->isVisible());
    QVChatDlg* panel = QVChatDlg::shared();
    ASSERT_TRUE(panel->isRunning());
    // The panel starts 336 to the left of its place and is at (0, 0) after six frames.
    EXPECT_EQ(panel->getPosition(), platform::Vec2(-336, 0));
    frames(6);
    EXPECT_EQ(panel->getPosition(), platform::Vec2(0, 0));
    chat->update();
    EXPECT_FALSE(chat->isVisible()) << "the panel is still open";
    // The closing callback shows the bar at once, without waiting for another update.
    panel->onCloseDialogActionCallBack();
    EXPECT_TRUE(chat->isVisible());
}

TEST_F(QVChatUITest, TheTutorialKeepsTheButtonsAway) {
    // The flag is set before the bar enters the scene, because its visibility is read right after
    // that with no update between.
    QVLoginUser::shared()->setInTutorial(true);
    EXPECT_FALSE(enter()->isVisible());
}

} // namespace
} // namespace Quarvel
