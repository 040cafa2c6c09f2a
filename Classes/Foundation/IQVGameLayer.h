#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Draw/Layer.h"

namespace platform {
class Node;
}

namespace Quarvel {

class IQVMaskBlackLayer;
class QVBuilding;

// The 3D ground on which the base is shown and the battle is fought, as the layers below
// the UI use it: the sub-layers the battle's pictures go into, the view's focus, zoom
// (its scale) and pan (its position), the building under a touch, the markers of the
// modes and the fog of war. There is one for the process: the UI installs the factory
// that makes it on first use, and a restart purges it. With no factory installed (the
// tests of the layers below the UI) there is none, and callers draw nothing.
class IQVGameLayer : public platform::Layer {
public:
    typedef IQVGameLayer* (*Factory)();

    // The one game layer, made by the installed factory on first use and kept (retained)
    // until purge(); null while no factory is installed.
    static IQVGameLayer* shared();
    static void purge();
    // Replaces the factory; the layer made already stays until the next purge.
    static void installFactory(Factory factory);

    // --- the base on the ground ---
    virtual void setup() = 0;
    virtual void clear() = 0;
    virtual void loadImagesAsync() = 0;
    virtual bool hasImagesLoaded() const = 0;
    // Every frame: the particle systems.
    virtual void tick() = 0;
    // The building under a screen point (origin top left), or null.
    virtual QVBuilding* hitTest(const platform::Vec2& screen, bool ignored, bool collide, bool stopAtFirst) = 0;

    // --- the view ---
    virtual void focus(const platform::Vec2& point, bool animated, float seconds) = 0;
    // The world root's ground position (its x and z).
    virtual platform::Vec2 getPos() const = 0;
    virtual void doQuakeEffect(float rounds, float amplitude) = 0;
    // A node's transform into the game layer's space.
    virtual platform::Mat4 getNodeToGameLayerTransform(const platform::Node* node) const = 0;

    // --- the sub-layers the pictures go into ---
    virtual platform::Layer* getUpperBuildingEffectLayer() = 0;
    virtual platform::Layer* getBelowBuildingEffectLayer(unsigned number) = 0;
    virtual platform::Layer* getParticleLayer(unsigned source, unsigned destination, bool below) = 0;
    virtual platform::Layer* getBodiesLayer() const = 0;
    virtual platform::Layer* getDebrisLayer() const = 0;
    virtual platform::Layer* getUnitLayer() const = 0;
    virtual platform::Layer* getAirLayer() const = 0;

    // --- the markers of the modes ---
    virtual void showDropableArea() = 0;
    virtual void hideDropableArea() = 0;
    virtual void showCurorMove(const platform::Vec2& point, bool blocked) = 0;
    virtual void hideCurorMove() = 0;
    virtual void showBaseRange() = 0;
    virtual void hideBaseRange() = 0;

    // The fog of war, null while there is none.
    virtual IQVMaskBlackLayer* getMaskBlackLayer() const = 0;
};

} // namespace Quarvel
