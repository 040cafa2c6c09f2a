// The world map against the loopback server: the opponents of the own base's load, a
// refresh that animates new forts from neighbour/get, and a fort's view button that loads
// that base in view mode.
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVPreloadedData.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVFort.h"
#include "View/UI/QVMainMenuUI.h"
#include "View/UI/QVMapFloatingBox.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/QVWorldMapUI.h"
#include "support/ModeWorld.h"
#include "support/TopDownCamera.h"

namespace {

using namespace Quarvel;
using platform::Vec2;
using platform::Vec3;

// Player 7's own base loaded from the loopback server, whose world shows forts 31 and 42
// (player bases) and 32 and 41 (computer bases), on a 1000 x 500 window seen from above.
class QVWorldMapServerTest : public testsupport::ModeWorldTest {
protected:
    void SetUp() override {
        ModeWorldTest::SetUp();
        testsupport::lookStraightDown(platform::Size(1000, 500), Vec3(500, 450, 0), Vec3(500, 250, 0));
        platform::Director& director = platform::Director::shared();
        platform::TouchDispatcher::shared().reset();
        scene_ = platform::Scene::create();
        director.runWithScene(scene_);
        director.mainLoop(0.025f);
        scene_->addChild(QVUILayers::shared());
        IQVWorldMap::purge();   // a fresh map
        map_ = QVWorldMap::shared();
        scene_->addChild(map_);
        QVLoginUser::shared()->setCredits(100, 0);
        seedOwnBase(R"({"baseid": 8, "name": "Seven", "level": 3, "buildingdata": []})");
        loadOwnBase();
        // The own base's HUD set-up made the world-map HUD, hidden.
        hud_ = QVUIManager::shared()->getWorldMapUI();
        ASSERT_NE(nullptr, hud_);
    }
    void TearDown() override {
        QVMapFloatingBox::purge();
        platform::TouchDispatcher::shared().reset();
        ModeWorldTest::TearDown();
    }
    // The map button: the map and its HUD show.
    void openMap() {
        frames(100);   // the curtain of the base load opens
        QVMainMenuUI* menu = QVUIManager::shared()->getMainMenuUI();
        ASSERT_NE(nullptr, menu);
        menu->onMenuClick(QVMainMenuUI::WORLD_MAP);
        ASSERT_TRUE(hud_->isVisible());
        EXPECT_FALSE(menu->isVisible());
        // Every fort of the fixture world in the window.
        map_->setScale(1);
        const Vec2 f31 = map_->getFort(31)->getGroundPosition();
        map_->getContainer()->setPosition3D(Vec3(-f31.x, 0, -f31.y));
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) platform::Director::shared().mainLoop(0.025f);
    }
    static int idOf(QVFort* fort) { return fort && fort->getRecord() ? fort->getRecord()->getInteger("id") : -1; }
    static void tap(const Vec2& gl) {
        const float h = platform::Director::shared().getWinSize().height;
        platform::TouchDispatcher::shared().touchesBegan({{1, Vec2(gl.x, h - gl.y)}});
        platform::TouchDispatcher::shared().touchesEnded({{1, Vec2(gl.x, h - gl.y)}});
    }
    // The last request the server saw to mod/act, or null; owned.
    QVData* lastRequest(const std::string& mod, const std::string& act) {
        QVData* requests = serverRequests();
        QVData* found = nullptr;
        for (int i = 0; requests && i < requests->count(); ++i) {
            QVData* fields = requests->getItem(i)->getItem("fields");
            if (mod == fields->getString("mod") && act == fields->getString("act")) found = fields;
        }
        if (found) found->retain();
        if (requests) requests->release();
        return found;
    }

    platform::Scene* scene_ = nullptr;
    QVWorldMap* map_ = nullptr;
    QVWorldMapUI* hud_ = nullptr;
};

