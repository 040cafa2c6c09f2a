#pragma once

#include <string>
#include <vector>

#include "Platform/Scene/Node.h"

namespace platform {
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

    platform::Node* getBody() const { return body_; }
    const std::vector<QVMovieClip*>& getClips() const { return clips_; }
    const std::vector<platform::ParticleSystem*>& getParticles() const { return particles_; }

private:
    platform::Node* body_ = nullptr;                    // a child of this node
    std::vector<QVMovieClip*> clips_;                   // children of the body
    std::vector<platform::ParticleSystem*> particles_;  // retained
};

} // namespace Quarvel
