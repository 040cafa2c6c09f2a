/*
 * Arranges an icon, a text and a background inside one node and sizes that node to the result. The
 * setters for parts, text, margins, padding, spacing and size all end in updateLayout, which
 * recomputes everything from the stored fields, so they can be called in any order. The parts are
 * retained as well as being children, and the destructor gives those references back.
 */
#include "View/UI/v2/QVLabelElement.h"

#include <algorithm>

#include "Foundation/QVTextureController.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "View/UI/v2/QVRetainedPart.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {

constexpr int kBackgroundZ = 10;
constexpr int kIconZ = 20;
constexpr int kTextZ = 30;

// Uses the size as scaled, because setIconBgScale changes the text's scale; a missing part counts
// as zero.
platform::Size scaledSize(const platform::Node* node) {
    if (!node) return platform::Size::ZERO;
    const platform::Size& size = node->getContentSize();
    return platform::Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

} // namespace

QVLabelElement* QVLabelElement::create(const platform::Size& size, int align) {
    return platform::autoreleased(new QVLabelElement(size, align));
}

QVLabelElement* QVLabelElement::create(int align) {
    return create(platform::Size::ZERO, align);
}

QVLabelElement::~QVLabelElement() {
    platform::releaseAndNull(text_);
    platform::releaseAndNull(icon_);
    platform::releaseAndNull(background_);
}

// When swapRetainedPart reports no change, neither the children nor the layout are touched. A new
// part is detached from its old parent before it is added here.
void QVLabelElement::replacePart(platform::Node*& part, platform::Node* node, int zOrder) {
    if (!swapRetainedPart(part, node)) return;
    if (part->getParent()) part->removeFromParent();
    addChild(part, zOrder);
    updateLayout();
}

void QVLabelElement::setText(platform::Node* node) {
    replacePart(text_, node, kTextZ);
}

void QVLabelElement::setIcon(platform::Node* node) {
    replacePart(icon_, node, kIconZ);
}

void QVLabelElement::setBackground(platform::Scale9Sprite* sprite) {
    // replacePart needs a reference to a Node pointer, which can't bind to the Scale9Sprite
    // member, so a local stands in and is copied back.
    platform::Node* part = background_;
    replacePart(part, sprite, kBackgroundZ);
    background_ = static_cast<platform::Scale9Sprite*>(part);
}

void QVLabelElement::setTextContent(const std::string& text) {
    if (!text_) return;
    QVUIv2Factory::shared()->setText(text_, text);
    updateLayout();
}

std::string QVLabelElement::getTextContent() const {
    return text_ ? QVUIv2Factory::shared()->getText(text_) : std::string();
}

void QVLabelElement::setMargin(int left, int top, int right, int bottom) {
    marginLeft_ = left;
    marginTop_ = top;
    marginRight_ = right;
    marginBottom_ = bottom;
    updateLayout();
}

void QVLabelElement::setPadding(int padding) {
    padding_ = padding;
    updateLayout();
}

void QVLabelElement::setSpacing(int spacing) {
    spacing_ = spacing;
    updateLayout();
}

void QVLabelElement::setRequestedSize(const platform::Size& size) {
    requested_ = size;
    updateLayout();
}

void QVLabelElement::setTextColor(const platform::Color3B& colour) {
    // Only a Label has a text colour to set; another kind of text node, or none, is left alone.
    if (auto* label = dynamic_cast<platform::Label*>(text_)) {
        label->setTextColor(platform::Color4B(colour.r, colour.g, colour.b, 255));
    }
}

void QVLabelElement::setGrey(bool grey) {
    if (background_) grey_ = grey;
    if (icon_) QVTextureController::shared()->setSpriteGrey(icon_, grey);
}

void QVLabelElement::setIconBgScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
    // The inverse scale cancels the element's own: with sx 2 the text gets 0.5 and keeps its
    // width. Zero is skipped because it has no inverse.
    if (text_ && sx != 0 && sy != 0) {
        text_->setScaleX(1 / sx);
        text_->setScaleY(1 / sy);
    }
    updateLayout();
}

