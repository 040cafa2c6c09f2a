/*
 * Runs the number-counting action on a label and samples the text after every frame, so that the
 * tests can check the first and last values, the thousands separator and the outline. The
 * remaining tests cover a node that is not a label, and reversing and copying the action.
 */
#include "View/Core/QVActionNumberEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Draw/Label.h"
#include "support/ActionNode.h"

using namespace Quarvel;

namespace {

class QVActionNumberEffectTest : public testsupport::ActionNodeTest {
protected:
    void SetUp() override {
        ActionNodeTest::SetUp();
        label_ = platform::Label::createWithSystemFont("", "Helvetica", 20);
        node_->addChild(label_);
    }
    // The texts the label showed, one a frame, over a second of 40 frames.
    std::vector<std::string> count(int from, int to) {
        label_->runAction(QVActionNumberEffect::create(1.0f, from, to));
        std::vector<std::string> seen;
        // 42 frames of 0.025 s make 1.05 s, a little over the action's one second, so the end
        // value is sure to be among the samples. Repeated texts are stored once.
        for (int i = 0; i < 42; ++i) {
            frames(1, 0.025f);
            if (seen.empty() || seen.back() != label_->getString()) seen.push_back(label_->getString());
        }
        return seen;
    }
    platform::Label* label_ = nullptr;
};

TEST_F(QVActionNumberEffectTest, CountsUpAndDownToExactlyTheEnd) {
    std::vector<std::string> up = count(0, 1000);
    // 1000 over 40 frames is 25 a frame, so nearly every frame brings a new text; 30 leaves some
    // slack.
    ASSERT_GE(up.size(), 30u);
    EXPECT_EQ("0", up.front());
    EXPECT_EQ("1,000", up.back());
    EXPECT_EQ(1, label_->getOutlineSize()) << "a black stroke of width 1";

    std::vector<std::string> down = count(1000, 0);
    EXPECT_EQ("1,000", down.size() > 1 ? down[0] : "") << "the first frame shows the start";
    EXPECT_EQ("0", down.back());
}

TEST_F(QVActionNumberEffectTest, ANodeThatIsNotALabelIsLeftAlone) {
    platform::Node* plain = platform::Node::create();
    node_->addChild(plain);
    plain->runAction(QVActionNumberEffect::create(0.5f, 0, 50));
    // 30 frames of 0.025 s are 0.75 s, past the 0.5 s duration, so the action must have ended by
    // itself.
    frames(30, 0.025f);
    EXPECT_EQ(0u, plain->getNumberOfRunningActions());
}

TEST_F(QVActionNumberEffectTest, ReversedItCountsTheOtherWayButItCannotBeCopied) {
    QVActionNumberEffect* action = QVActionNumberEffect::create(2.0f, 5, 70);
    QVActionNumberEffect* back = action->reverse();
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(70, back->getFrom());
    EXPECT_EQ(5, back->getTo());
    EXPECT_FLOAT_EQ(2.0f, back->getDuration());
    EXPECT_EQ(nullptr, action->clone());
    // The const base pointer selects another overload than the call above, and that one gives
    // null.
    EXPECT_EQ(nullptr, static_cast<const platform::ActionInterval*>(action)->reverse());
    EXPECT_EQ(nullptr, action->copyWithZone(nullptr));
}

} // namespace
