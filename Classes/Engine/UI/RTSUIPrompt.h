#pragma once

#include "Platform/Core/Math.h"

namespace platform {
class Node;
class Sprite;
}

namespace Quarvel {

// The tutorial pointer: a poking arrow above the screen layers that points at the screen
// element a tutorial step asks the player to touch, and follows it every frame.
class RTSUIPrompt {
public:
    static RTSUIPrompt* shared();   // created on first use
    // The pointer lives for the process; purge takes it down so that a new one starts
    // from nothing (the test reset).
    static void purge();
    // Forgets the target and hides the pointer.
    void clear();

    // Points at the node (shown); the same target again changes nothing; null forgets it.
    void show(platform::Node* node);
    // Points at a screen point (bottom-left origin) with a rotation; the target stays.
    void show(const platform::Vec2& point, float angle);
    void show(float x, float y, float angle);
    // Hides the pointer; it keeps following its target meanwhile.
    void hide();
    // A screen element that leaves the scene lets go of the pointer.
    void targetExit(platform::Node* node);
    // Re-places the pointer on its target, once a frame.
    void tick();

    // Places and turns the pointer by where the target sits on screen.
    void arrange();
    // Starts the poke towards the tip.
    void ani();
    // The target's box on screen: lower-left corner, width and height.
    platform::Rect getTargetPosition() const;

    platform::Node* getContainer() const { return container; }
    platform::Sprite* getArrow() const { return arrow; }
    platform::Node* getTarget() const { return target; }
    unsigned getTickCount() const { return tickCount_; }

private:
    RTSUIPrompt();
    ~RTSUIPrompt();
    RTSUIPrompt(const RTSUIPrompt&) = delete;
    RTSUIPrompt& operator=(const RTSUIPrompt&) = delete;

    platform::Node* container = nullptr;   // retained
    platform::Sprite* arrow = nullptr;     // retained, child of the container
    // Held while pointed at: a screen rebuilt under the pointer (a restart of the world)
    // frees its elements without telling it, and the pointer follows its target each frame.
    platform::Node* target = nullptr;      // retained
    unsigned tickCount_ = 0;
};

} // namespace Quarvel