void QVLabelElement::updateLayout() {
    const platform::Size iconSize = scaledSize(icon_);
    const platform::Size textSize = scaledSize(text_);
    const float iw = iconSize.width, ih = iconSize.height;
    const float tw = textSize.width, th = textSize.height;
    const float p = static_cast<float>(padding_);
    const float s = static_cast<float>(spacing_);
    const bool horizontal = align_ == QV_LABEL_IMAGE_LEFT || align_ == QV_LABEL_IMAGE_RIGHT;
    const bool vertical = align_ == QV_LABEL_IMAGE_TOP || align_ == QV_LABEL_IMAGE_BOTTOM;

    float w = requested_.width - marginLeft_ - marginRight_;
    // Nothing left after the margins means fitting the contents. With padding 4, margins of 5, an
    // icon 20 wide, a text 50 wide and spacing 10, w is 8 + 20 + 50 + 10 + 10 = 98. Spacing counts
    // only between two parts that both have a size.
    if (w <= 0) {
        w = horizontal ? 2 * p + iw + tw + (iw > 0 && tw > 0 ? s : 0) : 2 * p + std::max(iw, tw);
        w += marginLeft_ + marginRight_;
    }
    float h = requested_.height - marginTop_ - marginBottom_;
    if (h <= 0) {
        h = vertical ? 2 * p + ih + th + (ih > 0 && th > 0 ? s : 0) : 2 * p + std::max(ih, th);
        h += marginTop_ + marginBottom_;
    }
    if (background_) {
        background_->setPreferredSize(platform::Size(w, h));
        background_->setPosition(0, 0);
    }
    backgroundSize_ = platform::Size(w, h);

    // Centres within the padding: for w 100, padding 10 and a part 40 wide, x is 10 + (80 - 40) /
    // 2 = 30.
    auto centreX = [&](float width) { return p + ((w - 2 * p) - width) / 2; };
    auto centreY = [&](float height) { return p + ((h - 2 * p) - height) / 2; };
    platform::Vec2 iconAt, textAt;
    switch (align_) {
    case QV_LABEL_IMAGE_LEFT:
        iconAt = platform::Vec2(p + marginLeft_, centreY(ih));
        // The text starts after the icon and its gap; without an icon it takes the icon's place.
        textAt = platform::Vec2(iconAt.x + iw + (iw > 0 ? s : 0), centreY(th));
        break;
    case QV_LABEL_IMAGE_RIGHT:
        iconAt = platform::Vec2(w - p - marginRight_ - iw, centreY(ih));
        textAt = platform::Vec2(iconAt.x - tw - (iw > 0 ? s : 0), centreY(th));
        break;
    case QV_LABEL_IMAGE_TOP:
        // y grows upwards, so the icon hangs from the top: with h 100, padding 4, top margin 6 and
        // an icon 30 high it sits at 60, and a text 20 high with spacing 10 at 30.
        iconAt = platform::Vec2(centreX(iw), h - ih - p - marginTop_);
        textAt = platform::Vec2(centreX(tw), iconAt.y - th - (ih > 0 ? s : 0));
        break;
    case QV_LABEL_IMAGE_BOTTOM:
        iconAt = platform::Vec2(centreX(iw), p + marginBottom_);
        textAt = platform::Vec2(centreX(tw), iconAt.y + ih + (ih > 0 ? s : 0));
        break;
    default:
        iconAt = platform::Vec2(centreX(iw), centreY(ih));
        textAt = platform::Vec2(centreX(tw), centreY(th));
        break;
    }
    if (icon_) icon_->setPosition(iconAt);
    if (text_) text_->setPosition(textAt);
    // The qualified call goes straight to the base version, so an override of setContentSize in a
    // subclass isn't run from here.
    platform::Node::setContentSize(platform::Size(w, h));
}

} // namespace Quarvel
