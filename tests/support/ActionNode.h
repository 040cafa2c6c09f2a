#pragma once

#include <gtest/gtest.h>

#include "Platform/Core/Clock.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"

namespace testsupport {

// One node for actions to run on, from a fresh director and clock. The node joins the running
// scene (so the director drives its actions) unless a fixture clears enterNode_ first.
class ActionNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Director::shared().reset();
        platform::Clock::reset();
        node_ = platform::Node::create();
        node_->retain();
        if (enterNode_) node_->onEnter();
    }
    void TearDown() override {
        if (enterNode_) node_->onExit();
        node_->release();
        platform::Director::shared().reset();
        platform::AutoreleasePool::shared().drain();
    }
    // The first frame starts an action; each later one advances it by dt.
    static void frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) platform::Director::shared().mainLoop(dt);
    }
    bool enterNode_ = true;
    platform::Node* node_ = nullptr;
};

}  // namespace testsupport
