#pragma once

#include "Platform/Core/Math.h"

#include <string>

namespace platform {
class ControlButton;
class Label;
}

namespace Quarvel {

// The outline every caption of the game wears, and the fitting of a title into a button.
class QVLabelUtil {
public:
    // A black outline of width 2, whatever width and colour are asked: the game's
    // captions all look the same.
    static void createStroke(platform::Label* label, int width, const platform::Color3B& colour);
    // Sets the title of the button's normal, highlighted and disabled states with a font
    // size that fits widthShare x heightShare of the button's preferred size, kept
    // between 12 and 25 points, with a black outline.
    static void setButtonTitle(platform::ControlButton* button, const std::string& title, float widthShare,
                               float heightShare);
};

} // namespace Quarvel
