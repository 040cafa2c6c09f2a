/*
 * Spawns effects at a ground point for battles and at a node for screens, and checks the layer and
 * the place each one gets. A battle effect goes under or over the buildings depending on its mode,
 * and plays once. A screen effect goes to the UI layers at the position of its node.
 */
#include "Engine/Effect/RTSEffects.h"

#include "View/Core/QVUILayers.h"
#include "View/UI/QVGameLayer.h"
#include "support/fixtures/RTSEffectsFixture.h"

using namespace Quarvel;
using platform::Vec3;

namespace {

// The battle's and the screens' effects on the game layer and the UI layers of the game.
class RTSEffectsTest : public RTSEffectsFixture {
protected:
    static QVGameLayer* gameLayer() { return QVGameLayer::shared(); }
};

TEST_F(RTSEffectsTest, BattleEffectsPlayOnceInTheirLayer) {
    // Of these modes only 1 goes below the buildings; 2, 7 and 0 all go to the upper layer.
    const struct { int mode; bool below; } cases[] = {{1, true}, {2, false}, {7, false}, {0, false}};
    for (const auto& c : cases) {
        RTSSprite* s = effects()->spawn(800, Vec3(10, 0, 20), c.mode);
        ASSERT_NE(nullptr, s);
        platform::Layer* expected =
            c.below ? gameLayer()->getBelowBuildingEffectLayer(0) : gameLayer()->getUpperBuildingEffectLayer();
        EXPECT_EQ(expected, s->getParent()) << c.mode;
        EXPECT_EQ(Vec3(10, 0, 20), s->getPosition3D());
        QVMovieClip* clip = s->getAnimation();
        EXPECT_TRUE(clip->isPlaying());
        EXPECT_EQ(1, clip->getLoopCount());
        EXPECT_EQ(12, clip->getFPS());
    }
    RTSSprite* unplaced = effects()->spawn(800, RTS_POINT3D_NONE(), 2);
    EXPECT_EQ(Vec3(0, 0, 0), unplaced->getPosition3D()) << "the caller places it";
}

TEST_F(RTSEffectsTest, ScreenEffectsShowAtTheirNode) {
    platform::Node* panel = platform::Node::create();
    panel->setPosition(platform::Vec2(100, 50));
    platform::Node* button = platform::Node::create();
    button->setPosition(platform::Vec2(30, 40));
    panel->addChild(button);
    RTSSprite* s = effects()->spawn(button, 800);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(QVUILayers::shared(), s->getParent());
    // The button's place inside the panel is added to the panel's own: 100 + 30 = 130 and 50 + 40
    // = 90.
    EXPECT_EQ(platform::Vec2(130, 90), s->getPosition());
    // An effect number without an item gives null here as well.
    EXPECT_EQ(nullptr, effects()->spawn(button, 999));
}

} // namespace
