#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class Label;
}

namespace Quarvel {

// The single line of instruction text that the battlefield panel shows across the
// screen, in the UI layer.
class QVGenerateTip : public QVUIElement {
public:
    static QVGenerateTip* shared();   // created on first use, never released
    static void purge();

    // Replaces any line with the text, white whatever colour is asked (callers pass
    // white), centred in a 960 x 50 box at the height y.
    void addGenerateTip(const std::string& text, int tag, const platform::Color3B& colour, float fontSize, float y);
    // A non-zero tag removes that line; 0 removes every line and the element itself.
    void removeGenerateTip(int tag);

    platform::Label* getLabel() const { return label_; }

private:
    QVGenerateTip() = default;

    platform::Label* label_ = nullptr;   // a child while shown
};

} // namespace Quarvel
