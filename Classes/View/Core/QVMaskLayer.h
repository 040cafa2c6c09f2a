#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// A transparent layer over everything that keeps touches from the screen while a step
// must not be interrupted.
class QVMaskLayer : public platform::Layer {
public:
    static QVMaskLayer* create();
};

} // namespace Quarvel
