#pragma once

#include "Platform/Scene/Node.h"

namespace platform {

// A full-window container that screens and overlays are built on: as large as the
// window when made, anchored at its centre with the anchor ignored for position, so
// (0, 0) is its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

} // namespace platform
