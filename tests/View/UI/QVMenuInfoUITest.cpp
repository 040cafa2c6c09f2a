/*
 * Shows the building menu for buildings placed in a test world and compares the codes of its
 * buttons, in order, with what the building's state allows. showMenu picks a templete for the
 * building, and the templete makes the buttons and text lines and answers the clicks. Tests click
 * through the templete or a button, without screen touches, and then read the dialogs, triggers,
 * saved requests and resources. Menu, dialogs and managers are shared objects, so the menu has to
 * be shown again after a state changes.
 */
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
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Model/QVAcademy.h"
#include "Model/QVFriendManager.h"
#include "Model/QVTechnologyCenter.h"
#include "Foundation/QVStorage.h"
#include "Model/QVUnionModel.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVSpeedUpDlg.h"
#include "View/Dlg/hero/QVHeroAltarDlg.h"
#include "View/UI/QVMenuBtn.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "View/UI/v2/dlg/technology/QVTechnologyDlg.h"
#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"
#include "View/UI/v2/dlg/union/QVUnionJoinDlg.h"
#include "support/BaseWorld.h"

namespace Quarvel {
namespace {

class QVMenuInfoUITest : public testsupport::BaseWorldTest {
protected:
    void SetUp() override {
        BaseWorldTest::SetUp();
        // The centre is at level 2, so debris at level 3 is locked in the tests below while debris
        // at level 1 can be cleared.
        centre_ = place(R"({"id": 1, "t": 14, "l": 2})", 10, 10);
        RTSTriggers::notify("Startup");
    }
    void TearDown() override {
        // Menu and dialogs are shared, so they are dropped after each test. Otherwise the open
        // counts checked below would carry over.
        QVMenuInfoUI::purge();
        QVBuildingInfoDlg::purge();
        QVGetResourceDlg::clearOpened();
        BaseWorldTest::TearDown();
    }
    // The codes of the buttons the menu shows for the building, left to right.
    static std::vector<int> codes(QVBuilding* building) {
        // Also leaves the menu open for the building. Some tests call this for that effect alone,
        // and button() and getTemplete() then refer to the building shown last.
        QVMenuInfoUI* menu = QVMenuInfoUI::shared();
        menu->showMenu(building);
        std::vector<int> out;
        for (platform::Node* node : menu->getBtnContinar()->getChildren()) {
            // The cast relies on this container holding nothing but menu buttons.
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
    // Code 7 is information and 1 is upgrade. A building's own button may carry 1 as well, so the
    // place in the row matters too.
    EXPECT_EQ(codes(place(R"({"id": 2, "t": 6, "l": 1})", 16, 10)), Codes({7, 1}));
    EXPECT_EQ(codes(place(R"({"id": 3, "t": 6, "l": 3})", 20, 10)), Codes({7})) << "the last level";
    EXPECT_EQ(codes(place(R"({"id": 4, "t": 50, "l": 1})", 2, 2)), Codes({7})) << "a trap";
    QVBuilding* wall = place(R"({"id": 5, "t": 3, "l": 1})", 18, 16);
    // The type on the item is overwritten, so it is the item's type and not its id that leaves
    // information alone.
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
    // A running construction offers its own cancel code, 6, while a running upgrade below offers
    // 2. Speed-up is 3 in both cases.
    building->setCountdownBuild(600);
    EXPECT_EQ(codes(building), Codes({6, 3}));
    EXPECT_EQ(button(1)->getLblDesc()->getString(), std::to_string(QVBuildingTemplete::speedupPrice(building)));
    // The first countdown is ended so that the building is upgrading and no longer under
    // construction.
    building->setCountdownBuild(0);
    building->setCountdownUpgrade(300);
    EXPECT_EQ(codes(building), Codes({2, 3}));
}

TEST_F(QVMenuInfoUITest, RepairAllNeedsTwoDamagedBuildings) {
    QVBuilding* first = place(R"({"id": 2, "t": 1, "l": 1})", 16, 10);
    first->getModel()->setLife(first->getMaxLife() / 2);
    // With a single damaged building, repair all would do no more than the building's own repair,
    // so code 5 is left out.
    EXPECT_EQ(codes(first), Codes({3}));
    QVBuilding* second = place(R"({"id": 3, "t": 6, "l": 1})", 18, 16);
    second->getModel()->setLife(1);
    // The menu is still that of the first building: the second adds code 5 through the state of
    // the base, not through its own.
    EXPECT_EQ(codes(first), Codes({3, 5}));
}

TEST_F(QVMenuInfoUITest, DebrisLockedBelowItsLevelAnswersWithTheLevelNeeded) {
    QVBuilding* debris = place(R"({"id": 11, "t": 1000, "l": 3})", 30, 30);
    EXPECT_EQ(codes(debris), Codes({1}));
    QVMenuBtn* clear = button(0);
    EXPECT_EQ(clear->getLblDesc()->getString(), "500");
    EXPECT_EQ(clear->getLblDesc()->getColor(), platform::Color3B(160, 160, 160));
    // The background may be missing if its picture was not found; if it is there, it has to be
    // grey.
    EXPECT_TRUE(clear->getImgBg() == nullptr || clear->getImgBg()->isGrey());
    const int before = QVPreSaveRequest::shared()->getCount();
    // The handler is called directly, so it has to check the level itself and cannot rely on the
    // grey look of the button. Neither a request nor a removal may follow.
    static_cast<QVDebrisTemplete*>(QVMenuInfoUI::shared()->getTemplete())->onClearClick(1);
    EXPECT_EQ(QVPreSaveRequest::shared()->getCount(), before);
    EXPECT_NE(QVEntityManager::shared()->getBuilding(11), nullptr);
}

TEST_F(QVMenuInfoUITest, UnaffordableDebrisOffersTheMissingMetal) {
    // The clearing costs 300, so a stock of 100 leaves 200 missing, which is the amount the dialog
    // has to ask for.
    stockResources(100);
    QVBuilding* debris = place(R"({"id": 11, "t": 1000, "l": 1})", 30, 30);
    codes(debris);
    // Orange means that the level is reached but the metal is short; grey is kept for locked
    // debris.
    EXPECT_EQ(button(0)->getLblDesc()->getColor(), platform::Color3B(255, 153, 0));
    static_cast<QVDebrisTemplete*>(QVMenuInfoUI::shared()->getTemplete())->onClearClick(1);
    ASSERT_EQ(QVGetResourceDlg::getOpened().size(), 1u);
    EXPECT_EQ(QVGetResourceDlg::getOpened()[0]->getMissing()->getInteger("r1"), 200);
    EXPECT_EQ(QVGetResourceDlg::getOpened()[0]->getContext()->getInteger("t"), 100001);
    // The debris has to stay as long as the missing metal is not supplied.
    EXPECT_NE(QVEntityManager::shared()->getBuilding(11), nullptr);
}

TEST_F(QVMenuInfoUITest, AffordableDebrisIsClearedWithItsRequestChargeAndReward) {
    stockResources(1000);
    QVLoginUser::shared()->setBaseId(77);
    QVLoginUser::shared()->setCredits(10, 0);
    QVBuilding* debris = place(R"({"id": 11, "t": 1000, "l": 1})", 30, 30);
    codes(debris);
    EXPECT_EQ(button(0)->getLblDesc()->getColor(), platform::Color3B(255, 255, 255));
    // Taken before the click, so the check below measures this one save and not earlier ones.
    const unsigned saves = QVGameWorld::shared()->getSaveNowCount();
    static_cast<QVDebrisTemplete*>(QVMenuInfoUI::shared()->getTemplete())->onClearClick(1);
    ASSERT_EQ(QVPreSaveRequest::shared()->getCount(), 1);
    QVData* request = QVPreSaveRequest::shared()->getRequest(0);
    EXPECT_STREQ(request->getString("mod"), "building");
    EXPECT_STREQ(request->getString("act"), "clear");
    // The request names the debris by its own id and the base by the user's, both set above.
    EXPECT_EQ(request->getInteger("client_id"), 11);
    EXPECT_EQ(request->getInteger("base_id"), 77);
    EXPECT_EQ(QVGameWorld::shared()->getSaveNowCount(), saves + 1);
    const auto& removals = QVEntityManager::shared()->getRemovalList();
    EXPECT_NE(std::find(removals.begin(), removals.end(), debris), removals.end()) << "leaves at the next tick";
    // 1000 less the price of 300.
    EXPECT_EQ(QVGameWorld::shared()->getResource(0), 700);
    // The reward adds 60 credits to the 10 set above.
    EXPECT_EQ(QVLoginUser::shared()->getCredits(), 70);
    // The menu has to let go of the debris, which is about to leave the world.
    EXPECT_EQ(QVMenuInfoUI::shared()->getBuilding(), nullptr);
}

TEST_F(QVMenuInfoUITest, MapStoresShowNoButtonsAndNoLinesWhenEmpty) {
    // The cast also proves that type 61 builds a map store, without which setStored could not be
    // called.
    auto* store = dynamic_cast<QVMapResStore*>(place(R"({"id": 20, "t": 61, "l": 1})", 40, 40));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(codes(store), Codes());
    EXPECT_EQ(lineCount(), 0u);
    // Stored metal adds text lines but no buttons. The lines are built when the menu is shown, so
    // the menu is opened again before they are counted.
    store->setStored(50);
    EXPECT_EQ(codes(store), Codes());
    EXPECT_EQ(lineCount(), 2u);
}

TEST_F(QVMenuInfoUITest, EachClickTellsTheTriggersItsButtonAndStopsWhilePaused) {
    QVBuilding* building = place(R"({"id": 2, "t": 1, "l": 1})", 16, 10);
    codes(building);
    auto* templete = static_cast<QVBuildingTemplete*>(QVMenuInfoUI::shared()->getTemplete());
    // The button type told to the triggers is not the menu code: upgrade is 1 in the menu and 4
    // for the triggers.
    const struct {
        int code, buttonType;
    } cases[] = {{1, 4}, {2, 5}, {3, 6}, {6, 2}, {7, 3}};
    for (const auto& c : cases) {
        // Reset before each click, so a value left by the click before cannot pass for this one.
        RTSTriggersBiz::shared()->setButtonType(0);
        const unsigned events = RTSTriggers::shared()->getNotifyCount("onButtonClick");
        templete->onMenuClick(c.code);
        EXPECT_EQ(RTSTriggersBiz::shared()->getButtonType(), c.buttonType) << c.code;
        EXPECT_EQ(RTSTriggers::shared()->getNotifyCount("onButtonClick"), events + 1) << c.code;
    }
    // Codes 1 and 7 opened the dialog, the other three did not. As 7 came last, the mode is
    // information.
    EXPECT_EQ(QVBuildingInfoDlg::shared()->getOpenCount(), 2u);
    EXPECT_TRUE(QVBuildingInfoDlg::shared()->getMode()) << "the last was information";
    // While the triggers hold the game, a click must end before it opens anything, so the count
    // stays at 2.
    RTSTriggersBiz::shared()->setGameIsPaused(true);
    templete->onMenuClick(1);
    EXPECT_EQ(QVBuildingInfoDlg::shared()->getOpenCount(), 2u) << "paused by the triggers";
    const unsigned events = RTSTriggers::shared()->getNotifyCount("onButtonClick");
    templete->onMenuClick(5);
    EXPECT_EQ(RTSTriggers::shared()->getNotifyCount("onButtonClick"), events) << "repair all tells no one";
}

TEST_F(QVMenuInfoUITest, LinesRiseWithTheZoom) {
    // The factor climbs faster the higher the zoom: from 3 to 4.5 it gains 0.45, from 4.5 to 6 it
    // gains 1.5.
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
    // The row is lowered by a share of the item's width: a size of 40 gives -24, 80 gives -32, and
    // above 120 the row stays at 0. The test works this out from the configured size, so it holds
    // if that size changes.
    int d = 0;
    if (size <= 40) {
        d = static_cast<int>(-size * 0.6f);
    } else if (size <= 120) {
        d = static_cast<int>(-size * 0.4f);
    }
    EXPECT_EQ(button(0)->getPosition(), platform::Vec2(0, static_cast<float>(d)));
    EXPECT_EQ(button(1)->getPosition(), platform::Vec2(100, static_cast<float>(d)));
    // Two buttons 100 apart make a row of 200, and moving it by half of that puts its middle at 0.
    EXPECT_EQ(QVMenuInfoUI::shared()->getBtnContinar()->getPosition(), platform::Vec2(-100, 0));
    ASSERT_EQ(lineCount(), 1u);
    // The line sits at the size times half the square root of two, cut to a whole number: 80 would
    // give 56.
    EXPECT_EQ(QVMenuInfoUI::shared()->getLblContinar()->getChildren()[0]->getPosition(),
              platform::Vec2(0, static_cast<float>(static_cast<int>(size * 0.70710677f))));
}

TEST_F(QVMenuInfoUITest, ATrainingBarracksOffersCancelAndSpeedUpInsteadOfProduce) {
    auto* barracks = dynamic_cast<QVWeaponFactory*>(place(R"({"id": 6, "t": 56, "l": 1})", 20, 20));
    ASSERT_NE(barracks, nullptr);
    // The second 1 is the produce button. It shares its code with upgrade but has its own handler.
    EXPECT_EQ(codes(barracks), Codes({7, 1, 1}));
    auto* templete = static_cast<QVBarracksTemplete*>(QVMenuInfoUI::shared()->getTemplete());
    // The click goes through the button itself, because onMenuClick with code 1 would mean
    // upgrade. Type 8 shows that produce was reached.
    templete->getProduceBtn()->onTouchClick(templete->getProduceBtn(), nullptr);
    EXPECT_EQ(RTSTriggersBiz::shared()->getButtonType(), 8);
    barracks->setProductionCountdown(30);
    // During training, cancel and speed-up replace the whole row, information included.
    EXPECT_EQ(codes(barracks), Codes({2, 1}));
    EXPECT_EQ(button(1)->getLblDesc()->getString(), std::to_string(templete->productionPrice()));
}

TEST_F(QVMenuInfoUITest, NothingShowsOutsideBuildMode) {
    // The mode is changed before the menu is asked for, and showMenu then does not even keep the
    // building.
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
    QVBuilding* building = place(R"({"id": 2, "t": 1, "l": 1})", 16, 10);
    EXPECT_EQ(codes(building), Codes());
    EXPECT_EQ(QVMenuInfoUI::shared()->getBuilding(), nullptr);
}

// Union centre, hero altar, green mine and technology centre: their own buttons and where
// a tap on each leads.
TEST_F(QVMenuInfoUITest, OwnButtonsOfUnionAltarMineAndTechnologyReachTheirDialogs) {
    // Clicks a button of the menu on show by its place in the row, since a code can occur twice.
    auto tap = [](int index) {
        QVMenuBtn* b = button(index);
        b->onTouchClick(b, nullptr);
    };
    QVBuilding* unionCentre = place(R"({"id": 30, "t": 28, "l": 1})", 30, 10);
    ASSERT_NE(unionCentre, nullptr);
    const Codes unionCodes = codes(unionCentre);
    ASSERT_FALSE(unionCodes.empty());
    EXPECT_EQ(unionCodes.back(), 1);
    EXPECT_EQ(unionCodes.front(), 7);
    const int last = static_cast<int>(unionCodes.size()) - 1;
    tap(last);
    // The same button leads to two dialogs, depending on membership, so both counts are checked
    // after each tap.
    EXPECT_EQ(QVUnionJoinDlg::shared()->getOpenCount(), 1u) << "in no alliance";
    EXPECT_EQ(QVUnionInfoDlg::shared()->getOpenCount(), 0u);
    QVUnionModel::shared()->setUnionId(9);
    // The menu is shown again after the membership changes. The index from above still holds,
    // because the row keeps its length.
    codes(unionCentre);
    tap(last);
    EXPECT_EQ(QVUnionInfoDlg::shared()->getOpenCount(), 1u) << "in an alliance";
    EXPECT_EQ(QVUnionJoinDlg::shared()->getOpenCount(), 1u);

    QVBuilding* altar = place(R"({"id": 31, "t": 44, "l": 1})", 30, 20);
    ASSERT_NE(altar, nullptr);
    const Codes altarCodes = codes(altar);
    ASSERT_FALSE(altarCodes.empty());
    EXPECT_EQ(altarCodes.back(), 1);
    // Checked before the tap, so the parent found afterwards comes from the tap.
    EXPECT_EQ(QVHeroAltarDlg::shared()->getParent(), nullptr);
    tap(static_cast<int>(altarCodes.size()) - 1);
    EXPECT_NE(QVHeroAltarDlg::shared()->getParent(), nullptr) << "the altar dialog is open";

    QVBuilding* mine = place(R"({"id": 32, "t": 48, "l": 1})", 30, 30);
    ASSERT_NE(mine, nullptr);
    const Codes mineCodes = codes(mine);
    ASSERT_FALSE(mineCodes.empty());
    EXPECT_EQ(mineCodes.back(), 1);
    const int enter = static_cast<int>(mineCodes.size()) - 1;
    ASSERT_TRUE(QVGlobals::isFACEBOOK());
    // Both conditions lead to the login question. If the user were logged in, the tap would open
    // the gold mine instead.
    ASSERT_FALSE(QVFriendManager::shared()->isLoginFB());
    tap(enter);
    EXPECT_EQ(QVGoldMineManager::shared()->getCallBackType(), 2) << "the login confirmation of the menu";
    EXPECT_EQ(QVGoldMineDlg::shared()->getParent(), nullptr);
    // Closes the question so that it does not stay open over the dialogs that follow.
    QVUIFacade::shared()->closeAllDialogs(false);

    auto* centre = dynamic_cast<QVTechnologyCenter*>(place(R"({"id": 33, "t": 57, "l": 1})", 40, 10));
    ASSERT_NE(centre, nullptr);
    Codes techCodes = codes(centre);
    ASSERT_FALSE(techCodes.empty());
    EXPECT_EQ(techCodes.front(), 7);
    EXPECT_EQ(techCodes.back(), 1) << "research after the building's own buttons";
    tap(static_cast<int>(techCodes.size()) - 1);
    EXPECT_EQ(QVTechnologyDlg::shared()->getOpenCount(), 1u);
    // The dialog has to know which centre opened it, not merely be open.
    EXPECT_EQ(QVTechnologyDlg::shared()->getBuilding(), centre);
    EXPECT_NE(QVTechnologyDlg::shared()->getParent(), nullptr) << "the technology dialog is shown";
}

TEST_F(QVMenuInfoUITest, ARunningResearchOffersCancelResearchAndItsSpeedUp) {
    auto* centre = dynamic_cast<QVTechnologyCenter*>(place(R"({"id": 33, "t": 57, "l": 1})", 40, 10));
    ASSERT_NE(centre, nullptr);
    QVAcademy::shared()->setup(nullptr);
    stockResources(10000);
    // The capacity is raised before the amount is set, so that 10000 fits.
    QVGameWorld::shared()->setCapacity(1, 100000);
    QVGameWorld::shared()->setResurce(1, 10000);
    QVItem* rifleman = QVConfigs::shared()->getItem(302);
    ASSERT_NE(rifleman, nullptr);
    // Asserted because without a running research the centre would show its ordinary buttons.
    ASSERT_TRUE(QVAcademy::shared()->upgrade(rifleman));
    // The order matters below: cancel research is at 0, its speed-up at 2, and code 1 stands
    // between them.
    EXPECT_EQ(codes(centre), Codes({2, 1, 3}));
    // The price is worked out from the time left and the full time of the research.
    EXPECT_EQ(button(2)->getLblDesc()->getString(),
              std::to_string(QVGlobals::timeToCredits(static_cast<uint32_t>(centre->getTrainingTime()),
                                                      static_cast<uint32_t>(centre->getTotalTime()))));
    QVLoginUser::shared()->setCredits(100000, 0);
    // A count is taken first, since TearDown does not clear this list and earlier dialogs may
    // still be in it.
    const size_t speedups = QVSpeedUpDlg::getOpened().size();
    const unsigned events = RTSTriggers::shared()->getNotifyCount("onButtonClick");
    button(2)->onTouchClick(button(2), nullptr);
    ASSERT_EQ(QVSpeedUpDlg::getOpened().size(), speedups + 1);
    EXPECT_EQ(QVSpeedUpDlg::getOpened().back()->getResearchItem(), rifleman);
    const unsigned confirms = QVMsgDlg::shared()->getOpenCount();
    // Cancelling asks first, so this tap opens the question and the research goes on until it is
    // confirmed.
    button(0)->onTouchClick(button(0), nullptr);
    ASSERT_EQ(QVMsgDlg::shared()->getOpenCount(), confirms + 1);
    EXPECT_EQ(QVMsgDlg::shared()->getTitle(), "");
    EXPECT_EQ(RTSTriggers::shared()->getNotifyCount("onButtonClick"), events) << "research taps tell no one";
    // Stands in for the answer to that question by calling its handler directly.
    static_cast<QVTechnologyCenterTemplete*>(QVMenuInfoUI::shared()->getTemplete())->onBtnCancelCallBack(nullptr);
    EXPECT_EQ(QVAcademy::shared()->getUpgradingUnit(), nullptr) << "the research is cancelled";
    EXPECT_EQ(QVMenuInfoUI::shared()->getBuilding(), centre) << "the centre's menu shows again";
}

TEST_F(QVMenuInfoUITest, TheGreenMineOpensTheGoldMineWhenLoggedIn) {
    QVBuilding* mine = place(R"({"id": 32, "t": 48, "l": 1})", 30, 30);
    ASSERT_NE(mine, nullptr);
    const Codes shown = codes(mine);
    ASSERT_FALSE(shown.empty());
    QVMenuBtn* enter = button(static_cast<int>(shown.size()) - 1);
    // The token is stored after the menu was built, so the login has to be checked when the button
    // is clicked and not when it is made.
    QVStorage::shared()->setValue(QVStorage::FACEBOOK_TOKEN_KEY, "token");
    ASSERT_TRUE(QVFriendManager::shared()->isLoginFB());
    enter->onTouchClick(enter, nullptr);
    EXPECT_NE(QVGoldMineDlg::shared()->getParent(), nullptr);
    EXPECT_EQ(QVGoldMineDlg::shared()->getPage(), 3);
    // 2 would mean that the login question was raised, as it is for a user who is not logged in.
    EXPECT_EQ(QVGoldMineManager::shared()->getCallBackType(), 0) << "no login confirmation";
}

} // namespace
} // namespace Quarvel
