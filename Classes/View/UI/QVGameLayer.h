#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The 3D ground layer in which the base and the battle are drawn; its scale is the
// map zoom and its position the battle camera.
class QVGameLayer : public platform::Layer {
public:
    static QVGameLayer* create();
    bool init() override;
};

} // namespace Quarvel
