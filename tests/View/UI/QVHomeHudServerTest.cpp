// The home screen's HUD against the loopback server: the own base loads with its header
// and menu, a tapped building shows its context menu, and what its buttons do reaches the
// next base save.
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVBuilding.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVResourceFactory.h"
#include "Model/QVStore.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVBuildingInfoDlg.h"
#include "View/Dlg/QVSpeedUpDlg.h"
#include "View/UI/QVHeaderUI.h"
#include "View/UI/QVMainMenuUI.h"
#include "View/UI/QVMenuBtn.h"
#include "View/UI/QVMenuInfoUI.h"
#include "support/ModeWorld.h"
#include "support/UIWorld.h"

namespace {

using namespace Quarvel;

// The tests rely on these ids: building 5 is upgraded from level 1, building 2 must cast to
// QVResourceFactory, and 9 is the debris of type 1000. An r1 of 5000 is what the header is
// expected to print as 5,000. The base centre, type 14, stands at level 2, below the level 5 at
// which the third resource appears.
const char* kOwnBase = R"({"baseid": 8, "name": "Seven", "level": 3, "basepoints": 40, "protected": 0,
    "resources": {"r1": 5000, "r2": 5000, "r3": 0, "r4": 0, "r5": 0},
    "buildingdata": [{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}, {"id": 2, "t": 1, "l": 1, "x": 16, "y": 10},
                     {"id": 3, "t": 3, "l": 2, "x": 10, "y": 16}, {"id": 4, "t": 4, "l": 2, "x": 16, "y": 16},
                     {"id": 5, "t": 6, "l": 1, "x": 22, "y": 16}, {"id": 9, "t": 1000, "l": 1, "x": 30, "y": 30}]})";

using testsupport::buildingOf;

class QVHomeHudServerTest : public testsupport::ModeWorldTest {
protected:
    void SetUp() override {
        ModeWorldTest::SetUp();
        scene_ = platform::Scene::create();
        platform::Director::shared().runWithScene(scene_);
        // This frame puts the scene on stage, so the layers are attached to a scene that is
        // already running.
        platform::Director::shared().mainLoop(0.025f);
        scene_->addChild(QVUILayers::shared());
        // The base has to be seeded on the server before the load that fetches it.
        seedOwnBase(kOwnBase);
        loadOwnBase();
        // As the UI manager's setup of build mode does.
        QVUILayers::shared()->addChild(QVHeaderUI::shared());
        menu_ = QVMainMenuUI::create();
        QVUILayers::shared()->addChild(menu_);
        platform::Director::shared().mainLoop(0.025f);
    }
    // The dialogs, the header and the menu layers are shared objects that outlive a test. If they
    // stayed, the open count of exactly 1 expected by the upgrade test could include openings from
    // an earlier test.
    void TearDown() override {
        QVSpeedUpDlg::clearOpened();
        testsupport::purgeUI();
        QVHeaderUI::purge();
        QVBuildingInfoDlg::purge();
        platform::Director::shared().reset();
        ModeWorldTest::TearDown();
    }
    // A tap on a building of the base, then on the menu's button of the code.
    static QVMenuBtn* tapBuilding(int id, int code) {
        // Finds the button without pressing it, so the caller clicks it or calls its handler. The
        // result is null when the menu offers no button with that code, and callers assert on that
        // before using it.
        QVBuilding* building = QVEntityManager::shared()->getBuilding(static_cast<unsigned>(id));
        QVUIManager::shared()->showMenu(building);
        for (platform::Node* node : QVMenuInfoUI::shared()->getBtnContinar()->getChildren()) {
            auto* button = static_cast<QVMenuBtn*>(node);
            if (button->getData() == code) return button;
        }
        return nullptr;
    }
    static void click(QVMenuBtn* button) { button->onTouchClick(button, nullptr); }
    // Waits for the next base save to be answered.
    void untilSaved(int saves) {
        // The count runs from the start of the test, so a second wait passes 2, not 1. The loop
        // gives up after 20 steps, and the equality also fails when more saves went out than
        // expected. A failed ASSERT leaves this helper but not the test that called it.
        for (int i = 0; i < 20 && baseSaveCount() < saves; ++i) second();
        ASSERT_EQ(baseSaveCount(), saves);
    }

    platform::Scene* scene_ = nullptr;
    QVMainMenuUI* menu_ = nullptr;
};

TEST_F(QVHomeHudServerTest, TheBaseLoadsWithItsHeaderAndMenu) {
    QVHeaderUI* header = QVHeaderUI::shared();
    EXPECT_EQ(testsupport::labelText(header->member("pLblRes1")), "5,000");
    EXPECT_EQ(testsupport::labelText(header->member("pLblUserName")), "Seven");
    EXPECT_TRUE(header->member("pNodeModeBuild")->isVisible());
    EXPECT_FALSE(header->member("pNodeRes3")->isVisible()) << "uranium from base-centre level 5";
    EXPECT_TRUE(menu_->getBuildBtn()->isVisible());
}

