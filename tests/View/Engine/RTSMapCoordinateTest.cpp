/*
 * Moves the shared ground marker twice and checks that it follows, and that it joins the game
 * layer on the way without being added a second time.
 */
#include "Engine/RTSMapCoordinate.h"

#include <gtest/gtest.h>

#include "Platform/Scene/Node.h"

#include "Engine/RTSMapToolkit.h"
#include "View/UI/QVGameLayer.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

// The ground marker on the game's own game layer.
class RTSMapCoordinateTest : public ::testing::Test {
protected:
    // The marker is shared, so it is purged after the test and the next one starts without it.
    void TearDown() override {
        RTSMapCoordinate::shared()->clear();
        RTSMapToolkit::purge();
    }
};

TEST_F(RTSMapCoordinateTest, TheMarkerJoinsTheGameLayerOnce) {
    RTSMapToolkit* marker = RTSMapToolkit::shared();
    EXPECT_EQ(marker, RTSMapToolkit::shared());
    marker->moveTo(Vec2(12, 34));
    EXPECT_EQ(Vec2(12, 34), marker->getPosition());
    EXPECT_EQ(QVGameLayer::shared(), marker->getParent());
    marker->moveTo(Vec2(1, 2));
    int shown = 0;
    // Each comparison adds 1 or 0, so a marker added twice would make 2.
    for (const platform::Node* child : QVGameLayer::shared()->getChildren()) shown += child == marker;
    EXPECT_EQ(1, shown);
    EXPECT_EQ(Vec2(1, 2), marker->getPosition());
}

} // namespace
