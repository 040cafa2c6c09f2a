/*
 * Shows a fraction by resizing a bar of known full size over a background, with an optional text
 * on top. New sizes, parts and texts lead to layout(), which places everything from the stored
 * request, while a new value changes only the bar's size. The parts are children and are retained
 * as well, so the destructor gives up those extra references.
 */
#include "View/UI/v2/QVCommonProgress.h"

#include <algorithm>

#include "Foundation/QVGlobals.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/QVRetainedPart.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {
constexpr int kBgZ = 10;
constexpr int kBarZ = 20;
constexpr int kTextZ = 30;
// A side that is not above 0 takes these.
constexpr float kDefaultWidth = 500;
constexpr float kDefaultHeight = 20;
} // namespace

QVCommonProgress* QVCommonProgress::create(const platform::Size& barFullSize, const platform::Size& size) {
    auto* progress = platform::autoreleased(new QVCommonProgress());
    progress->barFullSize_ = barFullSize;
    progress->setContentSize(size);
    return progress;
}

QVCommonProgress::~QVCommonProgress() {
    platform::releaseAndNull(bar_);
    platform::releaseAndNull(bg_);
    platform::releaseAndNull(text_);
}

void QVCommonProgress::setContentSize(const platform::Size& size) {
    requested_ = size;
    layout();
}

void QVCommonProgress::layout() {
    // The insets come off the size as requested, so repeated layouts do not shrink it further: 202
    // by 22 gives 200 by 20 every time.
    float w = requested_.width - insetX_;
    float h = requested_.height - insetY_;
    if (w <= 0) w = kDefaultWidth;
    if (h <= 0) h = kDefaultHeight;
    if (bg_) {
        bg_->setPreferredSize(platform::Size(w, h));
        bg_->setPosition(0, 0);
    }
    if (bar_) {
        // Centring uses the full size, not the current one, so the left edge stays put as the bar
        // shortens: a full width of 190 in 200 starts at 5 for any value.
        bar_->setPosition((w - barFullSize_.width) / 2, (h - barFullSize_.height) / 2);
    }
    if (text_) {
        const platform::Size& size = text_->getContentSize();
        text_->setPosition((w - size.width) / 2, (h - size.height) / 2);
    }
    // The base method is named outright because this class's override would store the reduced size
    // as a new request and call layout() again.
    platform::Node::setContentSize(platform::Size(w, h));
}

void QVCommonProgress::replace(platform::Node*& part, platform::Node* node, int zOrder) {
    if (!swapRetainedPart(part, node)) return;
    addChild(part, zOrder);
    layout();
}

void QVCommonProgress::setBg(platform::Scale9Sprite* sprite) {
    // A Scale9Sprite pointer cannot bind to the Node*& of replace(), so a local carries it there
    // and back. The cast holds because only Scale9Sprites are passed in.
    platform::Node* part = bg_;
    replace(part, sprite, kBgZ);
    bg_ = static_cast<platform::Scale9Sprite*>(part);
}

void QVCommonProgress::setBar(platform::Scale9Sprite* sprite) {
    platform::Node* part = bar_;
    replace(part, sprite, kBarZ);
    bar_ = static_cast<platform::Scale9Sprite*>(part);
}

void QVCommonProgress::setText(platform::Node* node) {
    replace(text_, node, kTextZ);
}

void QVCommonProgress::setText(const std::string& text) {
    if (text_) QVUIv2Factory::shared()->setText(text_, text);
    layout();
}

void QVCommonProgress::setValue(float fraction) {
    fraction = std::min(1.0f, std::max(0.0f, fraction));
    // value_ starts at -1, outside the clamped range, so the first call gets past this test even
    // for 0.
    if (fraction == value_) return;
    value_ = fraction;
    QVUIFacade::setScale9PreferredSize(bar_,
                                       platform::Size(barFullSize_.width * fraction, barFullSize_.height));
}

void QVCommonProgress::setValue(float value, float maximum, bool withText) {
    // A maximum of 0 or less counts as 1, which avoids dividing by zero: 5 of 0 shows a full bar
    // and the numbers 5 and 1.
    const float m = maximum > 0 ? maximum : 1;
    setValue(value / m);
    if (withText) {
        setText(QVGlobals::formatNumber(static_cast<int32_t>(value), false) + "/" +
                QVGlobals::formatNumber(static_cast<int32_t>(m), false));
    }
}

} // namespace Quarvel
