/*
 * Drives the shared pointer prompt through its own calls and checks where its container and arrow
 * end up. The fixture mounts the UI layers in a 960 x 640 scene and keeps a detached node whose
 * children serve as targets. Showing a node makes it the target, each tick then reads that node's
 * place anew, and the pointer stays put once the target has left. The fort tests reuse the fixture
 * but take the expected place from the director's ground-to-screen conversion, because a fort
 * stands on the map and not in the UI's flat space.
 */
#include "Engine/UI/RTSUIPrompt.h"

#include <gtest/gtest.h>

#include "Foundation/RTSDirector.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVFort.h"
#include "View/UI/QVWorldMap.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using platform::Node;
using platform::Rect;
using platform::Size;
using platform::Vec2;

namespace {

// The tutorial's pointer above the screens' layers and over the world map's forts.
class RTSUIPromptTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::Director::shared().setWinSize(Size(960, 640));
        screen = Node::create();
        // Nothing else owns this node, as it is never added to the scene, so the fixture keeps a
        // reference until TearDown.
        screen->retain();
        platform::Scene* scene = platform::Scene::create();
        scene->addChild(QVUILayers::shared());
        platform::Director::shared().runWithScene(scene);
        platform::Director::shared().mainLoop(0);
    }
    // Runs frames of 25 ms for the seconds.
    static void frames(float seconds) {
        // The 0.5 rounds to the nearest whole frame. For 0.1 s the quotient is about 4, and plain
        // truncation would lose a frame whenever the float division fell just short of it.
        for (int i = 0; i < static_cast<int>(seconds / 0.025f + 0.5f); ++i) platform::Director::shared().mainLoop(0.025f);
    }
    void TearDown() override {
        screen->release();
        platform::Director::shared().reset();
        PlatformTest::TearDown();
    }
    // A screen element of the box (lower-left x, y and size).
    Node* element(float x, float y, float w, float h) {
        Node* node = Node::create();
        node->setContentSize(Size(w, h));
        node->setPosition(Vec2(x, y));
        screen->addChild(node);
        return node;
    }
    static RTSUIPrompt* prompt() { return RTSUIPrompt::shared(); }
    Node* screen = nullptr;
};

TEST_F(RTSUIPromptTest, ThePointerFollowsItsTargetUntilItLeaves) {
    EXPECT_EQ(QVUILayers::shared(), prompt()->getContainer()->getParent());
    EXPECT_EQ(QVUILayers::shared()->getChildren().back(), prompt()->getContainer()) << "above every screen layer";
    EXPECT_EQ(Vec2(1, 0.5f), prompt()->getArrow()->getAnchorPoint()) << "the tip";

    Node* target = element(400, 300, 100, 40);
    // The pointer belongs at the middle of the target's top edge. After the move to (200, 100) a
    // 100 x 40 box gives 200 + 50 = 250 and 100 + 40 = 140.
    prompt()->show(target);
    prompt()->hide();
    target->setPosition(Vec2(200, 100));
    prompt()->tick();
    EXPECT_FALSE(prompt()->getContainer()->isVisible());
    EXPECT_EQ(Vec2(250, 140), prompt()->getContainer()->getPosition()) << "it follows while hidden";

    // An exit counts only when the leaving node is the current target, so unrelated nodes can
    // leave the screen without disturbing the prompt.
    prompt()->targetExit(element(0, 0, 1, 1));
    EXPECT_EQ(target, prompt()->getTarget()) << "another node does not take it";
    prompt()->targetExit(target);
    EXPECT_EQ(nullptr, prompt()->getTarget());
    // Moving the old target shows that the link is really gone: if the prompt still followed it,
    // the tick would carry the pointer to (650, 140).
    target->setPosition(Vec2(600, 100));
    prompt()->tick();
    EXPECT_EQ(Vec2(250, 140), prompt()->getContainer()->getPosition());

    prompt()->show(Vec2(30, 40), 45);
    EXPECT_EQ(Vec2(30, 40), prompt()->getContainer()->getPosition());
    EXPECT_EQ(45, prompt()->getContainer()->getRotation());
    EXPECT_TRUE(prompt()->getContainer()->isVisible());
}

TEST_F(RTSUIPromptTest, TheArrowPokesTowardsItsTip) {
    prompt()->show(element(400, 300, 100, 40));
    platform::Node* arrow = prompt()->getArrow();
    EXPECT_EQ(Vec2(0, 0), arrow->getPosition());
    // A second at rest, 0.2 s thrust to 10, then a second sliding back; the action's
    // first frame only starts it, so positions may lag by one frame (2.5 in the thrust).
    const struct { float seconds; float x; } steps[] = {{1.0f, 0}, {0.1f, 5}, {0.1f, 10}, {0.5f, 5}, {0.5f, 0}};
    // The steps add up, so the arrow is sampled at 1.0, 1.1, 1.2, 1.7 and 2.2 s after the start.
    // Changing one duration shifts all the samples after it.
    for (const auto& s : steps) {
        frames(s.seconds);
        EXPECT_NEAR(s.x, arrow->getPositionX(), 2.6f) << s.seconds;
    }
}

} // namespace

namespace {

class RTSUIPromptFortTest : public RTSUIPromptTest {};

TEST_F(RTSUIPromptFortTest, AFortIsPointedAtFromBelowWhereTheMapShowsIt) {
    QVWorldMap* map = QVWorldMap::shared();
    ASSERT_NE(nullptr, map);
    // An offset container makes the conversion depend on the map's position; at (0, 0) a prompt
    // that ignored the container could pass unnoticed.
    map->getContainer()->setPosition(Vec2(-300, 120));
    QVFort* fort = QVFort::create();
    QVData* entry = QVJson::decode("[5, 2, 0, 0, 0, 0, 3, 640, 400]");
    fort->initData(entry);
    // The test gives up its reference to the decoded entry here, so the fort must not need it from
    // the test for the calls below.
    entry->release();
    EXPECT_EQ(Vec2(640, 480), fort->getGroundPosition()) << "80 below the entry's point";
    map->getContainer()->addChild(fort);

    prompt()->show(fort);
    // The ground point's second coordinate becomes the world's z, with height 0 in between: (640,
    // 480) is passed as (640, 0, 480).
    const Vec2 seen = RTSDirector::getInstance()->convertToUI(platform::Vec3(640, 0, 480), map->getContainer());
    // The conversion counts y from the top of the window while nodes count from the bottom, hence
    // the flip by the window height of 640.
    EXPECT_EQ(Vec2(seen.x, 640 - seen.y), prompt()->getContainer()->getPosition()) << "bottom-left screen point";
    EXPECT_EQ(270, prompt()->getContainer()->getRotation()) << "below it, pointing up";

    // The map pans: the pointer follows at the next frame.
    map->getContainer()->setPosition(Vec2(-500, 120));
    prompt()->tick();
    const Vec2 panned = RTSDirector::getInstance()->convertToUI(platform::Vec3(640, 0, 480), map->getContainer());
    // Without this check the next one would prove nothing, since a pointer that never moved would
    // also match if the pan had left the screen point unchanged.
    EXPECT_NE(seen, panned);
    EXPECT_EQ(Vec2(panned.x, 640 - panned.y), prompt()->getContainer()->getPosition());
}

} // namespace