TEST_F(QVHomeHudServerTest, UpgradeSpeedUpAndCancelReachTheSave) {
    // What a code means depends on the building: here 1 is upgrade, 2 cancel and 3 speed-up, while
    // the same 1 collects at building 2 and clears at building 9.
    QVMenuBtn* upgrade = tapBuilding(5, 1);
    ASSERT_NE(upgrade, nullptr);
    click(upgrade);
    ASSERT_EQ(QVBuildingInfoDlg::shared()->getOpenCount(), 1u);
    EXPECT_FALSE(QVBuildingInfoDlg::shared()->getMode()) << "the upgrade offer";
    // The upgrade goes through the building the dialog holds, so the countdown found on building 5
    // below also shows that the dialog was opened for the right one.
    QVBuildingInfoDlg::shared()->getBuilding()->upgrade();   // the offer's own button
    QVBuilding* plant = QVEntityManager::shared()->getBuilding(5);
    ASSERT_GT(plant->getCountdownUpgrade(), 0);
    // Waiting here gives the running upgrade a save of its own; the level and metal read at the
    // end then come from the second save, made after the cancel.
    untilSaved(1);

    QVMenuBtn* speedup = tapBuilding(5, 3);
    ASSERT_NE(speedup, nullptr);
    click(speedup);
    ASSERT_EQ(QVSpeedUpDlg::getOpened().size(), 1u);
    EXPECT_EQ(QVSpeedUpDlg::getOpened()[0]->getBuilding(), plant);

    QVMenuBtn* cancel = tapBuilding(5, 2);
    ASSERT_NE(cancel, nullptr);
    click(cancel);
    // The template belongs to the menu shown last, so this unchecked cast depends on the
    // tapBuilding(5, 2) just above.
    static_cast<QVBuildingTemplete*>(QVMenuInfoUI::shared()->getTemplete())->onCancelUpgrade(nullptr);   // confirmed
    EXPECT_EQ(plant->getCountdownUpgrade(), 0);
    untilSaved(2);
    // The caller owns the record and releases it once, at the end; the items reached through it
    // are borrowed and are not released.
    QVData* record = stored();
    EXPECT_EQ(buildingOf(record->getItem("base"), 5)->getInteger("l"), 1);
    // Comparing with the world's current metal avoids repeating the refund rule here: whatever the
    // cancel gave back, the server must hold the same amount.
    EXPECT_EQ(record->getItem("base")->getItem("resources")->getInteger("r1"), QVGameWorld::shared()->getResource(0));
    record->release();
}

TEST_F(QVHomeHudServerTest, CollectingAndClearingDebrisReachTheSave) {
    auto* factory = dynamic_cast<QVResourceFactory*>(QVEntityManager::shared()->getBuilding(2));
    ASSERT_NE(factory, nullptr);
    QVGameWorld::shared()->charge(0, 1000, false, true);   // room for the metal
    // This takes the first save for the charge, which makes the clearing's save the second one,
    // read further down as item 1.
    untilSaved(1);
    factory->setStored(120);
    QVMenuBtn* collect = tapBuilding(2, 1);
    ASSERT_NE(collect, nullptr);
    // Read after the charge, so both later checks are relative: collecting gives before + 120, and
    // clearing then costs 300, which leaves before - 180.
    const int before = QVGameWorld::shared()->getResource(0);
    static_cast<QVResourceTemplete*>(QVMenuInfoUI::shared()->getTemplete())->onCollectClick(1);
    EXPECT_EQ(QVGameWorld::shared()->getResource(0), before + 120);

    const int credits = QVLoginUser::shared()->getCredits();
    QVMenuBtn* clear = tapBuilding(9, 1);
    ASSERT_NE(clear, nullptr);
    click(clear);
    EXPECT_EQ(QVLoginUser::shared()->getCredits(), credits + 60);
    EXPECT_EQ(QVGameWorld::shared()->getResource(0), before + 120 - 300);
    QVEntityManager::shared()->tickFast(0.025f);
    // The clearing's request goes at once; its charge follows with the next save.
    untilSaved(3);

    QVData* record = stored();
    QVData* base = record->getItem("base");
    EXPECT_EQ(buildingOf(base, 9), nullptr) << "the debris left the stored base";
    EXPECT_EQ(base->getItem("resources")->getInteger("r1"), QVGameWorld::shared()->getResource(0));
    record->release();
    QVData* saves = baseSaves();
    // Items count from 0, so 1 is the second save. The text is copied into a string because the
    // list is released on the next line.
    const std::string presave = saves->getItem(1)->getString("presave");
    saves->release();
    EXPECT_NE(presave.find(R"("act":"clear")"), std::string::npos) << presave;
    EXPECT_NE(presave.find(R"("client_id":9)"), std::string::npos) << presave;
    QVData* players = QVJson::decode(server_.players());
    ASSERT_NE(players, nullptr);
    // The reward is checked on both sides: the client added 60 to its own credits above, and the
    // server's player record must show the same 60 on top of its 1000.
    EXPECT_EQ(players->getItem("p-7")->getInteger("credits"), 1000 + 60) << "the server paid the reward too";
    players->release();
}

} // namespace
