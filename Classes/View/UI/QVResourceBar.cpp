/*
 * Draws current / maximum as the width of a stretchable fill or, when none was set, as the X scale
 * of a plain colour layer. The value setters store their input and call updateProgress, which
 * jumps when told to or when the bar has no parent, and animates otherwise. onEnter takes the
 * fill's full size from setMaxSize, so that call belongs before the bar enters the scene.
 */
#include "View/UI/QVResourceBar.h"

#include <algorithm>

#include "Platform/Core/Ref.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "View/UI/v2/QVActionScale9GridResize.h"

namespace Quarvel {

namespace {
constexpr float kChangeSeconds = 1.0f;
}

QVResourceBar* QVResourceBar::create() {
    return platform::autoreleased(new QVResourceBar());
}

QVResourceBar::~QVResourceBar() {
    platform::releaseAndNull(fill_);
}

void QVResourceBar::setFill(platform::Scale9Sprite* fill) {
    platform::assignRetained(fill_, fill);
}

void QVResourceBar::onEnter() {
    platform::Node::onEnter();
    if (fill_) {
        fullSize_ = platform::Size(maxWidth_, maxHeight_);
        fill_->setVisible(false);
        updateProgress(true);
    }
    if (!layer_) {
        layer_ = platform::LayerColor::create(platform::Color4B(0, 0, 0, 255), maxWidth_, maxHeight_);
        // Anchored at its lower left corner, the layer scales from its left edge: a positive scale
        // grows to the right, a negative one to the left.
        layer_->setIgnoreAnchorPointForPosition(false);
        layer_->setAnchorPoint(platform::Vec2(0, 0));
        layer_->setVisible(false);
        layer_->setColor(color_);
        layer_->setScaleX(0);
        addChild(layer_);
        updateProgress(true);
    }
}

void QVResourceBar::onExit() {
    if (layer_) {
        layer_->removeFromParent();
        // The pointer holds no reference of its own; with it null, the next onEnter builds a new
        // layer.
        layer_ = nullptr;
    }
    platform::Node::onExit();
}

void QVResourceBar::setMaxSize(float width, float height) {
    // The size only grows: 100 x 20 followed by 80 x 30 gives 100 x 30.
    maxWidth_ = std::max(maxWidth_, width);
    maxHeight_ = std::max(maxHeight_, height);
    if (layer_) layer_->changeWidthAndHeight(maxWidth_, maxHeight_);
}

void QVResourceBar::setCurrentValue(float value) {
    if (value == current_) return;
    current_ = value;
    updateProgress(false);
}

void QVResourceBar::setMaxValue(float value) {
    if (value == maximum_) return;
    maximum_ = value;
    updateProgress(false);
}

void QVResourceBar::setProgressColor(const platform::Color3B& color) {
    color_ = color;
    if (layer_) layer_->setColor(color);
}

void QVResourceBar::setDirectionMode(bool toLeft) {
    if (toLeft == toLeft_) return;
    toLeft_ = toLeft;
    updateProgress(false);
}

void QVResourceBar::updateProgress(bool immediate) {
    const float maximum = std::max(0.0f, maximum_);
    // Clamped to 0..maximum, so an a above 0 implies a maximum above 0 and the divisions below
    // never divide by zero. With 150 of 200 and a full width of 80 the fill becomes 60 wide.
    const float a = std::min(std::max(current_, 0.0f), maximum);
    const bool atOnce = immediate || !getParent();
    if (fill_) {
        if (a <= 0) {
            fill_->setPreferredSize(platform::Size(0, fill_->getPreferredSize().height));
            fill_->setVisible(false);
            return;
        }
        const platform::Size target(a / maximum * fullSize_.width, fullSize_.height);
        // A change during a running animation starts over from the width reached so far.
        fill_->stopAllActions();
        if (atOnce) {
            fill_->setPreferredSize(target);
        } else {
            fill_->runAction(QVActionScale9GridResize::create(kChangeSeconds, fill_->getPreferredSize(), target));
        }
        fill_->setVisible(true);
        return;
    }
    if (!layer_) return;
    if (a <= 0) {
        layer_->setVisible(false);
        return;
    }
    const float scale = toLeft_ ? -(a / maximum) : a / maximum;
    layer_->stopAllActions();
    if (atOnce) {
        layer_->setScaleX(scale);
    } else {
        layer_->runAction(platform::ScaleTo::create(kChangeSeconds, scale, layer_->getScaleY()));
    }
    layer_->setVisible(true);
}

} // namespace Quarvel
