#pragma once

#include <string>

namespace platform {
class ControlButton;
}

namespace Quarvel {

// The UI's one entry point for messages, confirmations and small shared UI chores;
// here fitting a title into a control button.
class QVUIFacade {
public:
    // Sets the title of the button's normal, highlighted and disabled states with a font
    // size that fits widthShare x heightShare of the button's preferred size, kept
    // between 12 and 25 points, with a black outline; the flag has no effect.
    static void setButtonTitle(platform::ControlButton* button, const std::string& title,
                               float widthShare, float heightShare, bool flag);
};

} // namespace Quarvel
