#include "Engine/Move/RTSActionMoveTo.h"

#include "View/UI/QVGameLayer.h"
#include "support/TopDownCamera.h"
#include "support/fixtures/RTSActionMoveToFixture.h"

using namespace Quarvel;
using platform::Director;
using platform::Mat4;
using platform::Size;
using platform::Vec2;
using platform::Vec3;

namespace {

// The move of the game's own game layer, which the camera clamps.
using RTSActionMoveToTest = RTSActionMoveToFixture;

TEST_F(RTSActionMoveToTest, MovesTheGameLayerAsTheClampedCamera) {
    // Looking straight down from 1000 over a 1000 x 500 window: x within 2000 is seen.
    testsupport::lookStraightDown(Size(1000, 500), Vec3(0, 1000, 0), Vec3(0, 0, 0));
    QVGameLayer* layer = QVGameLayer::shared();
    layer->setPosition(Vec2(100, 50));
    run(RTSActionMoveTo::create(0.5f, Vec2(300, 150)), layer);
    EXPECT_NEAR(layer->getPos().x, 300, 1e-3);
    EXPECT_NEAR(layer->getPos().y, 150, 1e-3);
    run(RTSActionMoveTo::create(0.5f, Vec2(1500, 150)), layer);
    EXPECT_NEAR(layer->getPos().x, 750, 0.05);   // the left corner stops at -2750
    EXPECT_EQ(layer->platform::Layer::getPosition3D(), Vec3(0, 0, 0));   // the layer itself stays
}

} // namespace
