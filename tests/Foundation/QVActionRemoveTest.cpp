/*
 * Runs the removal action on nodes and checks what becomes of them, then checks that containers
 * holding such an action refuse to be copied. Actions advance only through frames(), so each check
 * sees the state reached at that point of the sequence.
 */
#include "Foundation/QVActionRemove.h"

#include <gtest/gtest.h>

#include "Platform/Core/Log.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/ActionRepeat.h"
#include "support/ActionNode.h"

using namespace Quarvel;

namespace {

class QVActionRemoveTest : public testsupport::ActionNodeTest {};

TEST_F(QVActionRemoveTest, TakesItsNodeOutAndHidesIt) {
    platform::Node* piece = platform::Node::create();
    node_->addChild(piece, 0, 7);
    // Leaving the parent gives up the parent's reference, so the test holds one of its own to read
    // the node afterwards. The release() at the end balances it.
    piece->retain();
    piece->runAction(platform::Sequence::create({platform::DelayTime::create(0.5f), QVActionRemove::create()}));
    frames(2);
    EXPECT_EQ(node_, piece->getParent());
    frames(2);
    EXPECT_EQ(nullptr, piece->getParent());
    EXPECT_FALSE(piece->isVisible());
    EXPECT_EQ(0, piece->getTag());
    EXPECT_EQ(0u, piece->getNumberOfRunningActions());
    piece->release();
}

TEST_F(QVActionRemoveTest, ANodeWithoutAParentIsOnlyHidden) {
    node_->setTag(5);
    node_->runAction(QVActionRemove::create());
    frames(1);
    EXPECT_FALSE(node_->isVisible());
    // With no parent to leave, the tag stays 5, whereas the removed child's tag went from 7 to 0.
    EXPECT_EQ(5, node_->getTag());
}

TEST_F(QVActionRemoveTest, SequencesAndRepeatsHoldingOneCannotBeCopiedAndSaySo) {
    // Emptied first, so that the messages found below come from the calls made here.
    platform::LogBuffer::clear();
    platform::Sequence* flight = platform::Sequence::create({platform::DelayTime::create(1), QVActionRemove::create()});
    EXPECT_EQ(nullptr, flight->clone());
    EXPECT_TRUE(platform::LogBuffer::contains("Sequence::clone: a step cannot be copied"));
    EXPECT_EQ(nullptr, flight->reverse());
    EXPECT_TRUE(platform::LogBuffer::contains("Sequence::reverse"));
    EXPECT_EQ(nullptr, platform::Repeat::create(QVActionRemove::create(), 2)->clone());
    EXPECT_TRUE(platform::LogBuffer::contains("Repeat::clone"));
    EXPECT_EQ(nullptr, platform::RepeatForever::create(flight)->clone());
    EXPECT_EQ(nullptr, platform::Spawn::create({QVActionRemove::create()})->clone());
    EXPECT_EQ(nullptr, platform::EaseIn::create(QVActionRemove::create(), 2)->clone());
    // The action's own reverse is a fresh removal.
    QVActionRemove* removal = QVActionRemove::create();
    EXPECT_NE(nullptr, removal->reverse());
    EXPECT_EQ(nullptr, removal->copyWithZone(nullptr));
}

} // namespace
