#pragma once

#include <string>

#include "Platform/Core/Math.h"

namespace platform {
class ControlButton;
}

namespace Quarvel {

// The factory of the code-built widgets of the newer dialogs.
class QVUIv2Factory {
public:
    static QVUIv2Factory* shared();   // created on first use
    static void purge();

    // A blue button of that size with the title in light cyan, grey when disabled.
    platform::ControlButton* createBuleButton(const std::string& title, const platform::Size& size);

private:
    QVUIv2Factory() = default;
};

} // namespace Quarvel
