/*
 * Places buildings from small JSON records, where t is the type and l the level, and checks what
 * the player would see of them: icons, selection, fires and ruins, ground pictures, smoke, and the
 * layer that battle effects land on. Each test changes shared state such as the mode, the power
 * ratio or a life, then reads the display back. That state sits in singletons, so a mode set
 * midway holds for the rest of the test and the order of steps matters.
 */
#include <gtest/gtest.h>

#include "View/UI/QVUIManager.h"
#include "View/Dlg/QVAwardDlg.h"
#include "View/UI/QVGameLayer.h"
#include "support/fixtures/QVBuildingDisplayFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVBuildingDisplayTest, IconsShowInTheOwnBaseOnly) {
    // The frames go in before the first tick, because that tick builds the icon node.
    for (const char* frame : {"1.png", "icon_low_power.png", "icon_award.png", "icon_resource_bg.png"}) addFrame(frame);
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    EXPECT_EQ(BUILDING::STATE_ICON_UPGRADE, store->getStateIcon()) << "idle and affordable";
    store->tick(1);
    ASSERT_NE(nullptr, store->getIconNode());
    EXPECT_TRUE(store->getIconNode()->isVisible());
    EXPECT_EQ(store->getDisplayNode(), store->getIconNode()->getParent());

    // The builder at work takes the offer away; the tick hides the icon.
    manager()->getWorker()->assign(manager()->getBaseCenter());
    // getStateIcon answers from the present state without a tick. The node is looked at after the
    // next tick, and by then it is gone altogether, not just hidden.
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, store->getStateIcon());
    store->tick(1);
    EXPECT_EQ(nullptr, store->getIconNode());
    // With the builder free the upgrade offer returns. Without this step the store would have no
    // icon, and the hide and show checks below would prove nothing.
    manager()->getWorker()->cancel();

    // Icons hide while the entity manager says so.
    manager()->hideIcons();
    store->tick(1);
    // Either outcome counts as hidden: no node at all, or a node that is not visible.
    EXPECT_TRUE(store->getIconNode() == nullptr || !store->getIconNode()->isVisible());
    manager()->showIcons();
    // No tick comes between showIcons and this check, so showing has to take effect at once.
    EXPECT_TRUE(store->getIconNode() && store->getIconNode()->isVisible());

    // A tower below full power, a trap never, the map reward store while a reward waits.
    QVBuilding* tower = place(R"({"t": 52, "l": 1})", 20, 20);
    QVBuilding* mine = place(R"({"t": 50, "l": 1})", 30, 30);
    QVBuilding* reward = place(R"({"t": 60, "l": 1})", 30, 10);
    QVGameWorld::shared()->setPowerRatio(0.5);
    // The waiting reward is switched off explicitly, so that the change to the award icon below
    // can come only from switching it on.
    QVAwardDlg::shared()->setIsShow(false);
    EXPECT_EQ(BUILDING::STATE_ICON_LOW_POWER, tower->getStateIcon());
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, mine->getStateIcon());
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, reward->getStateIcon());
    QVAwardDlg::shared()->setIsShow(true);
    EXPECT_EQ(BUILDING::STATE_ICON_AWARD, reward->getStateIcon());
    // Mode 2 is the visit. The reward still waits and the store could still be upgraded, yet both
    // lose their icons, since the mode outranks either reason.
    QVModeManager::shared()->setCurrentModeName(2);
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, reward->getStateIcon());
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, store->getStateIcon());
    // The missing icon doesn't disable the tap: in the visit the open count must still stand at 1
    // afterwards.
    reward->onClick();
    EXPECT_EQ(1u, QVAwardDlg::shared()->getOpenCount());
}

