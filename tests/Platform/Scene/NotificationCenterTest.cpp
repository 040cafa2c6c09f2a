/*
 * Exercises a notification center whose observer list changes while a post is being delivered.
 * Callbacks append to a local record, and a second post shows which changes lasted.
 */
#include "Platform/Scene/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Scene/Node.h"

using namespace platform;

TEST(NotificationCenterTest, DeliversInOrderAndHonoursRemovalDuringDelivery) {
    NotificationCenter center;
    Node a, b, c;
    std::vector<std::string> heard;
    center.addObserver(&a, "init_excute_complete", [&](Ref*) {
        heard.push_back("a");
        center.removeObserver(&b, "init_excute_complete");   // b must not hear this post
        // An observer added during a post is not called in that post; c is first heard in the
        // second one, after a.
        center.addObserver(&c, "init_excute_complete", [&](Ref*) { heard.push_back("c"); });
    });
    center.addObserver(&b, "init_excute_complete", [&](Ref*) { heard.push_back("b"); });
    center.addObserver(&b, "other", [&](Ref*) { heard.push_back("b-other"); });

    center.postNotification("init_excute_complete");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    heard.clear();
    center.postNotification("init_excute_complete");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(center.hasObserver(&b, "other"));
}

TEST(NotificationCenterTest, AnObserverMayRemoveItselfAndPassesTheObject) {
    NotificationCenter center;
    Node a, payload;
    int calls = 0;
    Ref* seen = nullptr;
    center.addObserver(&a, "x", [&](Ref* object) {
        ++calls;
        seen = object;
        // The callback removes its own entry while it runs, so the second post finds no observer
        // and calls stays at 1.
        center.removeAllObservers(&a);
    });
    center.postNotification("x", &payload);
    center.postNotification("x", &payload);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &payload);
}
