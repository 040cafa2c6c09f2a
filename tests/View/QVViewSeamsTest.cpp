/*
 * Checks that the interfaces through which lower layers reach the UI lead to the UI's own objects.
 * expectTheUIsOwn() calls each interface and looks for the effect on the concrete UI class, and
 * both tests end in it: one with the seams as the set-up leaves them, the other after emptying and
 * refilling them. The seams are shared state, so a test that empties them has to install them
 * again.
 */
#include "View/QVViewSeams.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/IQVBuildingMenu.h"
#include "Foundation/IQVUIFacade.h"
#include "Game/IQVModeScreens.h"
#include "Game/IQVScenes.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVBattleReportDlg.h"
#include "View/Dlg/QVChatDlg.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/QVLoadingScene.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/QVUIManager.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

class QVViewSeamsTest : public testsupport::UITest {
protected:
    // The two dialogs are created on demand by the checks, so they are purged here, before the
    // base class takes down the world they belong to.
    void TearDown() override {
        QVChatDlg::purge();
        QVBattleReportDlg::purge();
        UITest::TearDown();
    }

    // What the layers below the UI reach through its seams is the UI's own.
    void expectTheUIsOwn() {
        // The cast matters: an interface inside a class can lie at another address than the
        // object, so both sides are compared as the interface type.
        EXPECT_EQ(static_cast<IQVUIFacade*>(QVUIFacade::shared()), IQVUIFacade::shared());

        IQVUIFacade::shared()->showTip("receive_reward", 1000);
        ASSERT_FALSE(QVUIManager::shared()->getShownTips().empty());
        EXPECT_EQ(std::make_pair(std::string("receive_reward"), 1000), QVUIManager::shared()->getShownTips().back());

        platform::Scene* loading = IQVScenes::shared()->createLoadingScene();
        EXPECT_NE(nullptr, dynamic_cast<QVLoadingScene*>(loading));
        EXPECT_FALSE(IQVScenes::shared()->isGameSceneShown()) << "the test's scene is no game scene";

        QVMenuInfoUI* menu = QVMenuInfoUI::shared();
        EXPECT_FALSE(IQVBuildingMenu::shared()->isShow());
        // The menu counts as shown once it is in the scene. Hiding it through the interface has to
        // take it out again and clear it once.
        scene_->addChild(menu);
        EXPECT_TRUE(IQVBuildingMenu::shared()->isShow());
        const unsigned cleared = menu->getClearCount();
        IQVBuildingMenu::shared()->hideMenu(true);
        EXPECT_FALSE(IQVBuildingMenu::shared()->isShow());
        EXPECT_EQ(cleared + 1, menu->getClearCount());

        EXPECT_EQ(static_cast<QVUIDialog*>(QVChatDlg::shared()), IQVSceneDialogs::shared()->getChatDialog());
        EXPECT_EQ(static_cast<QVUIDialog*>(QVBattleReportDlg::shared()),
                  IQVSceneDialogs::shared()->getBattleReportDialog());
    }
};

TEST_F(QVViewSeamsTest, TheUIFillsTheSeamsOfTheLayersBelowIt) {
    expectTheUIsOwn();
}

TEST_F(QVViewSeamsTest, InstallingAgainPutsTheUIBackInEverySeam) {
    IQVUIFacade::install(nullptr);
    IQVModeScreens::install(nullptr);
    IQVScenes::install(nullptr);
    IQVBuildingMenu::install(nullptr);
    IQVSceneDialogs::install(nullptr);
    // With nothing installed, shared() can still be called and creates no scene. This proves that
    // the seams were really empty before the UI is put back.
    EXPECT_EQ(nullptr, IQVScenes::shared()->createLoadingScene());
    installViewSeams();
    // The second call checks that installing twice does no harm.
    installViewSeams();
    expectTheUIsOwn();
}

} // namespace
} // namespace Quarvel
