#pragma once

#include <vector>

#include "Platform/Draw/Layer.h"

namespace Quarvel {

class QVUIDialog;

// The fixed stack of screen layers above the game world: HUD, the trigger curtain,
// dialogs, the trigger canvas, tooltips, loading screens, floating messages and reward
// fly-ins, drawn in that order.
class QVUILayers : public platform::Layer {
public:
    static QVUILayers* shared();   // created on first use, kept for the process
    static void purge();
    ~QVUILayers() override;

    platform::Layer* uiLayer() const { return uiLayer_; }
    platform::Layer* dialogLayer() const { return dialogLayer_; }
    platform::Layer* tooltipLayer() const { return tooltipLayer_; }
    platform::Layer* loadingLayer() const { return loadingLayer_; }
    platform::Layer* scrollTipLayer() const { return scrollTipLayer_; }
    platform::Layer* goodsLayer() const { return goodsLayer_; }

    // The HUD shows only over the game scene.
    void onEnter() override;
    // Empties every layer but the loading one, then the building menu.
    void clear();

    // The dialogs open, bottom to top: each on the dialog layer while it is open (hidden
    // while another covers it), then those standing visible on the running scene itself.
    std::vector<QVUIDialog*> dialogStack() const;
    // The visible dialog in front, null for none.
    QVUIDialog* topDialog() const;

private:
    QVUILayers() = default;
    bool init() override;

    platform::Layer* uiLayer_ = nullptr;         // each retained
    platform::Layer* dialogLayer_ = nullptr;
    platform::Layer* tooltipLayer_ = nullptr;
    platform::Layer* loadingLayer_ = nullptr;
    platform::Layer* scrollTipLayer_ = nullptr;
    platform::Layer* goodsLayer_ = nullptr;
};

} // namespace Quarvel
