/*
 * Pins down the ownership rules of the one-window-per-kind slot: who holds a reference, when the
 * slot fills and when it empties. A window gets into the slot through create(), through a caller's
 * construct function or, for a kind without create(), straight from the class. It leaves by purge,
 * purgeDetached or its own destructor's forget. The probe classes record in static members what
 * the slot held during init and exit, and since those members and the slot outlive a test, SetUp
 * resets the records of ProbeWindow and TearDown empties its slot.
 */
#include "View/Core/QVDialogSingleton.h"

#include <gtest/gtest.h>

#include "Platform/Core/Ref.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"
#include "Platform/Scene/Scene.h"

namespace Quarvel {
namespace {

// A window of one kind that writes down what its kind's slot held while its init and its
// exit ran, and counts how many of it were made and are gone.
class ProbeWindow : public platform::Node {
public:
    using Singleton = QVDialogSingleton<ProbeWindow>;

    // The window returned here is owned by the frame pool alone. Unless the slot takes a reference
    // too, it dies at the next drain, which the forget test uses.
    static ProbeWindow* create() { return Singleton::made(new ProbeWindow()); }
    bool init() override {
        heldInInit = Singleton::current() == this;
        return platform::Node::init();
    }
    void onExit() override {
        platform::Node::onExit();
        heldAtExit = Singleton::current();
        // Under purgeDetached the slot is already empty at this point, so shared() makes a second
        // window. Under purge the slot still holds the window that is leaving.
        if (askSharedAtExit) sharedAtExit = Singleton::shared();
    }
    ProbeWindow() { ++made; }
    ~ProbeWindow() override {
        ++gone;
        // Without this, a window whose last reference is released by someone else would leave a
        // dangling pointer in the slot.
        Singleton::forget(this);
    }

    bool heldInInit = false;
    static inline int made = 0;
    static inline int gone = 0;
    static inline bool askSharedAtExit = false;
    static inline ProbeWindow* heldAtExit = nullptr;
    static inline ProbeWindow* sharedAtExit = nullptr;
};

class QVDialogSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProbeWindow::made = 0;
        ProbeWindow::gone = 0;
        ProbeWindow::askSharedAtExit = false;
        ProbeWindow::heldAtExit = nullptr;
        ProbeWindow::sharedAtExit = nullptr;
        scene_ = platform::Scene::create();
        platform::Director::shared().runWithScene(scene_);
        // One frame is run so that the scene is live before windows are added, because the exit
        // tests depend on onExit running when a window is taken off it.
        platform::Director::shared().mainLoop(0.025f);
    }
    // The slot outlives the test: nothing of this one is left held for the next.
    void TearDown() override {
        ProbeWindow::askSharedAtExit = false;
        ProbeWindow::Singleton::purge();
        // Purge gives up the slot's reference and the drain gives up the pool's. A window made
        // through create() in the current frame needs both before it is destroyed.
        platform::AutoreleasePool::shared().drain();
    }
    static void endFrame() { platform::AutoreleasePool::shared().drain(); }

    platform::Scene* scene_ = nullptr;
};

// A screen piece without create(): made as the engine makes a node.
class ProbePiece : public platform::Node {
public:
    using Singleton = QVDialogSingleton<ProbePiece>;
    bool init() override {
        ++inits;
        return platform::Node::init();
    }
    static inline int inits = 0;
};

TEST_F(QVDialogSingletonTest, SharedNodeMakesAPieceWithoutCreateAndHoldsIt) {
    ProbePiece::inits = 0;
    ProbePiece* piece = ProbePiece::Singleton::sharedNode();
    ASSERT_NE(nullptr, piece);
    EXPECT_EQ(1, ProbePiece::inits);
    EXPECT_EQ(piece, ProbePiece::Singleton::sharedNode());
    EXPECT_EQ(1, ProbePiece::inits) << "made once";
    endFrame();
    // Before the drain the pool held a reference as well, so the count is read only after the
    // frame has ended.
    EXPECT_EQ(1u, piece->getReferenceCount()) << "the slot's reference only";
    // Counted before the piece is added, so the later check asks only whether purge took the piece
    // off again. Dropping just the slot's reference would leave it alive on the scene.
    const unsigned children = scene_->getChildrenCount();
    scene_->addChild(piece);
    ProbePiece::Singleton::purge();
    EXPECT_EQ(nullptr, ProbePiece::Singleton::current());
    EXPECT_EQ(children, scene_->getChildrenCount()) << "purged off the scene";
}

