#pragma once

#include "Platform/Scene/Node.h"

namespace platform {

// The root of what the director shows: a node as large as the window, anchored at its
// centre with the anchor ignored for position, so (0, 0) is the bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace platform
