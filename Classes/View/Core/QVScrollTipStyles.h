#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

// The styles of floating messages and their colours; 1003 is the style of refusals and
// errors throughout the game.
struct QVScrollTipStyles {
    enum Style {
        GREY = 1,
        GREEN = 2,
        BLUE = 3,
        PURPLE = 4,
        ORANGE = 5,
        SUCCESS = 1001,
        WARNING = 1002,
        ERROR = 1003,
        INFO = 1004,
    };
    // White for a style without a colour of its own.
    static platform::Color3B colourOf(int style);
};

} // namespace Quarvel
