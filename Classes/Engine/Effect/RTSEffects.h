#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Math.h"

namespace platform {
class Node;
}

namespace Quarvel {

class RTSShellCase;
class RTSSprite;

// Where a battle effect is put: below the buildings when it lands on a standing one
// (0), always below them (1), or always above them (2 and any other value).
enum EFFECTS_LAYER_MODE {
    EFFECTS_LAYER_MODE_AUTO = 0,
    EFFECTS_LAYER_MODE_BELOW = 1,
    EFFECTS_LAYER_MODE_ABOVE = 2,
};

// The battle's pool of one-off effect pictures: every explosion, flame and skill
// animation is taken from it and returns to it once it shows nothing, so a long battle
// reuses its pictures instead of making new ones.
class RTSEffects {
public:
    static RTSEffects* shared();   // created on first use
    static void purge();
    // Empties the pool and deletes the shell cases.
    void clear();

    // Advances the flying shell cases.
    void tick();

    // A free pooled picture of the effect, made visible, or a new one; null when the id
    // names no item or the item has no picture for the state.
    RTSSprite* getPool(int id, const std::string& state);
    // A one-off effect played once at a point of the battle space, in the effect layer
    // the mode selects; RTS_POINT3D_NONE leaves the placing to the caller.
    RTSSprite* spawn(int id, const platform::Vec3& point, int mode);
    // A tilted effect picture without parent whose clips run for lifetime seconds when
    // lifetime > 0, else for loops loops (-1 for ever); the caller adds it somewhere.
    RTSSprite* getEffect(int id, int loops, double lifetime);
    // An effect in the screen layers at the world position of the node (a dialog's).
    RTSSprite* spawn(platform::Node* node, int id);

    // Ejects one shell case at the point, reusing a landed one.
    void spawnShellCase(const platform::Vec3& point, bool eject);

    unsigned getTickCount() const { return tickCount_; }
    const std::vector<RTSShellCase*>& getShellCases() const { return shellCases_; }
    const std::vector<RTSSprite*>& getEffectPool() const { return effectPool_; }

private:
    RTSEffects() = default;
    ~RTSEffects();
    RTSEffects(const RTSEffects&) = delete;
    RTSEffects& operator=(const RTSEffects&) = delete;

    unsigned tickCount_ = 0;
    std::vector<RTSSprite*> effectPool_;   // retained
    std::vector<RTSShellCase*> shellCases_;   // owned
};

} // namespace Quarvel
