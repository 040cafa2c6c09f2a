/*
 * Lays a node over the open dialog so that added pictures can use the dialog's own units. Opening
 * a dialog computes scale and position from the window and dialog sizes, then shows both layers;
 * closing it hides them and removes the added nodes. Nodes may be added before the canvas is
 * shown, but clear() and a close both drop them.
 */
#include "Engine/UI/RTSDialogCanvas.h"

#include <algorithm>

#include "Engine/UI/IRTSCanvasDialog.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Scene/Director.h"

namespace Quarvel {

namespace {
RTSDialogCanvas* instance = nullptr;
// The frame layer's own side; it is scaled to the dialog's rectangle.
constexpr float kFrameSide = 100;
}

RTSDialogCanvas* RTSDialogCanvas::shared() {
    if (!instance) instance = new RTSDialogCanvas();
    return instance;
}

void RTSDialogCanvas::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

RTSDialogCanvas::RTSDialogCanvas() {
    // The colour's alpha is 0, so the frame marks the dialog's rectangle without painting over it,
    // even while visible.
    platform::assignRetained(frameLayer_,
                             platform::LayerColor::create(platform::Color4B(255, 0, 0, 0), kFrameSide, kFrameSide));
    frameLayer_->setAnchorPoint(platform::Vec2(0, 0));
    frameLayer_->setIgnoreAnchorPointForPosition(false);
    frameLayer_->setVisible(false);
    platform::assignRetained(displayLayer_, platform::Layer::create());
    displayLayer_->setVisible(false);
    addChild(frameLayer_);
    addChild(displayLayer_);
    setVisible(false);
}

RTSDialogCanvas::~RTSDialogCanvas() {
    platform::releaseAndNull(frameLayer_);
    platform::releaseAndNull(displayLayer_);
}

void RTSDialogCanvas::clear() {
    frameLayer_->setVisible(false);
    displayLayer_->setVisible(false);
    clearDisplayNodes();
    setVisible(false);
}

// On a 480 x 320 window a dialog of 800 x 400 gives 0.6 by width and 0.8 by height, so 0.6 is
// taken. The -1 means that no side has bounded the scale yet; a size of (0, 0) leaves it there and
// falls back to 0.5 on that window.
float RTSDialogCanvas::scaleFor(const platform::Size& dialog, const platform::Size& window) {
    if (window.width >= kFullWidth && window.height >= kFullHeight) return 1;
    float scale = -1;
    if (dialog.width > 0) scale = window.width / dialog.width;
    if (dialog.height > 0) {
        const float tall = window.height / dialog.height;
        scale = scale < 0 ? tall : std::min(scale, tall);
    }
    if (scale < 0) scale = std::min(window.width / kFullWidth, window.height / kFullHeight);
    return scale;
}

void RTSDialogCanvas::onDialogOpen(IRTSCanvasDialog* dialog) {
    if (!dialog) return;
    const platform::Size& win = platform::Director::shared().getWinSize();
    const platform::Size size = dialog->getDialogSize();
    const float scale = scaleFor(size, win);
    // The dialog's size is scaled before centring: 400 high at 0.6 covers 240 of a 320 window,
    // which leaves y at 40.
    float y = (win.height - scale * size.height) / 2;
    if (dialog->isAtWindowBottom()) y = 0;
    setScale(scale);
    setPosition((win.width - scale * size.width) / 2, y);
    // The frame is 100 wide, so a dialog 800 wide needs a factor of 8 here; the canvas scale
    // applies on top.
    frameLayer_->setScaleX(size.width / kFrameSide);
    frameLayer_->setScaleY(size.height / kFrameSide);
    displayLayer_->setPosition(size.width / 2, size.height / 2);
    frameLayer_->setVisible(true);
    displayLayer_->setVisible(true);
    setVisible(true);
}

void RTSDialogCanvas::onDialogClose(IRTSCanvasDialog*) {
    frameLayer_->setVisible(false);
    displayLayer_->setVisible(false);
    setVisible(false);
    clearDisplayNodes();
}

void RTSDialogCanvas::addDisplayNode(platform::Node* node, const std::string&) {
    if (node) displayLayer_->addChild(node);
}

void RTSDialogCanvas::clearDisplayNodes() {
    displayLayer_->removeAllChildren();
}

} // namespace Quarvel
