/*
 * Makes single-colour layers, with each shorter init passing on to a longer one and filling in
 * black with alpha 0 or the window size.
 */
#include "Platform/Draw/LayerColor.h"

#include "Platform/Scene/Director.h"

namespace platform {

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    return init(Color4B(0, 0, 0, 0));
}

bool LayerColor::init(const Color4B& color) {
    const Size& window = Director::shared().getWinSize();
    return init(color, window.width, window.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    // Has to run before setContentSize, because Layer::init sets the window size and would replace
    // the given one.
    Layer::init();
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

} // namespace platform
