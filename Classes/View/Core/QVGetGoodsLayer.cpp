/*
 * Sizes itself to the window on each entry to the scene and makes sure a hidden, half-transparent
 * black backdrop is among its children.
 */
#include "View/Core/QVGetGoodsLayer.h"

#include "Platform/Draw/LayerColor.h"
#include "Platform/Scene/Director.h"

namespace Quarvel {

QVGetGoodsLayer* QVGetGoodsLayer::create() {
    return platform::createAutoreleased<QVGetGoodsLayer>();
}

QVGetGoodsLayer::~QVGetGoodsLayer() {
    platform::releaseAndNull(backdrop_);
}

void QVGetGoodsLayer::onEnter() {
    platform::Layer::onEnter();
    const platform::Size& window = platform::Director::shared().getWinSize();
    if (!backdrop_) {
        // Retained, so the same backdrop survives the layer being emptied. It keeps the window
        // size of the first entry.
        platform::assignRetained(
            backdrop_, platform::LayerColor::create(platform::Color4B(0, 0, 0, 128), window.width, window.height));
        backdrop_->setVisible(false);
    }
    // A restart empties the layer; the backdrop comes back with the next entry.
    if (!backdrop_->getParent()) addChild(backdrop_);
    setPosition(0, 0);
    setContentSize(window);
}

} // namespace Quarvel
