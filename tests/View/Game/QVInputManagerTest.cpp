/*
 * Checks the stack of touch modes: which mode is current, how one is found by its type, how modes
 * leave, and when touches are passed on to them. The stacked modes lie over a default mode that
 * does not count in the stack size, so an empty stack still has a current mode. Touches go through
 * the input world's helpers while the game scene is shown, and straight into the manager's
 * callbacks once it is replaced.
 */
#include "Game/QVInputManager.h"

#include <gtest/gtest.h>

#include "Game/QVAttackMode.h"
#include "Game/QVInputMode.h"
#include "Game/QVPlaceMode.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/Scene.h"
#include "support/InputWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {
using QVInputManagerTest = testsupport::InputWorldTest;
}

TEST_F(QVInputManagerTest, TheStackFallsBackToTheBasesSelectMode) {
    QVAbstractMode* own = input()->getDefaultMode();
    ASSERT_NE(nullptr, dynamic_cast<QVInputMode*>(own));
    EXPECT_EQ(own, input()->getCurrent());
    EXPECT_EQ(own, input()->getMode(INPUT_MODE_SELECT));
    EXPECT_EQ(nullptr, input()->getMode(INPUT_MODE_ATTACK));
    input()->addMode(nullptr);
    EXPECT_EQ(0u, input()->getStackSize());

    QVAttackMode* attack = QVAttackMode::create();
    QVViewMode* view = QVViewMode::create();
    input()->addMode(view);
    input()->addMode(attack);
    EXPECT_EQ(attack, input()->getCurrent());
    EXPECT_EQ(view, input()->getMode(INPUT_MODE_SELECT)) << "a stacked mode hides the default one";
    EXPECT_EQ(attack, input()->getMode(INPUT_MODE_ATTACK));

    // Leaving a mode by its type takes it from under the top, and it hears its exit.
    input()->exitMode(INPUT_MODE_SELECT);
    EXPECT_TRUE(view->isExited());
    EXPECT_EQ(1u, input()->getStackSize());
    EXPECT_EQ(attack, input()->getCurrent());
    input()->exitMode(INPUT_MODE_PLACE);
    EXPECT_EQ(1u, input()->getStackSize()) << "no mode of that type: nothing";

    // The stack now holds the attack and the replay mode. resetMode drops both at once, so
    // exitCurrentMode below meets only the default mode.
    input()->addMode(QVReplayMode::create());
    input()->resetMode();
    EXPECT_EQ(0u, input()->getStackSize());
    EXPECT_EQ(own, input()->getCurrent());
    input()->exitCurrentMode();
    EXPECT_EQ(own, input()->getCurrent()) << "the default mode never leaves";
}

TEST_F(QVInputManagerTest, TouchesReachTheModesOnlyOverTheGameScene) {
    QVAttackMode* attack = QVAttackMode::create();
    input()->addMode(attack);
    down(Vec2(500, 250));
    EXPECT_TRUE(attack->isTouching());
    up(Vec2(500, 250));
    EXPECT_FALSE(attack->isTouching());

    platform::Director::shared().replaceScene(platform::Scene::create());
    // The new scene gets a frame to take the stage before inDisplay() is asked.
    frames(1);
    ASSERT_FALSE(QVGameScene::inDisplay());
    // An empty list of touches with a null event has to be accepted as well.
    input()->ccTouchesBegan({}, nullptr);
    platform::Touch* finger = new platform::Touch();
    finger->setTouchInfo(1, 500, 250);
    input()->ccTouchesBegan({finger}, nullptr);
    EXPECT_FALSE(attack->isTouching()) << "off the game scene the modes hear nothing";
    EXPECT_FALSE(input()->ccTouchBegan(finger, nullptr));
    finger->release();
}
