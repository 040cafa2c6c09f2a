#pragma once

#include "Platform/Core/Math.h"

namespace platform {
class Node;
}

namespace Quarvel {

// The 3D position that a ground layer pans by: the game layer's world root, any other
// node's own.
platform::Vec3 groundPositionOf(const platform::Node* node);

} // namespace Quarvel
