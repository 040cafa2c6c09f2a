#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

// A dialog as the trigger canvas lies over it: its size, and whether it stands at the
// bottom of the window (the build dialog) rather than in its middle. Every dialog of the
// UI implements it and hands itself to the canvas when it opens and leaves.
class IRTSCanvasDialog {
public:
    virtual ~IRTSCanvasDialog() = default;

    // The dialog's size in its own units; (0, 0) while its content is not built.
    virtual platform::Size getDialogSize() const = 0;
    // Whether the dialog stands at the bottom of the window.
    virtual bool isAtWindowBottom() const { return false; }
};

} // namespace Quarvel
