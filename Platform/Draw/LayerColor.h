#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Draw/Layer.h"

namespace platform {

// A layer filled with one colour: the dimming curtains behind dialogs and the flat
// backgrounds of bars. Its colour and opacity are the node's; nothing is drawn.
class LayerColor : public Layer {
public:
    static LayerColor* create();   // transparent black, window-sized
    static LayerColor* create(const Color4B& color);   // window-sized
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
    void changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

    // The colour with the opacity as its alpha.
    Color4B getColor4B() const { return Color4B(color_.r, color_.g, color_.b, opacity_); }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

private:
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace platform
