#include "Engine/UI/RTSUIPrompt.h"

#include <gtest/gtest.h>

#include "Foundation/RTSDirector.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using platform::Node;
using platform::Rect;
using platform::Size;
using platform::Vec2;

namespace {

// The tutorial's pointer on a running scene of a 960 x 640 window.
class RTSUIPromptTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::Director::shared().setWinSize(Size(960, 640));
        screen = Node::create();
        screen->retain();
        platform::Scene* scene = platform::Scene::create();
        platform::Director::shared().runWithScene(scene);
        platform::Director::shared().mainLoop(0);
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

TEST_F(RTSUIPromptTest, ThePointerComesFromWhereThereIsRoom) {
    const struct { Rect box; Vec2 at; float rotation; const char* label; } cases[] = {
        {Rect(400, 300, 100, 40), Vec2(450, 340), 90, "room above: from above, pointing down"},
        {Rect(0, 300, 60, 40), Vec2(60, 320), 180, "at the left edge, high: from the right"},
        {Rect(0, 50, 60, 40), Vec2(60, 90), 135, "at the left edge, low: from the upper right"},
        {Rect(920, 300, 40, 40), Vec2(920, 320), 0, "at the right edge, high: from the left"},
        {Rect(920, 50, 40, 40), Vec2(920, 90), 45, "at the right edge, low: from the upper left"},
        {Rect(400, 560, 100, 40), Vec2(450, 560), 270, "no room above: from below"},
        {Rect(0, 560, 40, 40), Vec2(40, 560), 225, "top left corner"},
        {Rect(930, 560, 40, 40), Vec2(930, 560), 315, "top right corner"},
        {Rect(400, 600, 100, 80), Vec2(450, 600), 270, "partly off screen"},
        {Rect(-100, 560, 80, 40), Vec2(0, 560), 225, "clamped to the window"},
    };
    for (const auto& c : cases) {
        Node* target = element(c.box.origin.x, c.box.origin.y, c.box.size.width, c.box.size.height);
        prompt()->show(target);
        EXPECT_EQ(c.at, prompt()->getContainer()->getPosition()) << c.label;
        EXPECT_EQ(c.rotation, prompt()->getContainer()->getRotation()) << c.label;
        EXPECT_TRUE(prompt()->getContainer()->isVisible()) << c.label;
    }
}

// A screen that is rebuilt under the pointer (a restart of the world) lets go of its
// elements without telling it: the pointer still holds the one it points at and never
// follows freed memory; it points at another once told.
TEST_F(RTSUIPromptTest, ATargetLetGoByItsScreenStaysSafeToFollow) {
    Node* target = element(400, 300, 100, 40);
    prompt()->show(target);
    screen->removeAllChildren();
    prompt()->tick();
    EXPECT_EQ(target, prompt()->getTarget());
    EXPECT_EQ(Rect(), prompt()->getTargetPosition()) << "off the screen";
    Node* next = element(100, 100, 40, 40);
    prompt()->show(next);
    EXPECT_EQ(next, prompt()->getTarget());
    prompt()->clear();
    EXPECT_EQ(nullptr, prompt()->getTarget());
}

} // namespace
