#pragma once

#include <string>
#include <vector>

#include "Platform/Scene/Node.h"

namespace platform {
class Layer;
class ParticleSystem;
}

namespace Quarvel {

class QVMovieClip;

// The battle's drawing node: every unit, shadow, projectile and effect picture of a
// battle is one. It holds a body with the layered picture, whose movie clips it animates,
// and the particle systems that go with the picture; the systems themselves live in the
// game layer's particle layers, which drive them.
class RTSSprite : public platform::Node {
public:
    static RTSSprite* create();
    ~RTSSprite() override;

    // A child that is an engine sprite takes the body's 3D rotation. The first child
    // added with tag 0 becomes the body: its movie-clip children with tags 1 to 10 are
    // its clips, in tag order, except that an empty clip of at most 1.01 x 1.01 (a
    // picture that did not load) is removed instead.
    void addChild(platform::Node* child, int localZOrder = 0, int tag = INVALID_TAG) override;

    // Adds the particle effect of the file "particles/" + name, when that file exists:
    // removed by itself once finished, textured from the shared particle sheet, turned
    // for its kind of effect ("_smoke", "_verticle" in the name) and handed to the game
    // layer's particle layer of its blend, which drives it.
    void addParticle(const std::string& name);

    // Colour, opacity and grey act on the body's layered pictures (tags 1 to 10).
    void setColor(const platform::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setGrey(bool grey);
    // The sprite's own child of the tag, else the body's.
    platform::Node* getChildByTag(int tag) const;
    void removeChildByTag(int tag, bool cleanup = true);
    // A ground point (x, depth): position (x, 0) at depth y.
    void setPosition(const platform::Vec2& point) override;
    using platform::Node::setPosition;
    // The particle systems follow the sprite's 3D position.
    void setPosition3D(const platform::Vec3& position) override;
    // The first clip with more than one frame, else the first clip; null without clips.
    QVMovieClip* getAnimation() const;
    void setParticleRotation(float degrees);
    void stopParticles();
    void resetParticles();
    // Shown: the particle systems that left their layer go back to it and restart, and
    // the sprite is active again. Hidden: the systems stop.
    void setVisible(bool visible) override;
    // Whether the picture still shows something: a visible clip of a visible body, or a
    // particle system still in its layer. Once it shows nothing it stays inactive until
    // shown again; pools take inactive sprites.
    bool isActive();
    bool isInVisible();
    // Takes the particle systems out of their layers and the sprite out of its parent,
    // and releases them (the sprite's owner drops its reference with this).
    void clear();

    platform::Node* getBody() const { return body_; }
    const std::vector<QVMovieClip*>& getClips() const { return clips_; }
    const std::vector<platform::ParticleSystem*>& getParticles() const { return particles_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    platform::Layer* particleLayerFor(platform::ParticleSystem* system, bool smoke) const;
    template <typename F> void forEachLayer(F f) const;

    platform::Node* body_ = nullptr;                    // a child of this node
    std::vector<QVMovieClip*> clips_;                   // children of the body
    std::vector<platform::ParticleSystem*> particles_;  // retained
    std::vector<bool> smoke_;                           // per particle system: a smoke layer
    std::string name_;
    bool active_ = true;
    bool invisible_ = false;
};

} // namespace Quarvel
