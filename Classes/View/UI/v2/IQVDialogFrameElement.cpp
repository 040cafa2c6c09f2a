/*
 * Keeps a dialog frame's title and builds the nodes for its close and return buttons. Storing a
 * title runs the virtual layoutElements(), whose default is empty, so a derived frame can place
 * the new text. Both button getters build a new node on each call and leave closeButton_ and
 * returnButton_ untouched.
 */
#include "View/UI/v2/IQVDialogFrameElement.h"

#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {

// The touch area reaches this far beyond the picture on each side.
constexpr float kTouchMargin = 10;

platform::Node* buttonOf(const char* image, const platform::Color3B& colour) {
    platform::Sprite* sprite = QVUIv2Factory::shared()->getSprite(image);
    const platform::Size size = sprite ? sprite->getContentSize() : platform::Size::ZERO;
    // Alpha 0 hides the colour but keeps the layer's size: a 40 by 30 picture gets a 60 by 50
    // layer. Without a sprite it is 20 by 20.
    platform::LayerColor* layer = platform::LayerColor::create(platform::Color4B(colour.r, colour.g, colour.b, 0),
                                                               size.width + 2 * kTouchMargin,
                                                               size.height + 2 * kTouchMargin);
    layer->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    if (sprite) {
        sprite->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        sprite->setPosition(size.width / 2 + kTouchMargin, size.height / 2 + kTouchMargin);
        layer->addChild(sprite);
    }
    return layer;
}

} // namespace

void IQVDialogFrameElement::setDialogTitle(const std::string& title) {
    title_ = title;
    layoutElements();
}

platform::Node* IQVDialogFrameElement::getButtonReturn() {
    return buttonOf("v2_win_btn_return.png", platform::Color3B(0, 0, 255));
}

platform::Node* IQVDialogFrameElement::getButtonClose() {
    return buttonOf("v2_win_btn_close.png", platform::Color3B(255, 0, 0));
}

} // namespace Quarvel
