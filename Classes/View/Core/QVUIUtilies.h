#pragma once

#include <string>

#include "Platform/Core/Math.h"

namespace platform {
class ControlButton;
class Label;
}

namespace Quarvel {

// Styling helpers for captions and buttons that the menus, the world map and the build
// dialog share.
class QVUIUtilies {
public:
    // White "Helvetica" with a black outline of 2, at 20 points when larger is set.
    static void setLabelNomalStyle2(platform::Label* label, bool larger);
    // Fits a text into the label's dimensions by lowering the font size (never below 1
    // point); with wrap set, a text that would fall below 18 points wraps at 18 instead.
    static void setLabelString(platform::Label* label, const std::string& text, bool wrap);
    // 1 on a window of at least 960 x 640, else the share of it that fits.
    static float getFitScreenScale();
    // A blue button of 190 x 70 (scaled to the window when fitScreen is set) with a
    // white outlined title, in the world map's skin or the dialogs'.
    static platform::ControlButton* createBlueButton(const std::string& title, bool fitScreen, bool worldMapSkin);
    static void setButtonStyle(platform::ControlButton* button, const platform::Size& size, float fontSize,
                               const platform::Color3B& colour, bool outline, const std::string& fontName);
    static void setButtonStyleForLabel(platform::Label* label, const platform::Size& size, float fontSize,
                                       const platform::Color3B& colour, bool outline, const std::string& fontName);
};

} // namespace Quarvel