TEST_F(QVDialogSingletonTest, SharedMakesOneWindowThroughCreateAndHoldsItUntilPurge) {
    EXPECT_EQ(nullptr, ProbeWindow::Singleton::current()) << "asking makes none";
    EXPECT_EQ(0, ProbeWindow::made);

    ProbeWindow* window = ProbeWindow::Singleton::shared();
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(window->heldInInit) << "create() runs before the slot holds it";
    EXPECT_EQ(window, ProbeWindow::Singleton::shared());
    EXPECT_EQ(window, ProbeWindow::Singleton::current());
    EXPECT_EQ(1, ProbeWindow::made);
    endFrame();
    EXPECT_EQ(1u, window->getReferenceCount()) << "the slot's reference only";

    ProbeWindow::Singleton::purge();
    // The pool was drained above, so the slot's reference was the last one and purge destroys the
    // window without waiting for the frame to end.
    EXPECT_EQ(1, ProbeWindow::gone);
    EXPECT_EQ(nullptr, ProbeWindow::Singleton::current());
    ProbeWindow::Singleton::shared();
    EXPECT_EQ(2, ProbeWindow::made) << "a purged kind makes a new window";
}

TEST_F(QVDialogSingletonTest, SharedOwnedKeepsTheMakersReferenceOutOfTheFramePool) {
    int constructed = 0;
    // Only constructs the object: init and the storing in the slot are left to sharedOwned, which
    // is why the window can find itself held during its init.
    auto construct = [&constructed] {
        ++constructed;
        return new ProbeWindow();
    };
    ProbeWindow* window = ProbeWindow::Singleton::sharedOwned(construct);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->heldInInit) << "held already while its init runs";
    // No drain is needed before this check. The reference that came with new has become the slot's
    // own, and no second one was taken.
    EXPECT_EQ(1u, window->getReferenceCount());
    EXPECT_FALSE(platform::AutoreleasePool::shared().contains(window));
    EXPECT_EQ(window, ProbeWindow::Singleton::sharedOwned(construct));
    EXPECT_EQ(window, ProbeWindow::Singleton::shared()) << "one slot for the kind";
    EXPECT_EQ(1, constructed);

    ProbeWindow::Singleton::purge();
    EXPECT_EQ(1, ProbeWindow::gone) << "gone at once, not at the frame's end";
    EXPECT_EQ(nullptr, ProbeWindow::Singleton::current());
}

TEST_F(QVDialogSingletonTest, PurgeDetachedEmptiesTheSlotBeforeTheWindowExits) {
    // The two rows differ only in order: purge takes the window off the scene and then empties the
    // slot, while purgeDetached empties the slot first.
    const struct {
        bool detached;
        bool heldAtExit;   // the purged window still answers current() in its exit
        const char* label;
    } rows[] = {
        {false, true, "purge"},
        {true, false, "purgeDetached"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        ProbeWindow::heldAtExit = nullptr;
        ProbeWindow* window = ProbeWindow::Singleton::shared();
        scene_->addChild(window);
        // The counter runs on over both rows, so each row compares with its own starting value.
        const int goneBefore = ProbeWindow::gone;
        if (row.detached) {
            ProbeWindow::Singleton::purgeDetached();
        } else {
            ProbeWindow::Singleton::purge();
        }
        EXPECT_EQ(row.heldAtExit ? window : nullptr, ProbeWindow::heldAtExit);
        EXPECT_EQ(0u, scene_->getChildrenCount());
        EXPECT_EQ(nullptr, ProbeWindow::Singleton::current());
        // The window was made in this same frame, so the pool still has a reference and the
        // destructor runs only at the drain.
        endFrame();
        EXPECT_EQ(goneBefore + 1, ProbeWindow::gone);
    }
}

TEST_F(QVDialogSingletonTest, AWindowAskedForInTheDetachedExitIsANewOneThatStaysHeld) {
    ProbeWindow* window = ProbeWindow::Singleton::shared();
    scene_->addChild(window);
    // Draining now leaves the old window to the slot and the scene, so it is destroyed inside
    // purgeDetached and can be counted as gone without another drain.
    endFrame();
    ProbeWindow::askSharedAtExit = true;
    ProbeWindow::Singleton::purgeDetached();
    ProbeWindow::askSharedAtExit = false;

    ASSERT_NE(nullptr, ProbeWindow::sharedAtExit);
    EXPECT_EQ(2, ProbeWindow::made);
    EXPECT_EQ(1, ProbeWindow::gone) << "the purged one";
    // The old window's destructor calls forget after the new one has moved into the slot. Forget
    // must compare the pointers, or it would drop the new window here.
    EXPECT_EQ(ProbeWindow::sharedAtExit, ProbeWindow::Singleton::current());
}

TEST_F(QVDialogSingletonTest, ForgetEmptiesTheSlotOnlyForTheHeldWindow) {
    ProbeWindow* held = ProbeWindow::Singleton::shared();
    // Made outside the slot, so two windows of the kind exist at once while the slot goes on
    // holding the first.
    ProbeWindow::create();
    endFrame();   // the other one goes: its destructor's forget leaves the held one
    EXPECT_EQ(1, ProbeWindow::gone);
    EXPECT_EQ(held, ProbeWindow::Singleton::current());

    // A held window whose last reference goes by another hand empties the slot.
    held->release();
    EXPECT_EQ(2, ProbeWindow::gone);
    EXPECT_EQ(nullptr, ProbeWindow::Singleton::current());
    ProbeWindow::Singleton::purge();
    EXPECT_EQ(2, ProbeWindow::gone) << "nothing left to purge";
}

} // namespace
} // namespace Quarvel
