#include "View/UI/QVMenuInfoUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVItem.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreSaveRequest.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Model/QVMapResStore.h"
#include "Model/QVWeaponFactory.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Dlg/QVBuildingInfoDlg.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "View/UI/QVMenuBtn.h"
#include "support/BaseWorld.h"

namespace Quarvel {
namespace {

class QVMenuInfoUITest : public testsupport::BaseWorldTest {
protected:
    void SetUp() override {
        BaseWorldTest::SetUp();
        centre_ = place(R"({"id": 1, "t": 14, "l": 2})", 10, 10);
        RTSTriggers::notify("Startup");
    }
    void TearDown() override {
        QVMenuInfoUI::purge();
        QVBuildingInfoDlg::purge();
        QVGetResourceDlg::clearOpened();
        BaseWorldTest::TearDown();
    }
    // The codes of the buttons the menu shows for the building, left to right.
    static std::vector<int> codes(QVBuilding* building) {
        QVMenuInfoUI* menu = QVMenuInfoUI::shared();
        menu->showMenu(building);
        std::vector<int> out;
        for (platform::Node* node : menu->getBtnContinar()->getChildren()) {
            out.push_back(static_cast<QVMenuBtn*>(node)->getData());
        }
        return out;
    }
    static QVMenuBtn* button(int index) {
        return static_cast<QVMenuBtn*>(QVMenuInfoUI::shared()->getBtnContinar()->getChildren().at(index));
    }
    static size_t lineCount() { return QVMenuInfoUI::shared()->getLblContinar()->getChildrenCount(); }

