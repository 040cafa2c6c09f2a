#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

// An object of a base drawn on the ground map and saved with the base: a building, a
// unit, a debris item.
class QVEntity : public platform::Node {
public:
    QVEntity() = default;
};

} // namespace Quarvel
