/*
 * Writes small particle files to the writable folder, has a sprite load them by name and looks at
 * the systems that result. The sprite lists its particles, but their parent is a layer of the
 * shared game layer chosen by blend, and the game layer's tick moves them on. The name of an
 * effect decides its rotation, position type and the depth of its layer. A missing file adds
 * nothing, while a missing picture still leaves a working system.
 */
#include "Foundation/RTSSprite.h"

#include <gtest/gtest.h>

#include "Foundation/QVTextureController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/ParticleSystem.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "Foundation/QVMovieClip.h"
#include "View/UI/QVGameLayer.h"
#include "support/ParticleFiles.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using platform::Node;
using platform::ParticleSystem;
using platform::Rect;
using platform::Size;
using platform::Vec3;

namespace {

// The sprites' particles on the game's own game layer, which holds and drives them.
class RTSSpriteTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The effects are looked up in the folder the tests write to, so a file exists for the
        // sprite exactly when a test has written it.
        platform::FileUtils::shared().setSearchPaths({writablePath()});
    }
    void TearDown() override {
        // Only the contents of the layers go; the layers stay, so the list being walked is not
        // changed on the way.
        for (Node* layer : gameLayer()->getChildren()) layer->removeAllChildren();
        // The picture of one test must not outlive it in a cache: the other test names the same
        // spark.png without writing it and expects no texture.
        QVTextureController::purge();
        platform::SpriteFrameCache::purge();
        platform::TextureCache::purge();
        PlatformTest::TearDown();
    }
    static QVGameLayer* gameLayer() { return QVGameLayer::shared(); }
};

TEST_F(RTSSpriteTest, ParticlesAreTurnedForTheirKindAndGoToTheLayerOfTheirBlend) {
    testsupport::writeParticleSheet(writablePath(), "spark.png");
    const struct {
        const char* name;
        unsigned destination;   // a blend of its own, so that each takes a new particle layer
        int positionType;
        Vec3 rotation;
        int layerZ;
    } cases[] = {
        {"fx_fire", 1, 2, {0, 0, 0}, 100},
        {"fx_fire_verticle", 2, 2, {0, 0, -90}, 100},
        {"fx_smoke", 3, 1, {-90, 0, 0}, 90},
        {"fx_smoke_verticle", 4, 3, {0, 0, -90}, 90},
        {"fx_yan", 5, 2, {0, 0, 0}, 90},
    };
    RTSSprite* sprite = RTSSprite::create();
    for (const auto& c : cases) {
        // The blend pair written here has to match the pair asked of getParticleLayer below, as
        // that is how the system's layer is found again.
        testsupport::writeParticleFile(writablePath(), std::string("particles/") + c.name, -1, 1, "spark.png", 770,
                                       c.destination);
        sprite->addParticle(c.name);
        ASSERT_FALSE(sprite->getParticles().empty()) << c.name;
        ParticleSystem* system = sprite->getParticles().back();
        EXPECT_EQ(system->getPositionType(), c.positionType) << c.name;
        EXPECT_EQ(system->getRotation3D(), c.rotation) << c.name;
        EXPECT_TRUE(system->is3D()) << c.name;
        EXPECT_TRUE(system->isAutoRemoveOnFinish()) << c.name;
        // A system that also updated itself would advance twice, since the game layer already
        // drives it.
        EXPECT_FALSE(system->isSelfUpdate()) << c.name;
        ASSERT_NE(system->getTexture(), nullptr) << c.name;
        EXPECT_EQ(system->getTextureRect(), Rect(8, 4, 16, 16)) << c.name;
        platform::Layer* layer = gameLayer()->getParticleLayer(770, c.destination, false);
        EXPECT_EQ(system->getParent(), layer) << c.name;
        // In these cases the fire effects lie at depth 100, above the smoke and fx_yan at 90,
        // whether or not their names carry the suffix.
        EXPECT_EQ(layer->getLocalZOrder(), c.layerZ) << c.name;
    }
    EXPECT_EQ(sprite->getParticles().size(), 5u);
    EXPECT_TRUE(sprite->getChildren().empty()) << "particles are not children of the sprite";
}

TEST_F(RTSSpriteTest, MissingFilesAndFramesAndFinishedEffects) {
    RTSSprite* sprite = RTSSprite::create();
    sprite->addParticle("absent");
    EXPECT_TRUE(sprite->getParticles().empty());

    // No particle sheet: the system is kept without a picture.
    testsupport::writeParticleFile(writablePath(), "particles/fx_burst", 0.5, 0, "spark.png");
    sprite->addParticle("fx_burst");
    ASSERT_EQ(sprite->getParticles().size(), 1u);
    ParticleSystem* burst = sprite->getParticles()[0];
    EXPECT_EQ(burst->getTexture(), nullptr);

    // Driven by the game layer, it leaves its layer once finished.
    platform::Node* layer = burst->getParent();
    ASSERT_NE(layer, nullptr);
    // With the clock unmoved a tick must leave the system in place; the next one, half a second
    // later, finds it finished and takes it out.
    gameLayer()->tick();
    EXPECT_EQ(burst->getParent(), layer);
    platform::Clock::advance(0.5);
    gameLayer()->tick();
    EXPECT_EQ(burst->getParent(), nullptr);
}

} // namespace
