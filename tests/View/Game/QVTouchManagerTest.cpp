/*
 * Raw touches go into the touch manager and come out, through the input manager, at a mode that
 * writes them down as text. The tests read that record to check how the manager turns a change in
 * the number of fingers into a cancelled gesture and a new one. For anything to arrive, the game
 * scene must be running and the recording mode must be registered, which the set-up does. Taking
 * the record also empties it, so each expectation covers only what happened since the last take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/QVTouchManager.h"
#include "Game/QVAbstractMode.h"
#include "Game/QVInputManager.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/Director.h"
#include "View/UI/QVGameScene.h"
#include "support/TempFolder.h"

namespace {

using Quarvel::QVTouchManager;
using Touches = std::vector<platform::Touch*>;

// An input mode that writes down what the input manager hands it: "began 1 2", ...
class RecordingMode : public Quarvel::QVAbstractMode {
public:
    RecordingMode() : QVAbstractMode(Quarvel::INPUT_MODE_SELECT) {}
    void ccTouchesBegan(const Touches& t, platform::EventTouch*) override { note("began", t); }
    void ccTouchesMoved(const Touches& t, platform::EventTouch*) override { note("moved", t); }
    void ccTouchesEnded(const Touches& t, platform::EventTouch*) override { note("ended", t); }
    void ccTouchesCancelled(const Touches& t, platform::EventTouch*) override { note("cancelled", t); }
    std::vector<std::string> seen;

private:
    // Builds one line per call, with the touch ids in the order received, so a changed order or a
    // missing finger fails the comparison.
    void note(const char* phase, const Touches& touches) {
        std::string line = phase;
        for (platform::Touch* t : touches) line += " " + std::to_string(t->getID());
        seen.push_back(line);
    }
};

// The input manager hands touches on only while the game scene is shown.
class QVTouchManagerTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::Director::shared().reset();
        platform::Director::shared().runWithScene(Quarvel::QVGameScene::create());
        // One frame of the director puts the new scene on display; until then the input manager
        // would pass nothing on.
        platform::Director::shared().mainLoop(0);
        // Both managers are shared objects, so fingers or modes left by an earlier test are
        // dropped before the mode is added.
        QVTouchManager::purge();
        Quarvel::QVInputManager::purge();
        mode_ = new RecordingMode();
        Quarvel::QVInputManager::shared()->addMode(mode_);
        // Ids 0 to 2 get separate positions, (0, 0), (10, 10) and (20, 20).
        for (int id = 0; id < 3; ++id) {
            fingers_[id] = new platform::Touch();
            fingers_[id]->setTouchInfo(id, 10.0f * id, 10.0f * id);
        }
    }
    void TearDown() override {
        // The managers go first, while the mode and touches they may still refer to are alive;
        // then the test gives up its own references.
        QVTouchManager::purge();
        Quarvel::QVInputManager::purge();
        mode_->release();
        for (platform::Touch* t : fingers_) t->release();
        platform::Director::shared().reset();
        PlatformTest::TearDown();
    }
    Touches touches(std::initializer_list<int> ids) {
        Touches out;
        for (int id : ids) out.push_back(fingers_[id]);
        return out;
    }
    std::vector<std::string> take() {
        std::vector<std::string> seen;
        // Swapping with an empty list returns the record and clears it in one step.
        seen.swap(mode_->seen);
        return seen;
    }

    RecordingMode* mode_ = nullptr;
    platform::Touch* fingers_[3] = {};
};

TEST_F(QVTouchManagerTest, ASecondFingerRestartsTheGestureWithBoth) {
    QVTouchManager* manager = QVTouchManager::shared();
    manager->ccTouchesBegan(touches({0}), nullptr);
    EXPECT_EQ(take(), (std::vector<std::string>{"cancelled 0", "began 0"}))
        << "from no fingers to one is a change of count too";
    // Only finger 1 is passed in, yet the cancel and the begin both carry 0 and 1: the manager
    // adds the new finger to its active set and hands on the whole set.
    manager->ccTouchesBegan(touches({1}), nullptr);
    EXPECT_EQ(take(), (std::vector<std::string>{"cancelled 0 1", "began 0 1"}));
    EXPECT_EQ(manager->getActiveTouches().size(), 2u);
}

TEST_F(QVTouchManagerTest, LiftingOneOfTwoFingersCancelsAndBeginsAtTheNextMove) {
    QVTouchManager* manager = QVTouchManager::shared();
    manager->ccTouchesBegan(touches({0, 1}), nullptr);
    manager->ccTouchesMoved(touches({0, 1}), nullptr);
    // Discards the events of the two-finger gesture so that only the lift and what follows are
    // compared.
    take();
    // The lift itself reports just "ended 1". The first move then finds one finger where there
    // were two, so it sends "cancelled 0", "began 0" and "moved 0"; the second move finds the
    // count unchanged and sends only "moved 0".
    manager->ccTouchesEnd(touches({1}), nullptr);
    manager->ccTouchesMoved(touches({0}), nullptr);
    manager->ccTouchesMoved(touches({0}), nullptr);
    EXPECT_EQ(take(), (std::vector<std::string>{"ended 1", "cancelled 0", "began 0", "moved 0", "moved 0"}));
    ASSERT_EQ(manager->getActiveTouches().size(), 1u);
    EXPECT_EQ(manager->getActiveTouches()[0]->getID(), 0);
}

TEST_F(QVTouchManagerTest, AKnownTouchBeginsPlainlyAndIsNotAddedTwice) {
    QVTouchManager* manager = QVTouchManager::shared();
    manager->ccTouchesBegan(touches({0}), nullptr);
    take();
    // The finger is already active, so the count stays at 1 and no cancel comes before the begin.
    manager->ccTouchesBegan(touches({0}), nullptr);
    EXPECT_EQ(take(), (std::vector<std::string>{"began 0"}));
    EXPECT_EQ(manager->getActiveTouches().size(), 1u);

    // Finger 2 never began, but the cancel is passed on with both ids, and the active set ends up
    // empty.
    manager->ccTouchesCancelled(touches({0, 2}), nullptr);
    EXPECT_EQ(take(), (std::vector<std::string>{"cancelled 0 2"}));
    EXPECT_TRUE(manager->getActiveTouches().empty());
    manager->reset();
    EXPECT_EQ(manager->getLastCount(), 0);
}

} // namespace
