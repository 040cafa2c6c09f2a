#pragma once

#include "Platform/Draw/Layer.h"

namespace platform {
class LayerColor;
}

namespace Quarvel {

// The layer on which rewards would fly in to the resource bars: window-sized, with a
// hidden dimming backdrop made when it first enters the scene.
class QVGetGoodsLayer : public platform::Layer {
public:
    static QVGetGoodsLayer* create();
    ~QVGetGoodsLayer() override;
    void onEnter() override;

    platform::LayerColor* getBackdrop() const { return backdrop_; }

private:
    platform::LayerColor* backdrop_ = nullptr;   // retained once made
};

} // namespace Quarvel