TEST_F(QVWorldMapServerTest, TheMapShowsTheOpponentsOfTheOwnBasesLoad) {
    openMap();
    EXPECT_TRUE(map_->getIsVisible());
    ASSERT_NE(nullptr, map_->getAttackList());
    EXPECT_EQ(4, map_->getAttackList()->count());
    EXPECT_EQ(50031, idOf(map_->getFort(31)));
    EXPECT_EQ(50032, idOf(map_->getFort(32)));
    EXPECT_EQ(0, map_->getFort(42)->getState());
    EXPECT_EQ(2, hud_->getFreeCount());
    EXPECT_EQ(5, hud_->getCost());
}

TEST_F(QVWorldMapServerTest, ARefreshAnimatesTheNewFortsOfNeighbourGet) {
    openMap();
    hud_->refresh(true);
    EXPECT_TRUE(hud_->isBusy());
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_FALSE(hud_->isBusy());
    QVData* request = lastRequest("neighbour", "get");
    ASSERT_NE(nullptr, request);
    EXPECT_EQ(std::to_string(QVLoginUser::shared()->getBaseId()), request->getString("baseid"));
    EXPECT_EQ(std::to_string(QVLoginUser::shared()->getUserId()), request->getString("userid"));
    request->release();
    // The free refresh was used up; the new opponents wait for the light.
    EXPECT_EQ(1, QVPreloadedData::shared()->getMapFreeRefreshNum());
    EXPECT_EQ(50131, map_->getAttackList()->getItem(0)->getInteger("id"));
    EXPECT_FALSE(map_->getPendingScan().empty());
    frames(200);   // the idle sweep ends, the delivering one passes every fort
    EXPECT_TRUE(map_->getPendingScan().empty());
    EXPECT_EQ(50131, idOf(map_->getFort(31)));
    EXPECT_EQ(50142, idOf(map_->getFort(42)));

    // Two more: the second free one, then a paid one that the server counts.
    for (int i = 0; i < 2; ++i) {
        hud_->refresh(true);
        ASSERT_TRUE(tickAndAnswer());
    }
    EXPECT_EQ(0, QVPreloadedData::shared()->getMapFreeRefreshNum());
    EXPECT_EQ(1, QVPreloadedData::shared()->getMapCostRefreshNum());
    EXPECT_EQ(10, hud_->getCost());
}

TEST_F(QVWorldMapServerTest, AnAnswerWithoutNewFortsEndsTheSweepAndChangesNothing) {
    openMap();
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "neighbour_get"},
        {"match": "neighbour_get", "fields": {"worldmaps": {"islands": [{"ld": 31, "st": 1, "id": 1}]}}}]})"));
    for (int i = 0; i < 2; ++i) {
        hud_->refresh(true);
        ASSERT_TRUE(tickAndAnswer());
        EXPECT_TRUE(map_->getScanningEnd());
        EXPECT_FALSE(hud_->isBusy());
        EXPECT_EQ(50031, idOf(map_->getFort(31)));
    }
}

TEST_F(QVWorldMapServerTest, APlayerFortsViewButtonLoadsThatBaseInViewMode) {
    openMap();
    QVFort* fort = map_->getFort(31);
    const Vec2 at = fort->getGroundPosition();
    map_->onTouchClick(at.x, at.y);
    QVMapFloatingBox* box = QVMapFloatingBox::shared();
    ASSERT_TRUE(box->isVisible());
    ASSERT_NE(nullptr, box->getViewButton());
    frames(10);   // the bounce
    const platform::Size& size = box->getViewButton()->getContentSize();
    const Vec2 p = box->getViewButton()->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    tap(p);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ("true", QVStorage::shared()->getValue("view_look50031"));
    seconds(3);
    QVData* load = lastRequest("base", "load");
    ASSERT_NE(nullptr, load);
    EXPECT_STREQ("view", load->getString("type"));
    EXPECT_STREQ("50031", load->getString("baseid"));
    load->release();
    EXPECT_EQ(GAME_MODE_VIEW, QVModeManager::shared()->getCurrentModeName());
    EXPECT_FALSE(QVModeManager::shared()->isLoading());
    EXPECT_EQ("Rival50031", QVGameWorld::shared()->getPlayerName());
}

} // namespace
