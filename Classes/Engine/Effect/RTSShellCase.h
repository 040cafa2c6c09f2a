#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

class RTSSprite;

// One cartridge case ejected by a firing unit: it flies up, falls, bounces once with a
// sound, lands for good on the second touch and fades.
class RTSShellCase {
public:
    RTSShellCase() = default;
    virtual ~RTSShellCase() = default;
    virtual void tick();

    // Takes a picture of the effect id from the pool at the point; an ejected case
    // starts rising and drifting.
    void initialize(const platform::Vec3& point, int id, bool eject);

    bool isActive() const { return active; }
    bool isBounced() const { return bounced; }
    RTSSprite* getSprite() const { return sprite; }
    float getFallSpeed() const { return fallSpeed; }
    float getDrift() const { return drift; }
    float getSpinAngle() const { return spinAngle; }
    float getSpinSpeed() const { return spinSpeed; }
    int getDirections() const { return directions; }
    int getVariant() const { return variant; }

private:
    platform::Vec3 position;
    float spinAngle = 0;
    float fallSpeed = 0;
    float drift = 0;
    int directions = 0;
    int variant = 0;
    float spinSpeed = 0;
    bool bounced = false;
    bool active = false;
    RTSSprite* sprite = nullptr;   // pooled by the effects
};

} // namespace Quarvel
