/*
 * Draws one battle picture as a body node with layered movie clips, plus particle systems that
 * hang in the game layer instead of under the sprite. addChild picks the body and collects its
 * clips once, and the visibility and activity calls then work on those. Because the systems are
 * not children, position, rotation, restart and removal are passed on to them by hand. particles_
 * and smoke_ share one index per system, so both must grow and be emptied together.
 */
#include "Foundation/RTSSprite.h"

#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/ParticleSystem.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Files/FileUtils.h"
#include "Foundation/QVMovieClip.h"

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

// The returned sprite is autoreleased, so an owner that keeps it must retain it; clear() later
// gives that reference back.
RTSSprite* RTSSprite::create() {
    return platform::createAutoreleased<RTSSprite>();
}

RTSSprite::~RTSSprite() {
    // Balances the retain in addParticle. After clear() the list is empty, so no system is
    // released twice.
    for (platform::ParticleSystem* system : particles_) system->release();
}

void RTSSprite::addChild(platform::Node* child, int localZOrder, int tag) {
    if (!child) return;
    // While there is no body nothing is copied, so the body itself keeps the rotation it came
    // with.
    if (body_ && dynamic_cast<platform::Sprite*>(child)) child->setRotation3D(body_->getRotation3D());
    // The clips are collected here, once: the body must carry its layers before it is added, as
    // clips given to it later do not get into clips_.
    if (tag == 0 && !body_) {
        body_ = child;
        for (int clipTag = kFirstClipTag; clipTag <= kLastClipTag; ++clipTag) {
            auto* clip = dynamic_cast<QVMovieClip*>(child->getChildByTag(clipTag));
            if (!clip) continue;
            const platform::Size& size = clip->getContentSize();
            if (clip->getAnimFrameCount() == 0 && size.width <= kEmptyClipSize && size.height <= kEmptyClipSize) {
                child->removeChild(clip, true);
                continue;
            }
            // Held without a retain; the body's child list keeps the clip alive.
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
    // Auto-removal takes a finished system out of its layer; this reference keeps it alive so that
    // setVisible can put it back and restart it.
    system->retain();

    if (!system->getTextureFileName().empty()) {
        QVTextureController::shared()->addSpriteFramesWithFile("particles/particles.plist", "particles/particles.png");
        platform::SpriteFrame* frame =
            platform::SpriteFrameCache::shared().getSpriteFrameByName(system->getTextureFileName());
        // Without a matching frame the system keeps the texture it was loaded with.
        if (frame) system->setTextureWithRect(frame->getTexture(), frame->getRect());
    }

    // Smoke rises from the ground, other effects face the camera; "vertical" ones stand
    // upright and turn a quarter.
    const bool smoke = contains(name, "_smoke");
    // Both marks are looked for anywhere in the name, so "a_smoke_verticle" takes the vertical
    // smoke branch and "a_verticle" the upright default one.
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

    // A "_yan" effect shares the smoke layers, yet without "_smoke" in its name it has kept the
    // default position type set above.
    const bool smokeLayer = smoke || contains(name, "_yan");
    platform::Layer* layer = particleLayerFor(system, smokeLayer);
    // Without a layer the system is still recorded, parentless, and setVisible(true) tries again
    // to place it.
    if (layer) layer->addChild(system);
    system->setSelfUpdate(false);   // the particle layer drives it
    particles_.push_back(system);
    smoke_.push_back(smokeLayer);
}

platform::Layer* RTSSprite::particleLayerFor(platform::ParticleSystem* system, bool smoke) const {
    IQVGameLayer* gameLayer = IQVGameLayer::shared();
    if (!gameLayer) return nullptr;
    const platform::BlendFunc& blend = system->getBlendFunc();
    return gameLayer->getParticleLayer(blend.src, blend.dst, smoke);
}

// Visits the layers in ascending tag order, whatever their order among the children, and visits
// several children of one tag in turn. It goes by tag and not by clips_, so pictures that are not
// movie clips are reached too.
template <typename F> void RTSSprite::forEachLayer(F f) const {
    if (!body_) return;
    for (int tag = kFirstClipTag; tag <= kLastClipTag; ++tag) {
        for (platform::Node* child : body_->getChildren()) {
            if (child->getTag() == tag) f(child);
        }
    }
}

void RTSSprite::setColor(const platform::Color3B& color) {
    platform::Node::setColor(color);
    forEachLayer([&](platform::Node* layer) { layer->setColor(color); });
}

void RTSSprite::setOpacity(uint8_t opacity) {
    platform::Node::setOpacity(opacity);
    forEachLayer([&](platform::Node* layer) { layer->setOpacity(opacity); });
}

void RTSSprite::setGrey(bool grey) {
    forEachLayer([&](platform::Node* layer) { QVTextureController::shared()->setSpriteGrey(layer, grey); });
}

platform::Node* RTSSprite::getChildByTag(int tag) const {
    if (platform::Node* own = platform::Node::getChildByTag(tag)) return own;
    return body_ ? body_->getChildByTag(tag) : nullptr;
}

void RTSSprite::removeChildByTag(int tag, bool cleanup) {
    if (platform::Node* own = platform::Node::getChildByTag(tag)) {
        removeChild(own, cleanup);
        return;
    }
    if (body_) body_->removeChildByTag(tag, cleanup);
}

void RTSSprite::setPosition(const platform::Vec2& point) {
    // The point (3, 7) becomes (3, 0, 7): the second coordinate is depth, not height.
    setPosition3D(platform::Vec3(point.x, 0, point.y));
}

void RTSSprite::setPosition3D(const platform::Vec3& position) {
    platform::Node::setPosition3D(position);
    // The systems have other parents and do not inherit the move; one added later is placed by the
    // next call.
    for (platform::ParticleSystem* system : particles_) system->setPosition3D(position);
}

QVMovieClip* RTSSprite::getAnimation() const {
    for (QVMovieClip* clip : clips_) {
        if (clip->getAnimFrameCount() > 1) return clip;
    }
    return clips_.empty() ? nullptr : clips_.front();
}

void RTSSprite::setParticleRotation(float degrees) {
    for (platform::ParticleSystem* system : particles_) system->setRotation(degrees);
}

void RTSSprite::stopParticles() {
    for (platform::ParticleSystem* system : particles_) system->stopSystem();
}

void RTSSprite::resetParticles() {
    for (platform::ParticleSystem* system : particles_) system->resetSystem();
}

// The base class is not called, so this node's own visible flag stays as it was and hiding acts on
// the body.
void RTSSprite::setVisible(bool visible) {
    if (body_) body_->setVisible(visible);
    if (!particles_.empty()) {
        if (visible) {
            for (size_t i = 0; i < particles_.size(); ++i) {
                platform::ParticleSystem* system = particles_[i];
                // A system with a parent is still in its layer and must not be added a second
                // time.
                if (system->getParent()) continue;
                platform::Layer* layer = particleLayerFor(system, smoke_[i]);
                if (layer) layer->addChild(system);
                system->setSelfUpdate(false);
            }
            resetParticles();
            active_ = true;
        } else {
            stopParticles();
        }
    } else if (visible) {
        active_ = true;
    }
    invisible_ = !visible;
}

bool RTSSprite::isActive() {
    if (!active_) return false;
    // An empty sprite is reported inactive without clearing active_, so it can still be filled and
    // count as active afterwards.
    if (getChildrenCount() == 0 && particles_.empty()) return false;
    if (body_ && body_->isVisible()) {
        for (QVMovieClip* clip : clips_) {
            if (clip->isVisible()) return true;
        }
    }
    for (platform::ParticleSystem* system : particles_) {
        if (system->getParent()) return true;
    }
    // Latched: later calls end at the first test until setVisible(true).
    active_ = false;
    return false;
}

bool RTSSprite::isInVisible() {
    if (invisible_) return true;
    if (body_ && body_->isVisible()) {
        for (QVMovieClip* clip : clips_) {
            if (clip->isVisible()) return false;
        }
        // A visible body with no visible clip, or with no clips at all, is remembered as invisible
        // until setVisible(true). Particle systems do not count here.
        invisible_ = true;
    }
    return invisible_;
}

void RTSSprite::clear() {
    for (platform::ParticleSystem* system : particles_) {
        system->removeFromParent();
        system->release();
    }
    particles_.clear();
    smoke_.clear();
    // With one owner and one parent the count goes from 2 to 3 here, to 2 on leaving the parent,
    // then to 1 and 0. The last release is the owner's, so the caller must not use the sprite
    // afterwards.
    retain();   // the last reference may be the parent's
    removeFromParent();
    release();
    release();
}

} // namespace Quarvel
