/*
 * Builds the main menu on a test scene and checks what it shows and where its buttons lead. The
 * build badge comes from the placed buildings and the loaded configuration, so a test prepares
 * both before it creates the menu. Later changes, such as the tutorial flag, are picked up by
 * calling tick. Clicks go straight to onMenuClick with a button code, and their effect is read
 * from shared objects: dialog open counts, trigger notifications and the tutorial's pointer.
 */
#include "View/UI/QVMainMenuUI.h"

#include <gtest/gtest.h>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVJson.h"
#include "Game/QVEntityManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVBuilding.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Files/FileUtils.h"
#include "View/Dlg/QVAwardDlg.h"
#include "View/UI/QVMenuBtn.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVSpeedArmyDlg.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

class QVMainMenuUITest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        const std::string assets = writablePath() + "assets/";
        std::filesystem::create_directories(assets + "images/icon");
        std::filesystem::create_directories(assets + "kvtResources/ui_new");
        for (const char* name : {"images/icon/icon_build.png", "images/icon/icon_btn_bg_green.png",
                                 "kvtResources/ui_new/kvtpng_icon_home.png"}) {
            // The size matters for layout: a button 100 wide with a margin of 5 in a window 1024
            // wide gives the world-map button its x of 1024 - 105 = 919.
            testsupport::writePng(assets, name, 100, 100);
        }
        for (const char* name : {"images/icon/icon_quick_add.png", "images/icon/icon_speed_create.png"}) {
            testsupport::writePng(assets, name, 60, 60);
        }
        testsupport::writePng(assets, "images/icon/ui_bg_push.png", 30, 30);
        // The tests change the loaded items in place, such as quantities, costs and storage, so
        // the configuration is set up again for each of them.
        QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
        RTSTriggers::notify("Startup");   // the trigger engine counts events once armed
    }
    void TearDown() override {
        QVEntityManager::shared()->clear();
        QVSpeedArmyDlg::purge();
        QVQuickAddInfoDlg::purge();
        RTSTriggerActionPromptUI::purge();
        RTSUIPrompt::purge();
        UITest::TearDown();
    }
    // A base centre of the level on the base: what the build badge counts from.
    static void baseCentre(int level) {
        QVData* record = QVJson::decode("{\"id\": 1, \"t\": 14, \"l\": " + std::to_string(level) + "}");
        QVBuilding* building = QVEntityManager::shared()->createBuilding(record);
        // The building has been made from the record by now, so the test gives up its own
        // reference.
        record->release();
        ASSERT_NE(building, nullptr);
        // The building is marked as placed before the handler updates its totals, so that the
        // update sees it as standing on the base.
        building->setPlaced(true);
        QVEntityManager::shared()->updateGlobalBuildingHandler();
    }
    QVMainMenuUI* menu() {
        QVMainMenuUI* m = QVMainMenuUI::create();
        scene_->addChild(m);
        return m;
    }
    // Counts trigger notifications in place of looking at a dialog. The count keeps growing, so
    // callers compare it with a value taken beforehand.
    static unsigned buildDialogOpens() { return RTSTriggers::shared()->getNotifyCount("onDialogOpen"); }
};

TEST_F(QVMainMenuUITest, TheBuildBadgeCountsUpTo99AndHidesAtNone) {
    QVMainMenuUI* none = menu();
    EXPECT_FALSE(none->getBuildBtn()->getLblTopDesc()->isVisible());
    EXPECT_FALSE(none->getBuildBtn()->getImgRTIcon()->isVisible());
    EXPECT_FALSE(none->getWorldMapBtn()->getImgRTIcon()->isVisible());

    baseCentre(2);
    QVItem* factory = QVConfigs::shared()->getItem(1);
    // Fills ten levels with the same 150, so the base centre's level 2 does not limit the count.
    // With the requirements cleared as well, at least 150 buildings are on offer and the badge
    // must stop at 99.
    factory->quantity.assign(10, 150);   // 150 metal factories allowed, whatever stands
    for (auto* cost : factory->costs) cost->requirements.clear();
    // A second menu is created because the first one was built when the base was still empty.
    QVMainMenuUI* many = menu();
    EXPECT_EQ(many->getBuildBtn()->getLblTopDesc()->getString(), "99");
    EXPECT_TRUE(many->getBuildBtn()->getLblTopDesc()->isVisible());
    EXPECT_TRUE(many->getBuildBtn()->getImgRTIcon()->isVisible());
    EXPECT_EQ(many->getBuildBtn()->getPosition(), platform::Vec2(5, 5));
    EXPECT_EQ(many->getWorldMapBtn()->getPosition(), platform::Vec2(1024 - 105, 5));
}