    QVBuilding* centre_ = nullptr;
};

using Codes = std::vector<int>;

TEST_F(QVMenuInfoUITest, LastLevelsWallsAndTrapsShowOnlyInformation) {
    EXPECT_EQ(codes(place(R"({"id": 2, "t": 6, "l": 1})", 16, 10)), Codes({7, 1}));
    EXPECT_EQ(codes(place(R"({"id": 3, "t": 6, "l": 3})", 20, 10)), Codes({7})) << "the last level";
    EXPECT_EQ(codes(place(R"({"id": 4, "t": 50, "l": 1})", 2, 2)), Codes({7})) << "a trap";
    QVBuilding* wall = place(R"({"id": 5, "t": 3, "l": 1})", 18, 16);
    wall->getItem()->type = "wall";
    EXPECT_EQ(codes(wall), Codes({7}));
}

TEST_F(QVMenuInfoUITest, TheTutorialOffersOnlyInformation) {
    QVLoginUser::shared()->setInTutorial(true);
    EXPECT_EQ(codes(place(R"({"id": 2, "t": 1, "l": 1})", 16, 10)), Codes({7}));
    EXPECT_EQ(codes(centre_), Codes({7}));
}

TEST_F(QVMenuInfoUITest, ConstructionAndUpgradeOfferCancelAndSpeedUp) {
    QVBuilding* building = place(R"({"id": 2, "t": 1, "l": 1})", 16, 10);
    building->setCountdownBuild(600);
    EXPECT_EQ(codes(building), Codes({6, 3}));
    EXPECT_EQ(button(1)->getLblDesc()->getString(), std::to_string(QVBuildingTemplete::speedupPrice(building)));
    building->setCountdownBuild(0);
    building->setCountdownUpgrade(300);
    EXPECT_EQ(codes(building), Codes({2, 3}));
}

TEST_F(QVMenuInfoUITest, RepairAllNeedsTwoDamagedBuildings) {
    QVBuilding* first = place(R"({"id": 2, "t": 1, "l": 1})", 16, 10);
    first->getModel()->setLife(first->getMaxLife() / 2);
    EXPECT_EQ(codes(first), Codes({3}));
    QVBuilding* second = place(R"({"id": 3, "t": 6, "l": 1})", 18, 16);
    second->getModel()->setLife(1);
    EXPECT_EQ(codes(first), Codes({3, 5}));
}

TEST_F(QVMenuInfoUITest, DebrisLockedBelowItsLevelAnswersWithTheLevelNeeded) {
    QVBuilding* debris = place(R"({"id": 11, "t": 1000, "l": 3})", 30, 30);
    EXPECT_EQ(codes(debris), Codes({1}));
    QVMenuBtn* clear = button(0);
    EXPECT_EQ(clear->getLblDesc()->getString(), "500");
    EXPECT_EQ(clear->getLblDesc()->getColor(), platform::Color3B(160, 160, 160));
    EXPECT_TRUE(clear->getImgBg() == nullptr || clear->getImgBg()->isGrey());
    const int before = QVPreSaveRequest::shared()->getCount();
    static_cast<QVDebrisTemplete*>(QVMenuInfoUI::shared()->getTemplete())->onClearClick(1);
    EXPECT_EQ(QVPreSaveRequest::shared()->getCount(), before);
    EXPECT_NE(QVEntityManager::shared()->getBuilding(11), nullptr);
}

TEST_F(QVMenuInfoUITest, UnaffordableDebrisOffersTheMissingMetal) {
    stockResources(100);
    QVBuilding* debris = place(R"({"id": 11, "t": 1000, "l": 1})", 30, 30);
    codes(debris);
    EXPECT_EQ(button(0)->getLblDesc()->getColor(), platform::Color3B(255, 153, 0));
    static_cast<QVDebrisTemplete*>(QVMenuInfoUI::shared()->getTemplete())->onClearClick(1);
    ASSERT_EQ(QVGetResourceDlg::getOpened().size(), 1u);
    EXPECT_EQ(QVGetResourceDlg::getOpened()[0]->getMissing()->getInteger("r1"), 200);
    EXPECT_EQ(QVGetResourceDlg::getOpened()[0]->getContext()->getInteger("t"), 100001);
    EXPECT_NE(QVEntityManager::shared()->getBuilding(11), nullptr);
}

TEST_F(QVMenuInfoUITest, AffordableDebrisIsClearedWithItsRequestChargeAndReward) {
    stockResources(1000);
    QVLoginUser::shared()->setBaseId(77);
    QVLoginUser::shared()->setCredits(10, 0);
    QVBuilding* debris = place(R"({"id": 11, "t": 1000, "l": 1})", 30, 30);
    codes(debris);
    EXPECT_EQ(button(0)->getLblDesc()->getColor(), platform::Color3B(255, 255, 255));
    const unsigned saves = QVGameWorld::shared()->getSaveNowCount();
    static_cast<QVDebrisTemplete*>(QVMenuInfoUI::shared()->getTemplete())->onClearClick(1);
    ASSERT_EQ(QVPreSaveRequest::shared()->getCount(), 1);
    QVData* request = QVPreSaveRequest::shared()->getRequest(0);
    EXPECT_STREQ(request->getString("mod"), "building");
    EXPECT_STREQ(request->getString("act"), "clear");
    EXPECT_EQ(request->getInteger("client_id"), 11);
    EXPECT_EQ(request->getInteger("base_id"), 77);
    EXPECT_EQ(QVGameWorld::shared()->getSaveNowCount(), saves + 1);
    const auto& removals = QVEntityManager::shared()->getRemovalList();
    EXPECT_NE(std::find(removals.begin(), removals.end(), debris), removals.end()) << "leaves at the next tick";
    EXPECT_EQ(QVGameWorld::shared()->getResource(0), 700);
    EXPECT_EQ(QVLoginUser::shared()->getCredits(), 70);
    EXPECT_EQ(QVMenuInfoUI::shared()->getBuilding(), nullptr);
}

TEST_F(QVMenuInfoUITest, MapStoresShowNoButtonsAndNoLinesWhenEmpty) {
    auto* store = dynamic_cast<QVMapResStore*>(place(R"({"id": 20, "t": 61, "l": 1})", 40, 40));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(codes(store), Codes());
    EXPECT_EQ(lineCount(), 0u);
    store->setStored(50);
    EXPECT_EQ(codes(store), Codes());
    EXPECT_EQ(lineCount(), 2u);
}

TEST_F(QVMenuInfoUITest, EachClickTellsTheTriggersItsButtonAndStopsWhilePaused) {
    QVBuilding* building = place(R"({"id": 2, "t": 1, "l": 1})", 16, 10);
    codes(building);
    auto* templete = static_cast<QVBuildingTemplete*>(QVMenuInfoUI::shared()->getTemplete());
    const struct {
        int code, buttonType;
    } cases[] = {{1, 4}, {2, 5}, {3, 6}, {6, 2}, {7, 3}};
    for (const auto& c : cases) {
        RTSTriggersBiz::shared()->setButtonType(0);
        const unsigned events = RTSTriggers::shared()->getNotifyCount("onButtonClick");
        templete->onMenuClick(c.code);
        EXPECT_EQ(RTSTriggersBiz::shared()->getButtonType(), c.buttonType) << c.code;
        EXPECT_EQ(RTSTriggers::shared()->getNotifyCount("onButtonClick"), events + 1) << c.code;
    }
    EXPECT_EQ(QVBuildingInfoDlg::shared()->getOpenCount(), 2u);
    EXPECT_TRUE(QVBuildingInfoDlg::shared()->getMode()) << "the last was information";
    RTSTriggersBiz::shared()->setGameIsPaused(true);
    templete->onMenuClick(1);
    EXPECT_EQ(QVBuildingInfoDlg::shared()->getOpenCount(), 2u) << "paused by the triggers";
    const unsigned events = RTSTriggers::shared()->getNotifyCount("onButtonClick");
    templete->onMenuClick(5);
    EXPECT_EQ(RTSTriggers::shared()->getNotifyCount("onButtonClick"), events) << "repair all tells no one";
}

TEST_F(QVMenuInfoUITest, LinesRiseWithTheZoom) {
    EXPECT_FLOAT_EQ(QVMenuInfoUI::zoomFactor(6), 3.05f);
    EXPECT_FLOAT_EQ(QVMenuInfoUI::zoomFactor(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(QVMenuInfoUI::zoomFactor(4.5f), 1.55f);
    EXPECT_FLOAT_EQ(QVMenuInfoUI::zoomFactor(3), 1.1f);
}

TEST_F(QVMenuInfoUITest, ButtonsSitSideBySideAndTheRowIsCentred) {
    QVBuilding* building = place(R"({"id": 2, "t": 6, "l": 1})", 16, 10);
    const Codes shown = codes(building);
    ASSERT_EQ(shown.size(), 2u);
    const int size = building->getItem()->itemData.sizeX;
    int d = 0;
    if (size <= 40) {
        d = static_cast<int>(-size * 0.6f);
    } else if (size <= 120) {
        d = static_cast<int>(-size * 0.4f);
    }
    EXPECT_EQ(button(0)->getPosition(), platform::Vec2(0, static_cast<float>(d)));
    EXPECT_EQ(button(1)->getPosition(), platform::Vec2(100, static_cast<float>(d)));
    EXPECT_EQ(QVMenuInfoUI::shared()->getBtnContinar()->getPosition(), platform::Vec2(-100, 0));
    ASSERT_EQ(lineCount(), 1u);
    EXPECT_EQ(QVMenuInfoUI::shared()->getLblContinar()->getChildren()[0]->getPosition(),
              platform::Vec2(0, static_cast<float>(static_cast<int>(size * 0.70710677f))));
}

TEST_F(QVMenuInfoUITest, ATrainingBarracksOffersCancelAndSpeedUpInsteadOfProduce) {
    auto* barracks = dynamic_cast<QVWeaponFactory*>(place(R"({"id": 6, "t": 56, "l": 1})", 20, 20));
    ASSERT_NE(barracks, nullptr);
    EXPECT_EQ(codes(barracks), Codes({7, 1, 1}));
    auto* templete = static_cast<QVBarracksTemplete*>(QVMenuInfoUI::shared()->getTemplete());
    templete->getProduceBtn()->onTouchClick(templete->getProduceBtn(), nullptr);
    EXPECT_EQ(RTSTriggersBiz::shared()->getButtonType(), 8);
    barracks->setProductionCountdown(30);
    EXPECT_EQ(codes(barracks), Codes({2, 1}));
    EXPECT_EQ(button(1)->getLblDesc()->getString(), std::to_string(templete->productionPrice()));
}

TEST_F(QVMenuInfoUITest, NothingShowsOutsideBuildMode) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
    QVBuilding* building = place(R"({"id": 2, "t": 1, "l": 1})", 16, 10);
    EXPECT_EQ(codes(building), Codes());
    EXPECT_EQ(QVMenuInfoUI::shared()->getBuilding(), nullptr);
}

} // namespace
} // namespace Quarvel
