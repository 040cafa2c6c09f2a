#pragma once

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

    // The fog of war, null while the fog is not set up (retained).
    QVMaskBlackLayer* getMaskBlackLayer() const { return maskBlackLayer_; }
    void setMaskBlackLayer(QVMaskBlackLayer* layer);

private:
    unsigned tickCount_ = 0;
    QVMaskBlackLayer* maskBlackLayer_ = nullptr;
};

} // namespace Quarvel
