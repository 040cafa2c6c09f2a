#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Draw/Sprite.h"

namespace Quarvel {

// One piece of debris thrown out of a biological unit that dies: after its delay it hops
// in one arc from the body to its target, higher the larger it is, and lands.
class QVGiblet : public platform::Sprite {
public:
    static QVGiblet* create();
    bool init() override;

    int getId() const { return id; }
    // A new flight: serial id, target and size; the start is where the piece stands.
    virtual void init(int serial, const platform::Vec2& start, const platform::Vec2& target, int size, float delay);
    virtual void clear();
    virtual void arrived();
    // Moves the piece by battle frames (the debris is driven with the battle).
    void update(float dt) override;

    int getPhase() const { return phase; }
    float getDuration() const { return duration; }
    const platform::Vec2& getTargetPoint() const { return target; }

private:
    int id = 0;
    int phase = 0;
    platform::Vec2 target;
    platform::Vec2 from;   // the ground point at the start of the flight
    float delay = 0;
    float duration = 0;
    float elapsed = 0;
};

} // namespace Quarvel
