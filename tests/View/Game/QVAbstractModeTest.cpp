/*
 * Sends touches, pauses and frames through the input manager to a mode that logs its taps, and
 * watches the game layer for the pans, flings and zooms the base class makes of them. Time decides
 * much of the outcome, so the waits are part of each case and many sit right at a limit. Frames
 * let a fling or ease-back play out after the fingers lift. Cases that share a test restore the
 * map and pause in between, so that one gesture does not colour the next.
 */
#include "Game/QVAbstractMode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/QVInputManager.h"
#include "Game/QVModeManager.h"
#include "support/InputWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

// The gestures a mode was handed, in order: "click", "double", "multi", "end".
class GestureLog : public QVAbstractMode {
public:
    // Just the tap callbacks are replaced, so dragging, pinching and flinging still run through
    // the base class.
    GestureLog() : QVAbstractMode(INPUT_MODE_SELECT) {}
    void onTouchClick(float, float) override { seen.push_back("click"); }
    void onTouchDoubleClick(float, float) override { seen.push_back("double"); }
    void onTouchMultiClick() override { seen.push_back("multi"); }
    std::vector<std::string> seen;
};

class QVAbstractModeTest : public testsupport::InputWorldTest {
protected:
    void SetUp() override {
        InputWorldTest::SetUp();
        // The test owns this reference beside whatever the input manager does with the mode, and
        // gives it up in TearDown.
        mode_ = new GestureLog();
        input()->addMode(mode_);
    }
    void TearDown() override {
        mode_->release();
        InputWorldTest::TearDown();
    }
    // Two fingers 100 points apart about the window centre spread to the scale asked for.
    void pinchTo(float scale) {
        // The zoom grows with the finger distance to the power 2.5, and 0.4 is the inverse. For a
        // scale of 5 the fingers end 100 x 5^0.4 = 190 points apart, for 0.6 about 82. The factor
        // applies to the scale the map has at the start, and the caller must lift the fingers.
        const float spread = 100 * std::pow(scale, 0.4f);
        down2(Vec2(450, 250), Vec2(550, 250));
        // The first move of the pair starts the two-finger gesture afresh.
        move2(Vec2(450, 250), Vec2(550, 250));
        wait(50);
        move2(Vec2(500 - spread / 2, 250), Vec2(500 + spread / 2, 250));
    }
    static bool flinging() { return layer()->getActionByTag(QVAbstractMode::FLING_TAG) != nullptr; }
    static bool zoomingBack() { return layer()->getActionByTag(QVAbstractMode::ZOOM_BACK_TAG) != nullptr; }

    GestureLog* mode_ = nullptr;
};

} // namespace