TEST_F(QVBuildingDisplayTest, ATapSelectsInTheOwnBaseAndIntroducesInAVisit) {
    for (const char* frame : {"01.png", "03.png"}) addFrame(frame);
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    // Debris is recorded without a level, unlike the other buildings here.
    QVBuilding* debris = place(R"({"t": 1000})", 30, 30);
    // In the own base onClick is a toggle. The first tap opens the menu, arrows and blink
    // together, and the second must undo all three.
    store->onClick();
    EXPECT_EQ(store, QVUIManager::shared()->getMenuBuilding());
    EXPECT_TRUE(store->isDirectionArrowShowed());
    EXPECT_TRUE(store->isBlinking());
    EXPECT_EQ("3", RTSAudio::shared()->getLastNotifiedType());
    // The second tap closes it again.
    store->onClick();
    EXPECT_EQ(nullptr, QVUIManager::shared()->getMenuBuilding());
    EXPECT_FALSE(store->isDirectionArrowShowed());
    EXPECT_FALSE(store->isBlinking());

    // Visiting: debris ignores the tap, a building shows its menu without arrows or blink.
    QVModeManager::shared()->setCurrentModeName(2);
    // Debris is tapped while no menu is open, so a null menu building afterwards shows that the
    // tap itself did nothing.
    debris->onClick();
    EXPECT_EQ(nullptr, QVUIManager::shared()->getMenuBuilding());
    store->onClick();
    EXPECT_EQ(store, QVUIManager::shared()->getMenuBuilding());
    EXPECT_FALSE(store->isDirectionArrowShowed());
    EXPECT_FALSE(store->isBlinking());
    // A destroyed building of a visited base ignores it.
    QVUIManager::shared()->hideMenu();
    store->getModel()->setAlive(false);
    store->onClick();
    EXPECT_EQ(nullptr, QVUIManager::shared()->getMenuBuilding());
}

TEST_F(QVBuildingDisplayTest, DamageBurnsAndADeathShakesTheBase) {
    QVModeManager::shared()->setCurrentModeName(3);
    // The explicit id is needed later, to look the building up among the manager's damageable
    // entities.
    QVBuilding* store = place(R"({"id": 5, "t": 3, "l": 1})", 10, 10);
    // Remembers where the effect pool ends now, so that the search for the blast looks only at
    // effects added later.
    const size_t pool = RTSEffects::shared()->getEffectPool().size();
    // Lives fall from case to case on one and the same building, so the fires only have to grow.
    // Life 1100 gives 3 x 100 / 1200 = 0.25, rounded up to 1; life 1000 gives 0.5, still 1; 700
    // gives 1.25, so 2; 300 gives 2.25, so 3.
    struct Case {
        float life;
        size_t fires;   // ceil(3 x (1200 - life) / 1200)
    };
    for (const Case& c : {Case{1100, 1}, Case{1000, 1}, Case{700, 2}, Case{300, 3}}) {
        store->getModel()->setLife(c.life);
        // The life is set directly on the model beforehand; damaged is called with 0 and brings
        // the fires into line with it.
        store->damaged(0, false);
        EXPECT_EQ(c.fires, store->getFireParticles().size()) << c.life;
    }
    ASSERT_NE(0u, store->getPendingRefresh());
    // A pending value of 0 means nothing is scheduled. A further hit must leave the same value in
    // place instead of scheduling a second refresh.
    const uint32_t refresh = store->getPendingRefresh();
    store->damaged(0, false);
    EXPECT_EQ(refresh, store->getPendingRefresh()) << "one refresh at a time";
    later(0.15f);
    EXPECT_EQ(0u, store->getPendingRefresh());
    // The steps are chained: once the refresh has run, a resource effect is pending, and that one
    // is over after another second.
    EXPECT_NE(0u, store->getPendingResourceEffect());
    later(1);
    EXPECT_EQ(0u, store->getPendingResourceEffect());

    // Confirms that the building is registered while it lives; otherwise the count of 0 after its
    // death would mean nothing.
    ASSERT_EQ(1u, manager()->getDamageable().count(5));
    const int refreshes = QVUIManager::shared()->getUpdateCount();
    store->getModel()->setLife(0);
    store->damaged(0, false);
    EXPECT_EQ(0u, manager()->getDamageable().count(5)) << "forgotten as destroyed";
    EXPECT_GT(QVUIManager::shared()->getUpdateCount(), refreshes);
    EXPECT_NE(nullptr, QVGameLayer::shared()->getActionByTag(QVGameLayer::QUAKE_ACTION_TAG));
    bool blast = false;
    // Only the name of an effect tells the blast apart, and one match among the new entries is
    // enough.
    for (size_t i = pool; i < RTSEffects::shared()->getEffectPool().size(); ++i) {
        blast |= RTSEffects::shared()->getEffectPool()[i]->getName() == "723";
    }
    EXPECT_TRUE(blast);
    EXPECT_FALSE(store->isRepairing());
    // The order is asked for after the death, so it is the ruin's rule that applies and the result
    // is 0.
    store->reorder(-1);
    EXPECT_EQ(0, store->getDisplayNode()->getLocalZOrder()) << "the ruin lies under everything";
    later(0.2f);   // the refresh rebuilds the picture as a ruin
    EXPECT_EQ("level_destroyed_1", store->getDisplayStateName());
    // The rebuild replaces the picture, but the building must still have a display node and remain
    // attached.
    ASSERT_NE(nullptr, store->getDisplayNode());
    EXPECT_TRUE(store->isAttached());

    // Without a maximum life a building burns as a whole ruin, never dividing by zero.
    QVBuilding* empty = place(R"({"id": 6, "t": 4, "l": 1})", 20, 20);
    // With both values at 0 the fraction above would be 0 / 0. The expected result is the full
    // count of 3.
    empty->getModel()->setMaxLife(0);
    empty->getModel()->setLife(0);
    empty->damaged(0, false);
    EXPECT_EQ(3u, empty->getFireParticles().size());
}

