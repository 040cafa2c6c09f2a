#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {

class Texture2D;

// A particle effect made from a particle file (a property list): how long it emits, how
// long its particles live, the picture they are drawn with and its blend. Headless, no
// particle is simulated; what the game relies on is real: its lifetime, measured on the
// virtual clock from its start so that it holds however often it is updated, and its
// parent, which a finished system leaves at its next update when asked to. Position type,
// blend and texture are kept for the game to read back.
//
// A system updates itself every frame while running unless that is switched off, as when
// a layer drives its systems.
class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;

    // The system of the particle file, emitting from now; null when the file cannot be
    // read or is not a particle file (logged).
    static ParticleSystem* create(const std::string& plistFile);
    using Node::init;
    bool init(const std::string& plistFile);
    ~ParticleSystem() override;

    float getDuration() const { return duration_; }               // seconds; -1 for ever
    float getParticleLifespan() const { return particleLifespan_; }
    const std::string& getTextureFileName() const { return textureFileName_; }   // "" when none

    // Emitting: from the (re)start until the duration has passed or the system is stopped.
    bool isActive() const;
    // Finished: no longer emitting and its last particles have lived out their lifespan.
    bool isFinished() const;
    void stopSystem();
    void resetSystem();

    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setSelfUpdate(bool on);
    bool isSelfUpdate() const { return selfUpdate_; }

    // How particles follow the emitter once emitted (the game uses 1 to 3); kept only.
    void setPositionType(int type) { positionType_ = type; }
    int getPositionType() const { return positionType_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setTextureWithRect(Texture2D* texture, const Rect& rect);   // retained
    Texture2D* getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return textureRect_; }

    void onEnter() override;
    // Removes a finished system from its parent when it should go by itself.
    void update(float dt) override;

private:
    float duration_ = DURATION_INFINITY;
    float particleLifespan_ = 0;
    std::string textureFileName_;
    double startSeconds_ = 0;
    double stopSeconds_ = -1;   // when stopped by hand; -1 while not stopped
    bool autoRemoveOnFinish_ = false;
    bool selfUpdate_ = true;
    int positionType_ = 0;
    BlendFunc blendFunc_;
    Texture2D* texture_ = nullptr;
    Rect textureRect_;
};

} // namespace platform
