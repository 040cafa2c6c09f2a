/*
 * Checks what a building shows on the map and how that follows its life, level and upgrade and the
 * game's mode. A test places a building from a JSON record, changes its model or one of the shared
 * managers, calls the building's own update, tick, damaged or onClick, and reads the display nodes
 * back. Delayed work such as the blink, the refresh after damage and the rising text advances when
 * QVDelayCall is ticked, so the tests decide how much time passes. Frames and files have to be
 * added before the building looks for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Foundation/RTSSprite.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/RTSAudio.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVItem.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVInputManager.h"
#include "Game/QVModeManager.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVBaseCenter.h"
#include "Game/QVBuilding.h"
#include "Model/QVWatchTower.h"
#include "Game/QVWorker.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Scene/Action.h"
#include "Platform/Scene/Director.h"
#include "Foundation/QVMovieClip.h"
#include "View/Dlg/QVAwardDlg.h"
#include "View/UI/QVGameLayer.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/ParticleSystem.h"
#include "support/BaseWorld.h"
#include "support/ImageFiles.h"
#include "support/ParticleFiles.h"

using namespace Quarvel;

namespace {

// A base with a level 3 centre, full power and enough stock for upgrades to be affordable. The
// helpers change the shared configs and the frame cache, so they act on every building of the same
// item and not on one building alone.
class QVBuildingDisplayTest : public testsupport::BaseWorldTest {
protected:
    void SetUp() override {
        BaseWorldTest::SetUp();
        stockResources(50000);
        QVGameWorld::shared()->setPowerRatio(1);
        place(R"({"id": 1, "t": 14, "l": 3})", 2, 2);
    }
    static QVEntityManager* manager() { return QVEntityManager::shared(); }
    // A named frame in the sprite-frame cache, as the icon sheet gives it.
    static void addFrame(const std::string& name) {
        platform::Texture2D* texture = platform::Texture2D::createWithSize(8, 8);
        platform::SpriteFrameCache::shared().addSpriteFrame(
            platform::SpriteFrame::createWithTexture(texture, platform::Rect(0, 0, 8, 8)), name);
    }
    // A display state of that name added to the item, drawn like its "static" one.
    static void addState(QVItem* item, const std::string& name) {
        // Size, offsets and rows are copied from "static", so that state must still be there when
        // this runs. Without it the new state has a name and nothing to draw.
        const QVItem::STATE_DATA* model = item->getState("static");
        auto* state = new QVItem::STATE_DATA();
        state->name = name;
        if (model) {
            state->src = model->src;
            state->frameH = model->frameH;
            state->frameW = model->frameW;
            state->offsetX = model->offsetX;
            state->offsetY = model->offsetY;
            state->width = model->width;
            state->height = model->height;
            state->row = model->row;
            state->column = model->column;
        }
        item->addState(state);
    }
    static void removeState(QVItem* item, const std::string& name) {
        auto it = item->itemData.states.find(name);
        if (it == item->itemData.states.end()) return;
        // The map holds plain pointers, so the state is deleted before its entry goes; erasing
        // alone would leak it. A name that is not there was already passed over.
        delete it->second;
        item->itemData.states.erase(it);
    }
    // The movie clip of a display node: the node itself or its first clip child.
    static QVMovieClip* clipIn(platform::Node* node) {
        // The search goes one level deep: a clip further down is not found.
        if (!node) return nullptr;
        if (auto* clip = dynamic_cast<QVMovieClip*>(node)) return clip;
        for (platform::Node* child : node->getChildren()) {
            if (auto* clip = dynamic_cast<QVMovieClip*>(child)) return clip;
        }
        return nullptr;
    }
    static void later(float seconds) {
        // Time passes in steps of 0.05 s and not in one jump, so a delayed call that starts
        // another one leaves the second its own time to run.
        for (float t = 0; t < seconds; t += 0.05f) QVDelayCall::shared()->tick(0.05f);
    }
};

TEST_F(QVBuildingDisplayTest, TheDisplayStateFollowsLifeLevelAndMode) {
    // Level-numbered names stand for the item's one state of each kind.
    struct Case {
        // Mode 1 is the own base, 2 a visit and 3 a battle. The extra and removed states decide
        // which pictures exist, because the expected name depends on what can be drawn as well as
        // on the life left.
        const char* label;
        float life;   // of 1200
        int mode;
        std::vector<std::string> extra;     // states added to the item's "static" and "destroyed"
        std::vector<std::string> removed;   // states taken from it
        const char* expected;
    };
    // Half of 1200 is 600 and still counts as whole, so damage shows from 599 down. A missing
    // picture falls back step by step: from damaged to destroyed, and from destroyed to the
    // standing one.
    const Case cases[] = {
        {"full life", 1200, 1, {}, {}, "level_state_2"},
        {"half life is not damaged", 600, 1, {"damaged"}, {}, "level_state_2"},
        {"below half: damaged", 599, 1, {"damaged"}, {}, "level_damaged_2"},
        {"damaged without a picture: the ruin", 300, 1, {}, {}, "level_destroyed_2"},
        {"destroyed in the own base", 0, 1, {}, {}, "level_destroyed_2"},
        {"damaged in a visit keeps its picture", 300, 2, {}, {}, "level_state_2"},
        {"destroyed in a battle", 0, 3, {}, {}, "level_destroyed_2"},
        {"no ruin picture: the standing one", 300, 1, {}, {"destroyed"}, "level_state_2"},
        {"only a top", 1200, 1, {"top"}, {"static"}, "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases edit the states of the shared item 3. Without a fresh load, a "damaged" added
        // by one case would still be there for the next.
        QVConfigs::purge();   // the display half afresh
        QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
        QVItem* item = QVConfigs::shared()->getItem(3);
        for (const std::string& name : c.extra) addState(item, name);
        for (const std::string& name : c.removed) removeState(item, name);
        QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
        // The expected names end in this level, 2, and not in the level 1 of the record.
        store->getModel()->setLevel(2);
        store->getModel()->setLife(c.life);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        EXPECT_EQ(c.expected, store->getState());
        QVModeManager::shared()->setCurrentModeName(1);
        // The building goes before the next round purges the configs its item came from.
        manager()->removeEntity(store);
        manager()->tickFast(0);
    }
}

TEST_F(QVBuildingDisplayTest, TheDisplayStandsDeeperUnlessItIsATop) {
    platform::Director::shared().setAerialViewAngle(60);
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    ASSERT_NE(nullptr, store->getDisplayNode());
    const QVItem* item = store->getItem();
    // The offset is cut to a whole number before the angle is applied, as the display does;
    // rounding later would miss the expected position.
    const int g = static_cast<int>(item->getGroundOffset(item->getState("static")) * 0.8f);
    const float a = static_cast<float>(platform::Director::shared().getAerialViewAngle()) * 3.14159265f / 180;
    const platform::Vec3 at = store->getDisplayNode()->getPosition3D();
    EXPECT_FLOAT_EQ(store->getX(), at.x);
    EXPECT_NEAR(g * std::cos(a), at.y, 1e-3);
    // 0.70710677 is one over the square root of two, so the depth added for the 120 footprint is
    // 120 x 0.9 x 0.7071, about 76.4. The ground offset's share comes on top.
    EXPECT_NEAR(store->getY() + 0.70710677f * 120 * 0.9f + g * std::cos(a) / std::tan(a), at.z, 1e-3);

    // A picture whose only state is "top" stands nearer its footprint's corner.
    QVItem* oil = QVConfigs::shared()->getItem(4);
    // The order matters: addState copies from "static", so that state can be removed only
    // afterwards. Both changes come before the building is placed, since its display is made from
    // the states.
    addState(oil, "top");
    removeState(oil, "static");
    QVBuilding* roof = place(R"({"t": 4, "l": 1})", 20, 20);
    ASSERT_EQ("top", roof->getDisplayStateName());
    ASSERT_NE(nullptr, roof->getDisplayNode());
    const int roofG = static_cast<int>(oil->getGroundOffset(oil->getState("top")) * 0.8f);
    // The same formula with 0.2 in place of 0.9, which is what brings the roof nearer to the
    // corner.
    EXPECT_NEAR(roof->getY() + 0.70710677f * oil->sizeX * 0.2f + roofG * std::cos(a) / std::tan(a),
                roof->getDisplayNode()->getPosition3D().z, 1e-3);
}

TEST_F(QVBuildingDisplayTest, LifeBarAndProgressShowTheirShare) {
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    store->update();
    EXPECT_EQ(nullptr, store->getHeadBar()) << "no bar at full life";
    struct Case {
        float life;
        int frame;   // of 4: 4 - ceil(4 x life / max)
    };
    // Rounding up favours the fuller frame: at 1199 the share is ceil(3.997) = 4, so frame 0, and
    // at 900 it is exactly 3, so frame 1. With a single point left the share is 1 and the bar
    // stops at frame 3.
    for (const Case& c : {Case{1199, 0}, Case{900, 1}, Case{600, 2}, Case{1, 3}}) {
        store->getModel()->setLife(c.life);
        store->update();
        ASSERT_NE(nullptr, store->getHeadBar());
        EXPECT_TRUE(store->getHeadBar()->isVisible());
        QVMovieClip* clip = clipIn(store->getHeadBar());
        ASSERT_NE(nullptr, clip);
        EXPECT_EQ(c.frame, clip->getCurrentFrame()) << c.life;
    }
    // Without a maximum life the bar reads empty instead of dividing by zero.
    store->getModel()->setMaxLife(0);
    store->getModel()->setLife(0);
    store->update();

    // Under an upgrade of 600 s the progress node shows the share done and the time left.
    QVBuilding* busy = place(R"({"t": 4, "l": 1, "cU": 450})", 20, 20);   // 1200 oil, 900 s
    busy->update(0, nullptr);
    ASSERT_NE(nullptr, busy->getProgressNode());
    EXPECT_TRUE(busy->getProgressNode()->isVisible());
    // The progress node keeps its bar under tag 1 and the time left under tag 2.
    QVMovieClip* bar = clipIn(busy->getProgressNode()->getChildByTag(1));
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(2, bar->getCurrentFrame()) << "4 - ceil(450 x 4 / 900)";
    ASSERT_NE(nullptr, busy->getProgressNode()->getChildByTag(2));
    EXPECT_TRUE(busy->getProgressNode()->getChildByTag(2)->isVisible());
    QVModeManager::shared()->setCurrentModeName(2);
    busy->update(0, nullptr);
    // The node is hidden and not removed, so it can still be asked for here.
    EXPECT_FALSE(busy->getProgressNode()->isVisible()) << "only in the own base";
}

TEST_F(QVBuildingDisplayTest, TheBlinkRunsThroughItsShadesEvery18Calls) {
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    store->startBlink();
    ASSERT_TRUE(store->isBlinking());
    std::vector<int> shades;
    // One more tick than there are shades, so that the nineteenth shows the cycle starting again
    // at 230.
    for (int i = 0; i < 19; ++i) {
        QVDelayCall::shared()->tick(0.05f);
        shades.push_back(store->getDisplayNode()->getColor().r);
    }
    // The shade falls by 20 from 230 to 90, turns at 80, climbs by 20 to 240 and ends at 255: 8 +
    // 9 + 1 = 18 values.
    EXPECT_EQ((std::vector<int>{230, 210, 190, 170, 150, 130, 110, 90, 80, 100, 120, 140, 160, 180, 200, 220, 240, 255, 230}),
              shades);
    // Stopping restores full colour and opacity at once, with no further tick; otherwise the
    // building would keep whatever shade it had reached.
    store->stopBlink();
    EXPECT_FALSE(store->isBlinking());
    EXPECT_EQ(255, store->getDisplayNode()->getColor().r);
    EXPECT_EQ(255, store->getDisplayNode()->getOpacity());
}

TEST_F(QVBuildingDisplayTest, IconsShowInTheOwnBaseOnly) {
    // The frames go into the cache first, because an icon whose picture is missing is left out
    // without an error.
    for (const char* frame : {"1.png", "icon_low_power.png", "icon_award.png", "icon_resource_bg.png"}) addFrame(frame);
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    EXPECT_EQ(BUILDING::STATE_ICON_UPGRADE, store->getStateIcon()) << "idle and affordable";
    // getStateIcon only tells which icon is due; the tick makes the node and hangs it on the
    // display.
    store->tick(1);
    ASSERT_NE(nullptr, store->getIconNode());
    EXPECT_TRUE(store->getIconNode()->isVisible());
    EXPECT_EQ(store->getDisplayNode(), store->getIconNode()->getParent());

    // The builder at work takes the offer away; the tick hides the icon.
    manager()->getWorker()->assign(manager()->getBaseCenter());
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, store->getStateIcon());
    store->tick(1);
    EXPECT_EQ(nullptr, store->getIconNode());
    // With the builder free again the offer is due once more, so in the next step it is hideIcons
    // alone that keeps the icon away.
    manager()->getWorker()->cancel();

    // Icons hide while the entity manager says so.
    manager()->hideIcons();
    store->tick(1);
    // No icon node and a hidden one are equally good here: only what is visible counts.
    EXPECT_TRUE(store->getIconNode() == nullptr || !store->getIconNode()->isVisible());
    manager()->showIcons();
    // showIcons takes effect at once, without waiting for the next tick.
    EXPECT_TRUE(store->getIconNode() && store->getIconNode()->isVisible());

    // A tower below full power, a trap never, the map reward store while a reward waits.
    QVBuilding* tower = place(R"({"t": 52, "l": 1})", 20, 20);
    QVBuilding* mine = place(R"({"t": 50, "l": 1})", 30, 30);
    QVBuilding* reward = place(R"({"t": 60, "l": 1})", 30, 10);
    // Half power concerns the tower only: the trap and the reward store still report no icon.
    QVGameWorld::shared()->setPowerRatio(0.5);
    QVAwardDlg::shared()->setIsShow(false);
    EXPECT_EQ(BUILDING::STATE_ICON_LOW_POWER, tower->getStateIcon());
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, mine->getStateIcon());
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, reward->getStateIcon());
    QVAwardDlg::shared()->setIsShow(true);
    EXPECT_EQ(BUILDING::STATE_ICON_AWARD, reward->getStateIcon());
    // The reward is still waiting, so it is the mode alone that takes its icon away.
    QVModeManager::shared()->setCurrentModeName(2);
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, reward->getStateIcon());
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, store->getStateIcon());
    // The tap opens the award dialog in mode 2 as well, although the icon is not shown there.
    reward->onClick();
    EXPECT_EQ(1u, QVAwardDlg::shared()->getOpenCount());
}

TEST_F(QVBuildingDisplayTest, AMissingIconPictureIsSkipped) {
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    store->setIconVisible(BUILDING::STATE_ICON_UPGRADE, true);   // "1.png" is not in the cache
    EXPECT_EQ(nullptr, store->getIconNode());
    store->setIconVisible(BUILDING::STATE_ICON_METAL, true);     // nor its background
    EXPECT_EQ(nullptr, store->getIconNode());
}

TEST_F(QVBuildingDisplayTest, ATapSelectsInTheOwnBaseAndIntroducesInAVisit) {
    for (const char* frame : {"01.png", "03.png"}) addFrame(frame);
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 10, 10);
    QVBuilding* debris = place(R"({"t": 1000})", 30, 30);
    store->onClick();
    EXPECT_EQ(store, QVUIManager::shared()->getMenuBuilding());
    EXPECT_TRUE(store->isDirectionArrowShowed());
    EXPECT_TRUE(store->isBlinking());
    // The sound is asked for by the building's type, given as text.
    EXPECT_EQ("3", RTSAudio::shared()->getLastNotifiedType());
    // The second tap closes it again.
    store->onClick();
    EXPECT_EQ(nullptr, QVUIManager::shared()->getMenuBuilding());
    EXPECT_FALSE(store->isDirectionArrowShowed());
    EXPECT_FALSE(store->isBlinking());

    // Visiting: debris ignores the tap, a building shows its menu without arrows or blink.
    QVModeManager::shared()->setCurrentModeName(2);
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
    QVBuilding* store = place(R"({"id": 5, "t": 3, "l": 1})", 10, 10);
    // Effects already in the pool are not of interest, so its size is noted and the later search
    // for the blast starts there.
    const size_t pool = RTSEffects::shared()->getEffectPool().size();
    struct Case {
        float life;
        size_t fires;   // ceil(3 x (1200 - life) / 1200)
    };
    // At 1100 life the share lost is 3 x 100 / 1200 = 0.25, which rounds up to one fire; 700 gives
    // 1.25 and so two, and 300 gives 2.25 and so three.
    for (const Case& c : {Case{1100, 1}, Case{1000, 1}, Case{700, 2}, Case{300, 3}}) {
        store->getModel()->setLife(c.life);
        // The life is set on the model beforehand and damaged is called with 0: it reacts to the
        // life now left, not to the size of the hit.
        store->damaged(0, false);
        EXPECT_EQ(c.fires, store->getFireParticles().size()) << c.life;
    }
    ASSERT_NE(0u, store->getPendingRefresh());
    // The pending refresh is known by a number that is 0 when none waits. The same number after
    // another hit means that the first refresh was kept and no second one queued.
    const uint32_t refresh = store->getPendingRefresh();
    store->damaged(0, false);
    EXPECT_EQ(refresh, store->getPendingRefresh()) << "one refresh at a time";
    later(0.15f);
    EXPECT_EQ(0u, store->getPendingRefresh());
    // The refresh in its turn sets off the resource effect, which is why two stretches of time are
    // needed before nothing is pending.
    EXPECT_NE(0u, store->getPendingResourceEffect());
    later(1);
    EXPECT_EQ(0u, store->getPendingResourceEffect());

    // The building was placed with id 5 so that it can be looked up here, first as present and
    // after its death as gone.
    ASSERT_EQ(1u, manager()->getDamageable().count(5));
    const int refreshes = QVUIManager::shared()->getUpdateCount();
    store->getModel()->setLife(0);
    store->damaged(0, false);
    EXPECT_EQ(0u, manager()->getDamageable().count(5)) << "forgotten as destroyed";
    EXPECT_GT(QVUIManager::shared()->getUpdateCount(), refreshes);
    EXPECT_NE(nullptr, QVGameLayer::shared()->getActionByTag(QVGameLayer::QUAKE_ACTION_TAG));
    bool blast = false;
    // Only the entries added since the start are searched, and "723" must be among them.
    for (size_t i = pool; i < RTSEffects::shared()->getEffectPool().size(); ++i) {
        blast |= RTSEffects::shared()->getEffectPool()[i]->getName() == "723";
    }
    EXPECT_TRUE(blast);
    EXPECT_FALSE(store->isRepairing());
    store->reorder(-1);
    EXPECT_EQ(0, store->getDisplayNode()->getLocalZOrder()) << "the ruin lies under everything";
    later(0.2f);   // the refresh rebuilds the picture as a ruin
    EXPECT_EQ("level_destroyed_1", store->getDisplayStateName());
    ASSERT_NE(nullptr, store->getDisplayNode());
    // The rebuilt picture has to be back in the scene, not merely created.
    EXPECT_TRUE(store->isAttached());

    // Without a maximum life a building burns as a whole ruin, never dividing by zero.
    QVBuilding* empty = place(R"({"id": 6, "t": 4, "l": 1})", 20, 20);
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
    // The mean of the three corners always lies inside a triangle, so this point hits the building
    // whatever its shape.
    const platform::Vec2 inside((area[0].x + area[1].x + area[2].x) / 3, (area[0].y + area[1].y + area[2].y) / 3);
    EXPECT_TRUE(store->hitTestCollide(inside));
    QVGameLayer* layer = QVGameLayer::shared();
    // Ground positions are flat while effects take three coordinates: the ground's y becomes z and
    // the height stays 0.
    RTSSprite* on = RTSEffects::shared()->spawn(702, platform::Vec3(inside.x, 0, inside.y), 0);
    ASSERT_NE(nullptr, on);
    EXPECT_EQ(layer->getBelowBuildingEffectLayer(0), on->getParent());
    // The same spot moved 2000 to the side, clear of the footprint, so the layer can differ only
    // because of the building.
    RTSSprite* off = RTSEffects::shared()->spawn(702, platform::Vec3(inside.x + 2000, 0, inside.y), 0);
    ASSERT_NE(nullptr, off);
    EXPECT_EQ(layer->getUpperBuildingEffectLayer(), off->getParent());
    // A destroyed building no longer covers what lands on it.
    store->getModel()->setAlive(false);
    // The point is the one that went below the building before; only the building's death has
    // changed.
    RTSSprite* ruin = RTSEffects::shared()->spawn(707, platform::Vec3(inside.x, 0, inside.y), 0);
    ASSERT_NE(nullptr, ruin);
    EXPECT_EQ(layer->getUpperBuildingEffectLayer(), ruin->getParent());
}

TEST_F(QVBuildingDisplayTest, FootprintFootAndSmokeOnTheGround) {
    // The folder and its files come before any building is placed, since the ground pictures and
    // the smoke are looked up while the display is made.
    platform::FileUtils::shared().addSearchPath(writablePath(), true);
    std::filesystem::create_directories(writablePath() + "images");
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
    // Tag 1 is the free picture and tag 2 the blocked one; exactly one of them shows at a time.
    EXPECT_TRUE(footprint->getChildByTag(1)->isVisible());
    EXPECT_FALSE(footprint->getChildByTag(2)->isVisible());
    QVBuilding* other = place(R"({"id": 21, "t": 4, "l": 1})", 10, 10);
    // The second building stands on the same tile. The test for a collision also swaps the
    // pictures, so no update is needed in between.
    EXPECT_TRUE(store->collisionTest());
    EXPECT_FALSE(footprint->getChildByTag(1)->isVisible());
    EXPECT_TRUE(footprint->getChildByTag(2)->isVisible()) << "red while blocked";
    // Footprint and foot node take turns: hiding the first brings the second back.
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
    // The smoke has no known tag, so it is found among the display's children by its type.
    for (platform::Node* child : plant->getDisplayNode()->getChildren()) {
        if (auto* system = dynamic_cast<platform::ParticleSystem*>(child)) smoke = system;
    }
    ASSERT_NE(nullptr, smoke);
    EXPECT_EQ(2, smoke->getLocalZOrder());
    ASSERT_NE(nullptr, smoke->getTexture());
    // The particles use one frame cut from the sheet. The whole texture here would mean that the
    // frame had not been found.
    EXPECT_EQ(platform::Rect(8, 4, 16, 16), smoke->getTextureRect());
    // The mode changes before the second plant is placed, because the first one already has its
    // smoke.
    QVModeManager::shared()->setCurrentModeName(2);
    QVBuilding* visited = place(R"({"id": 24, "t": 6, "l": 1})", 30, 20);
    for (platform::Node* child : visited->getDisplayNode()->getChildren()) {
        EXPECT_EQ(nullptr, dynamic_cast<platform::ParticleSystem*>(child)) << "no smoke outside the own base";
    }
}

TEST_F(QVBuildingDisplayTest, TrainingIconAndBankTextOverTheBuilding) {
    for (const char* frame : {"unit_icon_bg.png", "icon_busy_302.png", "icon_busy_303.png"}) addFrame(frame);
    QVBuilding* barracks = place(R"({"t": 56, "l": 1})", 10, 10);
    barracks->showTrainingIcon(302, "", false);
    EXPECT_EQ(nullptr, barracks->getDisplayNode()->getChildByTag(302)) << "not in the first seconds";
    // From here on icons may show; the same call as before now succeeds.
    QVGameWorld::shared()->setSettled(true);
    barracks->showTrainingIcon(302, "", false);
    platform::Node* icon = barracks->getDisplayNode()->getChildByTag(302);
    ASSERT_NE(nullptr, icon);
    EXPECT_NE(nullptr, icon->getChildByTag(4));
    barracks->showTrainingIcon(303, "", false);
    // The node is used again and only its tag moves from 302 to 303, so looking it up by the new
    // type finds the same pointer.
    EXPECT_EQ(icon, barracks->getDisplayNode()->getChildByTag(303)) << "the picture changes with the type";
    barracks->showTrainingIcon(999999, "", false);
    EXPECT_EQ(nullptr, barracks->getDisplayNode()->getChildByTag(303)) << "an unknown type hides it";

    // "+50" rises over a producer until it reaches its height, then hides.
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 20, 20);
    store->showBankEffect(0, 0);
    store->showBankEffect(50, 0);
    platform::Node* text = store->getBankText();
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(store->getDisplayNode(), text->getParent());
    EXPECT_TRUE(text->isVisible());
    // The height is noted before any tick. Each one lifts the text by 7, so the hundred that
    // follow are enough to carry it to its end.
    const float start = text->getPosition().y;
    QVDelayCall::shared()->tick(0.016f);
    EXPECT_FLOAT_EQ(start + 7, text->getPosition().y);
    for (int i = 0; i < 100; ++i) QVDelayCall::shared()->tick(0.016f);
    EXPECT_FALSE(text->isVisible());
}

TEST_F(QVBuildingDisplayTest, TheTypesDescribeTheirLevels) {
    // Up to level 10 the number is the level plus one; beyond that each level adds two. Level 20
    // gives 11 + 2 x 10 = 31.
    EXPECT_EQ(1, QVWatchTower::calPolygonNum(0));
    EXPECT_EQ(11, QVWatchTower::calPolygonNum(10));
    EXPECT_EQ(13, QVWatchTower::calPolygonNum(11));
    EXPECT_EQ(31, QVWatchTower::calPolygonNum(20));

    std::map<std::string, std::vector<int>> description;
    manager()->getBaseCenter()->getDescription(description);   // level 3 of 5: produce 5, 10, 15, 20, 25
    const int cap = manager()->getBaseCenter()->getMaxLevel();
    // The three values are this level's, the next one's and the last one's. Levels count from 1
    // but the list from 0, so the last is read at cap - 1.
    EXPECT_EQ((std::vector<int>{15, 20, QVConfigs::shared()->getItem(14)->get("produce", cap - 1)}),
              description["power_produce"]);
    // The map is emptied between buildings, so that a key left by one cannot pass for the next
    // one's.
    description.clear();
    place(R"({"t": 52, "l": 1})", 20, 20)->getDescription(description);
    EXPECT_EQ(4, description["power_label"].at(0));
    EXPECT_EQ(5, description["power_label"].at(1));
    EXPECT_EQ(3u, description["damage"].size());
    description.clear();
    place(R"({"t": 50, "l": 1})", 30, 30)->getDescription(description);
    EXPECT_EQ(0u, description.count("power_label")) << "a trap draws no power";
}

} // namespace
