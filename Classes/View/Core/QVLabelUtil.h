#pragma once

#include "Platform/Core/Math.h"

namespace platform {
class Label;
}

namespace Quarvel {

// The outline every caption of the game wears.
class QVLabelUtil {
public:
    // A black outline of width 2, whatever width and colour are asked: the game's
    // captions all look the same.
    static void createStroke(platform::Label* label, int width, const platform::Color3B& colour);
};

} // namespace Quarvel
