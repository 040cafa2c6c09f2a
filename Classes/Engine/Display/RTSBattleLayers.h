#pragma once

#include "Foundation/IQVGameLayer.h"

namespace Quarvel {

// The game layer into whose sub-layers the battle's pictures go, with those sub-layers
// made (asking for an effect layer makes them); null when there is no game layer.
inline IQVGameLayer* battleGameLayer() {
    IQVGameLayer* layer = IQVGameLayer::shared();
    if (layer) layer->getUpperBuildingEffectLayer();
    return layer;
}

} // namespace Quarvel