TEST_F(QVBuildingDisplayTest, ABattleEffectOnABuildingIsDrawnBelowIt) {
    platform::Director::shared().setAerialViewAngle(60);
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    platform::Vec2 area[3];
    ASSERT_TRUE(store->getCollideArea(area));
    // The collide area is a triangle, and the mean of its three corners always lies inside it,
    // whatever its shape.
    const platform::Vec2 inside((area[0].x + area[1].x + area[2].x) / 3, (area[0].y + area[1].y + area[2].y) / 3);
    EXPECT_TRUE(store->hitTestCollide(inside));
    QVGameLayer* layer = QVGameLayer::shared();
    // The ground point's y becomes the z of the 3D position, with height 0. As the point hits the
    // store, the effect goes to the layer below the buildings.
    RTSSprite* on = RTSEffects::shared()->spawn(702, platform::Vec3(inside.x, 0, inside.y), 0);
    ASSERT_NE(nullptr, on);
    EXPECT_EQ(layer->getBelowBuildingEffectLayer(0), on->getParent());
    // Moved 2000 along x the effect misses the store, the only building placed here, and goes to
    // the upper layer.
    RTSSprite* off = RTSEffects::shared()->spawn(702, platform::Vec3(inside.x + 2000, 0, inside.y), 0);
    ASSERT_NE(nullptr, off);
    EXPECT_EQ(layer->getUpperBuildingEffectLayer(), off->getParent());
    // A destroyed building no longer covers what lands on it.
    store->getModel()->setAlive(false);
    // The point is the same as in the first spawn and the building still stands there, but as it
    // is no longer alive the effect goes to the upper layer.
    RTSSprite* ruin = RTSEffects::shared()->spawn(707, platform::Vec3(inside.x, 0, inside.y), 0);
    ASSERT_NE(nullptr, ruin);
    EXPECT_EQ(layer->getUpperBuildingEffectLayer(), ruin->getParent());
}

