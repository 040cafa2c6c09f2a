/*
 * Gives a node's 3D position, asking a QVGameLayer through its own type; the node must not be
 * null.
 */
#include "View/Core/QVGroundPosition.h"

#include "View/UI/QVGameLayer.h"

namespace Quarvel {

platform::Vec3 groundPositionOf(const platform::Node* node) {
    if (auto* gameLayer = dynamic_cast<const QVGameLayer*>(node)) return gameLayer->getPosition3D();
    return node->getPosition3D();
}

} // namespace Quarvel
