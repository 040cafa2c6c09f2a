/*
 * Shows a value as the width of one stretchable bar. The bar comes from initProgress, and maximum
 * and full size must be set before setValue, which reads both.
 */
#include "View/UI/v2/QVLevelProgress.h"

#include <algorithm>

#include "Platform/Core/Ref.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

QVLevelProgress* QVLevelProgress::create() {
    return platform::autoreleased(new QVLevelProgress());
}

QVLevelProgress::~QVLevelProgress() {
    platform::releaseAndNull(bar_);
}

void QVLevelProgress::initProgress(const std::string& image, const platform::Rect& capRectangle) {
    // A second call keeps the first bar.
    if (bar_) return;
    bar_ = QVUIv2Factory::shared()->getScale9Sprite(image, capRectangle);
    if (!bar_) return;
    bar_->retain();
    bar_->setPreferredSize(platform::Size(0, capRectangle.size.height));
    addChild(bar_);
}

void QVLevelProgress::setValue(float value, bool) {
    if (value == value_) return;
    value_ = value;
    if (!bar_) return;
    bar_->setAnchorPoint(platform::Vec2(0, 0.5f));
    const float v = std::max(0.0f, std::min(value, maximum_));
    // Since v never exceeds maximum_, v > 0 also means the division below has a positive divisor.
    // Value 30 of maximum 120 with full width 200 gives width 50.
    if (v > 0) {
        bar_->stopAllActions();
        bar_->setPreferredSize(platform::Size(v / maximum_ * fullSize_.width, fullSize_.height));
        bar_->setVisible(true);
    } else {
        bar_->setPreferredSize(platform::Size(0, fullSize_.height));
        bar_->setVisible(false);
    }
}

} // namespace Quarvel