TEST_F(QVBuildingDisplayTest, FootprintFootAndSmokeOnTheGround) {
    platform::FileUtils::shared().addSearchPath(writablePath(), true);
    std::filesystem::create_directories(writablePath() + "images");
    // Only pictures for size 120 are written, so the building with the 80 footprint further down
    // finds none. All files must exist before the first building is placed, because its ground
    // nodes are checked right after.
    for (const char* image : {"images/120.png", "images/120_r.png", "images/120x120.png"}) {
        testsupport::writePng(writablePath(), image, 16, 16);
    }
    testsupport::writeParticleFile(writablePath(), "particles/power_station_yan.plist", -1, 2, "smoke.png");
    testsupport::writeParticleSheet(writablePath(), "smoke.png");

    // A 120 footprint gets its free and blocked pictures; a foot node stands under it.
    QVBuilding* store = place(R"({"id": 20, "t": 3, "l": 1})", 10, 10);
    ASSERT_NE(nullptr, store->getFootNode());
    EXPECT_EQ(QVGameLayer::shared()->getBelowBuildingEffectLayer(0), store->getFootNode()->getParent());
    platform::Node* footprint = store->getFootprintDisplay();
    ASSERT_NE(nullptr, footprint);
    EXPECT_TRUE(footprint->isVisible());
    EXPECT_FALSE(store->getFootNode()->isVisible()) << "the footprint shows instead";
    // The child with tag 1 is the free picture and the one with tag 2 the blocked one; just one of
    // them shows at a time.
    EXPECT_TRUE(footprint->getChildByTag(1)->isVisible());
    EXPECT_FALSE(footprint->getChildByTag(2)->isVisible());
    // Placed on the same spot as the store to force an overlap. collisionTest then both reports it
    // and swaps the two pictures.
    QVBuilding* other = place(R"({"id": 21, "t": 4, "l": 1})", 10, 10);
    EXPECT_TRUE(store->collisionTest());
    EXPECT_FALSE(footprint->getChildByTag(1)->isVisible());
    EXPECT_TRUE(footprint->getChildByTag(2)->isVisible()) << "red while blocked";
    // Footprint and foot node take turns: hiding the base info hides the first and brings back the
    // second.
    store->setBaseInfoVisible(false);
    EXPECT_FALSE(footprint->isVisible());
    EXPECT_TRUE(store->getFootNode()->isVisible());
    (void)other;

    // An 80 footprint has no footprint picture, and its missing foot picture is only logged.
    QVBuilding* small = place(R"({"id": 22, "t": 7, "l": 1})", 20, 20);
    EXPECT_EQ(nullptr, small->getFootprintDisplay());
    EXPECT_EQ(nullptr, small->getFootNode());

    // The power plant smokes in the own base with a frame of the particle sheet.
    QVBuilding* plant = place(R"({"id": 23, "t": 6, "l": 1})", 30, 30);
    platform::ParticleSystem* smoke = nullptr;
    // The smoke is found by its class among the display node's children. If there is none the
    // pointer stays null and the assertion below ends the test.
    for (platform::Node* child : plant->getDisplayNode()->getChildren()) {
        if (auto* system = dynamic_cast<platform::ParticleSystem*>(child)) smoke = system;
    }
    ASSERT_NE(nullptr, smoke);
    EXPECT_EQ(2, smoke->getLocalZOrder());
    ASSERT_NE(nullptr, smoke->getTexture());
    // The rectangle starts at 8, 4 and not at the origin, which shows that a frame within the
    // sheet is used.
    EXPECT_EQ(platform::Rect(8, 4, 16, 16), smoke->getTextureRect());
    // The mode changes before the second plant is placed, so its display is built as a visit from
    // the start.
    QVModeManager::shared()->setCurrentModeName(2);
    QVBuilding* visited = place(R"({"id": 24, "t": 6, "l": 1})", 30, 20);
    for (platform::Node* child : visited->getDisplayNode()->getChildren()) {
        EXPECT_EQ(nullptr, dynamic_cast<platform::ParticleSystem*>(child)) << "no smoke outside the own base";
    }
}

} // namespace
