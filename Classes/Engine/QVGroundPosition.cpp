#include "Engine/QVGroundPosition.h"

#include "Foundation/IQVGameLayer.h"

namespace Quarvel {

// The node must not be null: the cast would give null and the fallback would use it.
platform::Vec3 groundPositionOf(const platform::Node* node) {
    if (auto* gameLayer = dynamic_cast<const IQVGameLayer*>(node)) return gameLayer->getPosition3D();
    return node->getPosition3D();
}

} // namespace Quarvel