TEST_F(QVMainMenuUITest, DuringATriggerPauseBuildOpensOnlyWhenTheTutorialPointsAtIt) {
    QVMainMenuUI* m = menu();
    RTSTriggersBiz::shared()->setGameIsPaused(true);
    const unsigned before = buildDialogOpens();
    m->onMenuClick(QVMainMenuUI::BUILD);
    // The refused tap still plays the click sound, so the sound alone does not tell that the
    // dialog opened.
    EXPECT_EQ(buildDialogOpens(), before);
    EXPECT_EQ(RTSAudio::shared()->getLastPlayed(), "snd_click");
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(10000, "");
    m->onMenuClick(QVMainMenuUI::BUILD);
    EXPECT_EQ(buildDialogOpens(), before + 1);
}

TEST_F(QVMainMenuUITest, TheTutorialHidesQuickRefillAndSpeedArmy) {
    baseCentre(2);
    QVData* record = QVJson::decode(R"({"id": 2, "t": 56, "l": 1})");
    QVBuilding* barracks = QVEntityManager::shared()->createBuilding(record);
    record->release();
    ASSERT_NE(barracks, nullptr);
    barracks->setPlaced(true);
    QVMainMenuUI* m = menu();
    // The flag takes effect at the next tick, not at once, which is why each change is followed by
    // one.
    QVLoginUser::shared()->setInTutorial(true);
    m->tick(1);
    EXPECT_FALSE(m->getQuickRefillBtn()->isVisible());
    EXPECT_FALSE(m->getSpeedArmyBtn()->isVisible());
    QVLoginUser::shared()->setInTutorial(false);
    m->tick(1);
    EXPECT_FALSE(m->getQuickRefillBtn()->isVisible()) << "an empty barracks without an arm is not short";
    // With an arm of 40 places recorded, the barracks of 200 places misses 5 units.
    QVConfigs::shared()->getItem(56)->population = {200};
    QVConfigs::shared()->getItem(302)->storage = 40;
    // The 2 is the id from the barracks' record above; it ties the chosen arm to that building.
    QVChangeArmyDlg::shared()->updateUnitDic(2, QVConfigs::shared()->getItem(302));
    m->tick(1);
    EXPECT_TRUE(m->getQuickRefillBtn()->isVisible()) << "an empty barracks with an arm has room";
    EXPECT_FALSE(m->getSpeedArmyBtn()->isVisible()) << "nothing in production";
}

TEST_F(QVMainMenuUITest, EachCodeReachesItsDialog) {
    QVMainMenuUI* m = menu();
    m->onMenuClick(QVMainMenuUI::AWARD);
    m->onMenuClick(QVMainMenuUI::QUICK_REFILL);
    m->onMenuClick(QVMainMenuUI::SPEED_ARMY);
    EXPECT_EQ(QVAwardDlg::shared()->getOpenCount(), 1u);
    EXPECT_EQ(QVQuickAddInfoDlg::shared()->getOpenCount(), 1u);
    EXPECT_EQ(QVSpeedArmyDlg::shared()->getOpenCount(), 1u);
    // A tap on the world-map button shows the map and takes the tutorial's pointer off it.
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(20000, "");
    // The pointer is shown on purpose first, so that finding its container hidden afterwards is
    // the result of the tap.
    RTSUIPrompt::shared()->show(m->getWorldMapBtn());
    m->onMenuClick(QVMainMenuUI::WORLD_MAP);
    EXPECT_FALSE(RTSUIPrompt::shared()->getContainer()->isVisible());
}

TEST_F(QVMainMenuUITest, TheTutorialPointsAtTheBuildButtonWhenNothingCoversIt) {
    QVMainMenuUI* m = menu();
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(10003, "");
    // Nothing is clicked here: the tick alone has to turn the trigger's target into a visible
    // pointer on the build button.
    m->tick(1);
    EXPECT_EQ(RTSUIPrompt::shared()->getTarget(), m->getBuildBtn());
    EXPECT_TRUE(RTSUIPrompt::shared()->getContainer()->isVisible());
}

} // namespace
} // namespace Quarvel