TEST_F(QVAbstractModeTest, FifteenPointsMakeADragAndNoTap) {
    const struct { float moved; bool tap; } cases[] = {{14, true}, {15, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        // A second of rest keeps this touch from pairing with the tap of the case before as a
        // double tap.
        wait(1000);
        mode_->seen.clear();
        layer()->setPosition(Vec2(0, 0));
        down(Vec2(500, 250));
        wait(100);
        move(Vec2(500 + c.moved, 250));
        EXPECT_EQ(!c.tap, mode_->isDragging());
        // At 14 points the map has not moved and the touch is a click. At 15 it is a drag, which
        // also moves the map by the whole distance, 15 x 3 = 45, and not just by what exceeds the
        // limit.
        up(Vec2(500 + c.moved, 250));
        EXPECT_EQ(c.tap ? std::vector<std::string>{"click"} : std::vector<std::string>{}, mode_->seen);
        // The map follows the finger: three ground units a point across on this camera.
        EXPECT_NEAR(c.tap ? 0 : 45, layer()->getPos().x, 0.5f);
    }
}

TEST_F(QVAbstractModeTest, AHeldTouchIsNoTap) {
    down(Vec2(300, 200));
    // Length alone rules out the tap here: the finger does not move, and a touch of 100 ms in the
    // test above still clicks.
    wait(600);
    up(Vec2(300, 200));
    EXPECT_TRUE(mode_->seen.empty());
    EXPECT_FALSE(mode_->isTouching()) << "the gesture is over";
}

TEST_F(QVAbstractModeTest, TwoQuickTapsAreATapAndADoubleTap) {
    // The second tap counts as a double after 400 ms and as a new click after 600 ms. The first
    // click is reported at once in both cases, so a double tap always follows a click.
    const struct { int apart; std::vector<std::string> seen; } cases[] = {
        {400, {"click", "double"}},
        {600, {"click", "click"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apart);
        wait(1000);
        mode_->seen.clear();
        tap(Vec2(300, 200));
        wait(c.apart);
        tap(Vec2(300, 200));
        EXPECT_EQ(c.seen, mode_->seen);
    }
}

TEST_F(QVAbstractModeTest, TwoFingersTappedTogetherAreATwoFingerTap) {
    down2(Vec2(450, 250), Vec2(550, 250));
    move2(Vec2(450, 250), Vec2(550, 250));
    wait(100);
    // The fingers lift 2 points and 1 point from where they landed, which is still a tap, and no
    // single click is logged beside it.
    up2(Vec2(452, 250), Vec2(551, 250));
    EXPECT_EQ(std::vector<std::string>{"multi"}, mode_->seen);
    EXPECT_FLOAT_EQ(1, layer()->getScale()) << "no zoom";
}

TEST_F(QVAbstractModeTest, APinchBeyondTheLimitEasesBack) {
    // The ground under the pinch centre is noted before the zoom, to show later that neither the
    // pinch nor the ease-back has moved it.
    const Vec2 centre = RTSDirector::getInstance()->convertToGL(Vec2(500, 250), nullptr);
    pinchTo(5);
    EXPECT_NEAR(5, layer()->getScale(), 0.01f);
    up2(Vec2(400, 250), Vec2(600, 250));
    EXPECT_TRUE(zoomingBack());
    EXPECT_EQ(QVAbstractMode::SCALE_BACK_TO_MAX, mode_->getPendingScale());
    EXPECT_TRUE(mode_->seen.empty()) << "a pinch is no tap";
    // Eight frames are partway through the easing and 24 in all complete it. The upper limit of 4
    // is thus reached gradually and not by a jump.
    frames(8);
    EXPECT_GT(layer()->getScale(), 4.01f) << "still easing";
    frames(16);
    EXPECT_FALSE(zoomingBack());
    EXPECT_NEAR(4, layer()->getScale(), 0.001f);
    // The pinch centre still shows the ground it showed.
    const Vec2 now = RTSDirector::getInstance()->convertToGL(Vec2(500, 250), nullptr);
    EXPECT_NEAR(centre.x, now.x, 0.5f);
    EXPECT_NEAR(centre.y, now.y, 0.5f);

    // Below the lower limit it eases up to 0.7.
    wait(1000);
    frames(1);
    // The map still stands at 4 from the first half, and a pinch by 0.6 from there would give 2.4,
    // well above the lower limit.
    layer()->setScale(1);
    pinchTo(0.6f);
    up2(Vec2(480, 250), Vec2(520, 250));
    EXPECT_EQ(QVAbstractMode::SCALE_BACK_TO_MIN, mode_->getPendingScale());
    frames(24);
    EXPECT_NEAR(0.7f, layer()->getScale(), 0.001f);
}

TEST_F(QVAbstractModeTest, ATouchDuringTheEaseBackSetsTheLimitAtOnce) {
    pinchTo(5);
    up2(Vec2(400, 250), Vec2(600, 250));
    frames(4);
    // The ease must still be under way when the finger lands, otherwise the scale of 4 below would
    // come from the easing and not from the touch.
    ASSERT_GT(layer()->getScale(), 4.1f);
    wait(1000);
    down(Vec2(300, 100));
    EXPECT_FLOAT_EQ(4, layer()->getScale());
    EXPECT_FALSE(zoomingBack());
    EXPECT_EQ(QVAbstractMode::SCALE_NONE, mode_->getPendingScale());
    up(Vec2(300, 100));
    // More frames than an ease needs, to show that no leftover action changes the scale after the
    // touch.
    frames(30);
    EXPECT_FLOAT_EQ(4, layer()->getScale());
}

TEST_F(QVAbstractModeTest, AFlingFollowsOnlyAFreshPanSample) {
    // The age of the last move when the finger lifts decides: 300 ms is still fresh enough to
    // fling, 301 ms is not.
    const struct { int still; bool fling; } cases[] = {{300, true}, {301, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.still);
        wait(1000);
        layer()->setPosition(Vec2(0, 0));
        down(Vec2(500, 250));
        wait(50);
        move(Vec2(540, 250));
        wait(50);
        move(Vec2(580, 250));
        wait(c.still);
        up(Vec2(580, 250));
        EXPECT_EQ(c.fling, flinging());
        const float before = layer()->getPos().x;
        frames(4);
        EXPECT_EQ(c.fling, layer()->getPos().x > before + 1) << "the map glides on to the right";
        // A glide left running would move the map during the next case and spoil its comparison.
        layer()->stopAllActions();
    }
}

TEST_F(QVAbstractModeTest, TheTutorialHasNoFlingAndNoEaseBack) {
    // The drag and the pinch below would fling and ease back outside the tutorial, so this flag
    // alone accounts for the difference.
    QVLoginUser::shared()->setInTutorial(true);
    down(Vec2(500, 250));
    wait(50);
    move(Vec2(540, 250));
    wait(50);
    move(Vec2(580, 250));
    up(Vec2(580, 250));
    EXPECT_FALSE(flinging());

    wait(1000);
    pinchTo(5);
    up2(Vec2(400, 250), Vec2(600, 250));
    EXPECT_FALSE(zoomingBack());
    // Outside the tutorial 24 frames bring the scale back to 4, so after 30 it would have changed
    // if any ease had started.
    frames(30);
    EXPECT_NEAR(5, layer()->getScale(), 0.01f);
}

TEST_F(QVAbstractModeTest, AnAttackFlingsOnlyAfterAQuickDrag) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    // The pause lies between the two moves, while the finger lifts 10 ms after the last one. The
    // sample is therefore fresh in both cases, and the slow drag is what stops the second fling.
    const struct { int pause; bool fling; } cases[] = {{100, true}, {500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pause);
        wait(1000);
        down(Vec2(500, 250));
        wait(50);
        move(Vec2(540, 250));
        wait(c.pause);
        move(Vec2(580, 250));
        wait(10);
        up(Vec2(580, 250));
        EXPECT_EQ(c.fling, flinging());
        layer()->stopAllActions();
    }
}
