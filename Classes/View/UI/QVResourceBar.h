#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {
class LayerColor;
class Scale9Sprite;
}

namespace Quarvel {

// A horizontal value bar: a fill whose width is current / maximum of its full size,
// growing or shrinking over a second when the value changes on screen. Without a fill
// picture a plain colour layer stands in, which may grow to the left.
class QVResourceBar : public platform::Node {
public:
    static QVResourceBar* create();
    ~QVResourceBar() override;

    void onEnter() override;
    void onExit() override;

    // The stretchable fill (retained) and the size it has at the maximum.
    void setFill(platform::Scale9Sprite* fill);
    platform::Scale9Sprite* getFill() const { return fill_; }
    void setFullSize(const platform::Size& size) { fullSize_ = size; }
    const platform::Size& getFullSize() const { return fullSize_; }

    void setMaxSize(float width, float height);
    void setCurrentValue(float value);
    void setMaxValue(float value);
    void setProgressColor(const platform::Color3B& color);
    void setDirectionMode(bool toLeft);
    float getCurrentValue() const { return current_; }
    float getMaxValue() const { return maximum_; }
    platform::LayerColor* getColorLayer() const { return layer_; }

    // Redraws the bar; on screen and not immediate, over one second.
    virtual void updateProgress(bool immediate);

private:
    QVResourceBar() = default;

    platform::Scale9Sprite* fill_ = nullptr;   // retained
    platform::Size fullSize_;
    platform::LayerColor* layer_ = nullptr;    // a child while on screen
    platform::Color3B color_{0, 0, 0};
    float current_ = 0;
    float maximum_ = 0;
    float maxWidth_ = 0;
    float maxHeight_ = 0;
    bool toLeft_ = false;
};

} // namespace Quarvel
