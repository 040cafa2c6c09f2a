/*
 * Keeps one node that stacks the screen's layers, empties them on request and works out which
 * dialogs are open. Its six own layers are retained besides being added as children, so their
 * pointers hold until the destructor, while the curtain and the dialog canvas are shared nodes
 * that it only adds. The dialog queries read the children afresh on each call, so there is no
 * separate list to keep in step.
 */
#include "View/Core/QVUILayers.h"

#include "Engine/IQVBuildingMenu.h"
#include "Engine/UI/RTSCurtain.h"
#include "Engine/UI/RTSDialogCanvas.h"
#include "Game/IQVScenes.h"
#include "View/Core/QVGetGoodsLayer.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUIDialog.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"

namespace Quarvel {

namespace {
QVUILayers* instance = nullptr;
}

QVUILayers* QVUILayers::shared() {
    if (!instance) {
        instance = new QVUILayers();
        // The pointer is set before init runs, so a call to shared() from inside init would get
        // this node instead of building a second one.
        instance->init();
    }
    return instance;
}

void QVUILayers::purge() {
    if (!instance) return;
    // A parent holds its own reference, so the node leaves it before the creating reference goes.
    // The next shared() builds a new stack.
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVUILayers::~QVUILayers() {
    platform::releaseAndNull(uiLayer_);
    platform::releaseAndNull(dialogLayer_);
    platform::releaseAndNull(tooltipLayer_);
    platform::releaseAndNull(loadingLayer_);
    platform::releaseAndNull(scrollTipLayer_);
    platform::releaseAndNull(goodsLayer_);
}

bool QVUILayers::init() {
    platform::Layer::init();
    platform::assignRetained(uiLayer_, platform::Layer::create());
    platform::assignRetained(dialogLayer_, platform::Layer::create());
    platform::assignRetained(tooltipLayer_, platform::Layer::create());
    platform::assignRetained(loadingLayer_, platform::Layer::create());
    platform::assignRetained(scrollTipLayer_, static_cast<platform::Layer*>(QVScrollTipLayer::create()));
    platform::assignRetained(goodsLayer_, static_cast<platform::Layer*>(QVGetGoodsLayer::create()));
    addChild(uiLayer_);
    addChild(RTSCurtain::shared());
    addChild(dialogLayer_);
    addChild(RTSDialogCanvas::shared());
    addChild(tooltipLayer_);
    addChild(loadingLayer_);
    addChild(scrollTipLayer_);
    addChild(goodsLayer_);
    return true;
}

void QVUILayers::onEnter() {
    uiLayer_->setVisible(IQVScenes::shared()->isGameSceneShown());
    platform::Layer::onEnter();
}

void QVUILayers::clear() {
    goodsLayer_->removeAllChildren();
    scrollTipLayer_->removeAllChildren();
    tooltipLayer_->removeAllChildren();
    dialogLayer_->removeAllChildren();
    uiLayer_->removeAllChildren();
    IQVBuildingMenu::shared()->clear();
}

std::vector<QVUIDialog*> QVUILayers::dialogStack() const {
    std::vector<QVUIDialog*> stack;
    auto collect = [&stack](platform::Node* parent, bool hiddenToo) {
        if (!parent) return;
        for (platform::Node* child : parent->getChildren()) {
            auto* dialog = dynamic_cast<QVUIDialog*>(child);
            if (dialog && (hiddenToo || dialog->isVisible())) stack.push_back(dialog);
        }
    };
    collect(dialogLayer_, true);
    collect(platform::Director::shared().getRunningScene(), false);
    return stack;
}

// Searches from the end, so a dialog on the scene wins over the dialog layer. With A hidden and B
// visible on the layer and C visible on the scene, the stack is A, B, C and the answer is C.
QVUIDialog* QVUILayers::topDialog() const {
    const std::vector<QVUIDialog*> stack = dialogStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if ((*it)->isVisible()) return *it;
    }
    return nullptr;
}

} // namespace Quarvel
