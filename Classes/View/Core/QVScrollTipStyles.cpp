/*
 * Maps a style number to a fixed colour with a single switch and keeps no state. The parameter is
 * a plain int, so numbers outside the enum, such as 6 or 1000, are accepted and take the default
 * branch.
 */
#include "View/Core/QVScrollTipStyles.h"

namespace Quarvel {

platform::Color3B QVScrollTipStyles::colourOf(int style) {
    switch (style) {
    case GREY: return platform::Color3B(184, 192, 192);
    case GREEN: return platform::Color3B(7, 255, 0);
    case BLUE: return platform::Color3B(18, 191, 248);
    case PURPLE: return platform::Color3B(236, 40, 234);
    case ORANGE: return platform::Color3B(247, 180, 19);
    case SUCCESS: return platform::Color3B(102, 255, 0);
    case WARNING: return platform::Color3B(255, 204, 0);
    case ERROR: return platform::Color3B(255, 51, 0);
    case INFO: return platform::Color3B(0, 255, 255);
    default: return platform::Color3B(255, 255, 255);
    }
}

} // namespace Quarvel
