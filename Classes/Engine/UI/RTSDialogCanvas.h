#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

class QVUIDialog;

// The trigger engine's drawing canvas over dialogs: tutorial actions draw their marks
// on it, laid over the dialog that is open.
class RTSDialogCanvas : public platform::Node {
public:
    static RTSDialogCanvas* shared();   // created on first use, kept for the process
    static void purge();
    void clear();

    // Lies over the opening dialog: scale 1, or the smaller window-to-dialog ratio on a
    // window below 960 x 640, centred, shown.
    void onDialogOpen(QVUIDialog* dialog);
    // Hides and drops what trigger actions drew.
    void onDialogClose(QVUIDialog* dialog);

private:
    RTSDialogCanvas() = default;
};

} // namespace Quarvel
