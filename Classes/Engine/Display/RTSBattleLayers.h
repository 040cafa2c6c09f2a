#pragma once

#include "Foundation/QVGlobals.h"
#include "View/UI/QVGameLayer.h"

namespace Quarvel {

// The game layer into whose sub-layers the battle's pictures go, with those sub-layers
// made (asking for an effect layer makes them); null when there is no game layer.
inline QVGameLayer* battleGameLayer() {
    QVGameLayer* layer = QVGlobals::shared()->gameLayer;
    if (layer) layer->getUpperBuildingEffectLayer();
    return layer;
}

} // namespace Quarvel
