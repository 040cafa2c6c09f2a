/*
 * Checks that shake events are collected by doShake and delivered to the listeners only by the
 * next tick. The manager is one shared object, so the fixture purges it around each test to keep
 * registrations from leaking into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "Foundation/IQVShake.h"
#include "Foundation/QVShakeManager.h"
#include "Platform/Core/Log.h"

namespace {

using Quarvel::QVShakeManager;

// Counts its calls and can run an action inside the callback, which lets a test change the
// listener list in the middle of a dispatch.
struct Counter : Quarvel::IQVShake {
    void onShake() override {
        ++calls;
        if (action) action();
    }
    int calls = 0;
    std::function<void()> action;
};

class QVShakeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QVShakeManager::purge();
        platform::LogBuffer::clear();
    }
    void TearDown() override { QVShakeManager::purge(); }
};

TEST_F(QVShakeManagerTest, ManyShakesBetweenTicksGiveOneDispatch) {
    Counter a, b;
    QVShakeManager* shakes = QVShakeManager::shared();
    shakes->addShakeListener(&a);
    shakes->addShakeListener(&b);
    shakes->addShakeListener(&b);

    shakes->tick();
    EXPECT_EQ(a.calls, 0) << "no shake, no call";
    // The shake may come from another thread. Joining first makes sure it is recorded before the
    // tick, and with the second shake it still gives one dispatch.
    std::thread other([shakes] { shakes->doShake(); });
    other.join();
    shakes->doShake();
    shakes->tick();
    // The first tick used up the pending shakes, so this one calls nobody.
    shakes->tick();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2) << "a listener registered twice hears twice";
    EXPECT_TRUE(platform::LogBuffer::contains("QVShakeManager::doShake"));

    shakes->removeShakeListener(&b);
    EXPECT_EQ(shakes->getListenerCount(), 1u) << "one removal takes every entry";
    shakes->doShake();
    shakes->tick();
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 2);
}

TEST_F(QVShakeManagerTest, ChangesDuringADispatchTakeEffectNextTime) {
    Counter first, second, added;
    QVShakeManager* shakes = QVShakeManager::shared();
    first.action = [&] {
        shakes->removeShakeListener(&second);
        shakes->addShakeListener(&added);
    };
    shakes->addShakeListener(&first);
    shakes->addShakeListener(&second);
    shakes->doShake();
    shakes->tick();
    EXPECT_EQ(second.calls, 0) << "removed during the dispatch";
    EXPECT_EQ(added.calls, 0) << "added during the dispatch";
    // Without this the second dispatch would register the added listener once more.
    first.action = nullptr;
    shakes->doShake();
    shakes->tick();
    EXPECT_EQ(added.calls, 1);

    shakes->clear();
    shakes->doShake();
    shakes->tick();
    EXPECT_EQ(first.calls, 2);
}

} // namespace
