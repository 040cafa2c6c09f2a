#pragma once

#include <cstdint>
#include <unordered_map>

#include "Platform/Core/Math.h"
#include "Platform/Draw/Layer.h"

namespace Quarvel {
class QVMaskBlackLayer;
}

namespace Quarvel {

// The 3D ground layer in which the base and the battle are drawn; its scale is the
// map zoom and its position the battle camera.
class QVGameLayer : public platform::Layer {
public:
    static QVGameLayer* create();
    bool init() override;
    ~QVGameLayer() override;

    // Every frame: advances the particle systems of the particle layers.
    void tick();
    unsigned getTickCount() const { return tickCount_; }

    // The layer that drives the particle systems of one blend function (source and
    // destination factors), made on first request at z 90 below other effects, else z 100.
    platform::Layer* getParticleLayer(unsigned source, unsigned destination, bool below);
    // A node's transform into the game layer's space: its node-to-parent transforms up to,
    // not including, the game layer.
    platform::Mat4 getNodeToGameLayerTransform(const platform::Node* node) const;

    // The effect layers above (z 70) and below (z 30) the buildings, made on first
    // request and marked for the 3D camera; the number of the second one does not matter.
    platform::Layer* getUpperBuildingEffectLayer();
    platform::Layer* getBelowBuildingEffectLayer(unsigned number);
    // Shows the area in which the attacker may drop units.
    void showDropableArea() { ++dropableAreaShown_; }
    unsigned getDropableAreaShowCount() const { return dropableAreaShown_; }

    // The fog of war, null while the fog is not set up (retained).
    QVMaskBlackLayer* getMaskBlackLayer() const { return maskBlackLayer_; }
    void setMaskBlackLayer(QVMaskBlackLayer* layer);

private:
    unsigned tickCount_ = 0;
    std::unordered_map<int64_t, platform::Layer*> particleLayers_;   // retained, by blend key
    QVMaskBlackLayer* maskBlackLayer_ = nullptr;
    platform::Layer* upperEffectLayer_ = nullptr;   // a child
    platform::Layer* belowEffectLayer_ = nullptr;   // a child
    unsigned dropableAreaShown_ = 0;
};

} // namespace Quarvel
