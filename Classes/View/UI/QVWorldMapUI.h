#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The HUD over the world map: shown together with the map in the own base.
class QVWorldMapUI : public platform::Layer {
public:
    static QVWorldMapUI* create();
};

} // namespace Quarvel
