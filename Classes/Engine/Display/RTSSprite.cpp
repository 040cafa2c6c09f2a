/*
 * Builds a battle picture from two kinds of parts that are held differently. Layered children hang
 * under this node in the usual way, and the clips inside the body are looked up once, at the
 * moment the body arrives. Particle systems are loaded and turned here but are parented to a layer
 * of the game layer, so this node keeps references to them that it must release itself.
 */
#include "Engine/Display/RTSSprite.h"

#include "Foundation/QVGlobals.h"
#include "Game/QVTextureController.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/ParticleSystem.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Files/FileUtils.h"
#include "View/Core/QVMovieClip.h"
#include "View/UI/QVGameLayer.h"

namespace Quarvel {

namespace {

// The body's layers that can be clips carry these tags.
constexpr int kFirstClipTag = 1;
constexpr int kLastClipTag = 10;
// A clip no larger than this without frames shows nothing: its picture did not load.
constexpr float kEmptyClipSize = 1.01f;

// How the engine's particle system lets emitted particles follow the emitter.
constexpr int kPositionTypeSmoke = 1;
constexpr int kPositionTypeDefault = 2;
constexpr int kPositionTypeVerticalSmoke = 3;

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace

RTSSprite* RTSSprite::create() {
    return platform::createAutoreleased<RTSSprite>();
}

RTSSprite::~RTSSprite() {
    // Balances the retain() in addParticle(). Only this node's reference is dropped; a system that
    // is still running can stay in its particle layer.
    for (platform::ParticleSystem* system : particles_) system->release();
}

void RTSSprite::addChild(platform::Node* child, int localZOrder, int tag) {
    if (!child) return;
    // The rotation is copied once, when the child is added, so this copy does not follow later
    // turns of the body.
    if (body_ && dynamic_cast<platform::Sprite*>(child)) child->setRotation3D(body_->getRotation3D());
    if (tag == 0 && !body_) {
        body_ = child;
        // Goes by tag and not through the child list, so removing an empty clip does not disturb
        // the loop. Clips put into the body after this point never reach clips_.
        for (int clipTag = kFirstClipTag; clipTag <= kLastClipTag; ++clipTag) {
            auto* clip = dynamic_cast<QVMovieClip*>(child->getChildByTag(clipTag));
            if (!clip) continue;
            const platform::Size& size = clip->getContentSize();
            if (clip->getAnimFrameCount() == 0 && size.width <= kEmptyClipSize && size.height <= kEmptyClipSize) {
                child->removeChild(clip, true);
                continue;
            }
            clips_.push_back(clip);
        }
    }
    platform::Node::addChild(child, localZOrder, tag);
}

void RTSSprite::addParticle(const std::string& name) {
    const std::string file = "particles/" + name;
    if (!platform::FileUtils::shared().isFileExist(file)) return;
    platform::ParticleSystem* system = platform::ParticleSystem::create(file);
    if (!system) return;
    system->setAutoRemoveOnFinish(true);
    system->set3D(true);
    // The extra reference keeps the pointer in particles_ valid after a finished system has
    // removed itself from its layer.
    system->retain();

    if (!system->getTextureFileName().empty()) {
        QVTextureController::shared()->addSpriteFramesWithFile("particles/particles.plist", "particles/particles.png");
        platform::SpriteFrame* frame =
            platform::SpriteFrameCache::shared().getSpriteFrameByName(system->getTextureFileName());
        // A name that the sheet lacks leaves the system with the texture it already has.
        if (frame) system->setTextureWithRect(frame->getTexture(), frame->getRect());
    }

    // Smoke rises from the ground, other effects face the camera; "vertical" ones stand
    // upright and turn a quarter.
    const bool smoke = contains(name, "_smoke");
    const bool vertical = contains(name, "_verticle");
    if (!smoke) {
        system->setPositionType(kPositionTypeDefault);
        if (vertical) {
            system->setRotation3D(platform::Vec3(0, 0, 0));
            system->setRotation(-90);
        }
    } else if (vertical) {
        system->setPositionType(kPositionTypeVerticalSmoke);
        system->setRotation3D(platform::Vec3(0, 0, 0));
        system->setRotation(-90);
    } else {
        system->setPositionType(kPositionTypeSmoke);
        system->setRotation3D(platform::Vec3(-90, 0, 0));
    }

    QVGameLayer* gameLayer = QVGlobals::shared()->gameLayer;
    const platform::BlendFunc& blend = system->getBlendFunc();
    // The system's own blend pair picks the layer, and the third argument marks smoke and "_yan"
    // effects. Without a game layer the system gets no parent but is still kept in particles_.
    platform::Layer* layer =
        gameLayer ? gameLayer->getParticleLayer(blend.src, blend.dst, smoke || contains(name, "_yan")) : nullptr;
    if (layer) layer->addChild(system);
    system->setSelfUpdate(false);   // the particle layer drives it
    particles_.push_back(system);
}

} // namespace Quarvel
