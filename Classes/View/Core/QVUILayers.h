#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The fixed stack of screen layers above the game world: every HUD piece, dialog,
// tooltip, loading screen and floating message of the game scene lives in it. One
// instance for the process, moved from one game scene to the next.
class QVUILayers : public platform::Layer {
public:
    // Created on first use and kept with a reference of its own for the process.
    static QVUILayers* shared();
    // Detaches the instance and drops it; the next shared() builds a new one.
    static void purge();

private:
    QVUILayers() = default;
};

} // namespace Quarvel
