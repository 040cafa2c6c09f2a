#pragma once

#include "Platform/Scene/Node.h"

namespace platform {
class LayerColor;
}

namespace Quarvel {

// The trigger engine's full-window black veil, between the HUD and the dialogs: it fades
// in or out over the scene and raises "onCurtainFadeIn" or "onCurtainFadeOut" when done.
// The veil keeps its opacity between fades; a new fade stops the one that runs.
class RTSCurtain : public platform::Node {
public:
    static RTSCurtain* shared();   // created on first use, kept for the process
    static void purge();
    ~RTSCurtain() override;

    // To opaque over the seconds (below 0 counts as 0). A fade of 0 s turns the veil
    // opaque and raises the event at once, and again when the empty fade completes on
    // the next frame.
    void FadeIn(float seconds);
    // The same to transparent.
    void FadeOut(float seconds);
    void onFadeIn();
    void onFadeOut();

    platform::LayerColor* getVeil() const { return veil_; }

private:
    RTSCurtain();
    void fade(float seconds, bool in);

    platform::LayerColor* veil_ = nullptr;   // retained
};

} // namespace Quarvel
