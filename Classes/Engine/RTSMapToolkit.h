#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

// A small red marker for inspecting a battle point by eye while debugging.
class RTSMapToolkit : public platform::Node {
public:
    static RTSMapToolkit* shared();   // created once and kept
    // Releases the marker (it leaves the game layer).
    static void purge();

    bool init() override;
    // Puts the marker on the point, adding it on top of the game layer when it is not
    // yet shown.
    void moveTo(const platform::Vec2& point);
};

} // namespace Quarvel
