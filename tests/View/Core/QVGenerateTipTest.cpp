/*
 * Checks the one-line hint shown in the UI layer: adding a line puts the hint on the layer and
 * replaces the line before it. Removal goes by the tag given when the line was added, and an
 * unknown tag changes nothing.
 */
#include "View/Core/QVGenerateTip.h"

#include <gtest/gtest.h>

#include "Platform/Draw/Label.h"
#include "support/UIWorld.h"

using namespace Quarvel;

namespace {

class QVGenerateTipTest : public testsupport::UITest {};

TEST_F(QVGenerateTipTest, OneWhiteLineInTheUILayerAtATime) {
    QVGenerateTip* tip = QVGenerateTip::shared();
    tip->addGenerateTip("Drop your units", 3, platform::Color3B(255, 0, 0), 22, 120);
    EXPECT_EQ(QVUILayers::shared()->uiLayer(), tip->getParent());
    platform::Label* line = tip->getLabel();
    ASSERT_NE(nullptr, line);
    EXPECT_EQ("Drop your units", line->getString());
    EXPECT_EQ(platform::Color3B(255, 255, 255), line->getColor()) << "the colour asked is not applied";
    EXPECT_FLOAT_EQ(22, line->getSystemFontSize());
    EXPECT_EQ(platform::Size(960, 50), line->getDimensions());
    EXPECT_EQ(platform::Vec2(0, 120), line->getPosition());
    EXPECT_EQ(platform::Vec2(0, 0), line->getAnchorPoint());
    EXPECT_EQ(3, line->getTag());

    tip->addGenerateTip("Tap a group", 4, platform::Color3B(255, 255, 255), 22, 100);
    EXPECT_EQ(1u, tip->getChildrenCount()) << "the new line replaces the old";
    tip->removeGenerateTip(9);   // no such line
    EXPECT_EQ(1u, tip->getChildrenCount());
    tip->removeGenerateTip(4);
    EXPECT_EQ(0u, tip->getChildrenCount());
    // The pointer has to be cleared together with the line, or getLabel would hand out a label
    // that has been removed.
    EXPECT_EQ(nullptr, tip->getLabel());
    EXPECT_EQ(QVUILayers::shared()->uiLayer(), tip->getParent()) << "a tag removes only its line";
    // Tag 0 is the special case that takes the whole hint off the layer, whereas other tags leave
    // it attached and empty.
    tip->removeGenerateTip(0);
    EXPECT_EQ(nullptr, tip->getParent());
}

} // namespace
