#pragma once

#include <string>

#include "Platform/Scene/Node.h"

namespace platform {
class Layer;
class LayerColor;
}

namespace Quarvel {

class IRTSCanvasDialog;

// The trigger engine's canvas over dialogs: it lies exactly over the dialog that opens
// (its scale and rectangle) and carries the pictures and texts that tutorial actions add
// to explain it. Hidden until a dialog opens; hidden and emptied when one leaves.
class RTSDialogCanvas : public platform::Node {
public:
    // Below this window a dialog scales itself down to fit, and the canvas with it.
    static constexpr float kFullWidth = 960;
    static constexpr float kFullHeight = 640;

    static RTSDialogCanvas* shared();   // created on first use, kept for the process
    static void purge();
    ~RTSDialogCanvas() override;
    // Hidden and empty.
    void clear();

    // Lies over the opening dialog: scale 1 on a full window, else the smaller of the
    // window-to-dialog ratios; centred (a dialog that stands at the bottom, the build
    // dialog, at the bottom).
    void onDialogOpen(IRTSCanvasDialog* dialog);
    // Hides and drops what trigger actions drew.
    void onDialogClose(IRTSCanvasDialog* dialog);
    // Shows the node over the dialog, measured from its centre in its units; null is
    // ignored. The key names the node for the caller only.
    void addDisplayNode(platform::Node* node, const std::string& key);
    void clearDisplayNodes();

    // The scale the canvas takes for a dialog of the size on a window of the size. A
    // dialog whose content is not built yet reports (0, 0): a side of 0 does not bound
    // the scale, and with no side at all the canvas takes the scale of a dialog of the
    // full design size, the size such dialogs have.
    static float scaleFor(const platform::Size& dialog, const platform::Size& window);

    platform::LayerColor* getFrameLayer() const { return frameLayer_; }
    platform::Layer* getDisplayLayer() const { return displayLayer_; }

private:
    RTSDialogCanvas();

    platform::LayerColor* frameLayer_ = nullptr;   // retained
    platform::Layer* displayLayer_ = nullptr;      // retained
};

} // namespace Quarvel
