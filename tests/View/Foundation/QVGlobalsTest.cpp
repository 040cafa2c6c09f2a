#include "Foundation/IQVGameLayer.h"

#include "support/fixtures/QVGlobalsRegistryFixture.h"

using namespace Quarvel;

namespace {

// The registry's scales against the zoom of the game's own game layer.
using QVGlobalsRegistryTest = QVGlobalsRegistryFixture;

TEST_F(QVGlobalsRegistryTest, NodesScaleWithTheMapZoom) {
    platform::Director::shared().setWinSize(platform::Size(800, 480));   // UI scale 0.75
    platform::Layer* node = platform::Layer::create();
    // The default map zooms from 0.5 to 4.
    const float cases[][2] = {{0.5f, 1.0f}, {4.0f, 2.0f}, {2.25f, 1.5f}};
    for (const auto& c : cases) {
        IQVGameLayer::shared()->setScale(c[0]);
        QVCommUtil::adjustUIScale(node, 2.0f, 1.0f);
        EXPECT_FLOAT_EQ(node->getScale(), c[1] * 0.75f) << "zoom " << c[0];
    }
    QVCommUtil::adjustUIScale(nullptr, 2.0f, 1.0f);   // ignored
}

} // namespace
