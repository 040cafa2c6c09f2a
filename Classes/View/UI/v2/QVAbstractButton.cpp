/*
 * Joins a label and up to three stretchable backgrounds into a button that takes its size from the
 * label. Creation makes the frame first, because the label goes into the frame's common layer. A
 * change of text, icon, spacing or background ends in updateLayout(), which copies the label's
 * size to the backgrounds and the button. A change of pressed or enabled state ends in
 * updateState(), which picks the frame layer to show.
 */
#include "View/UI/v2/QVAbstractButton.h"

#include "Platform/Core/Ref.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "View/UI/v2/QVButtonFrameElement.h"
#include "View/UI/v2/QVLabelElement.h"

namespace Quarvel {

namespace {
// The label of a button keeps this much room around its text and icon.
constexpr int kLabelPadding = 15;
constexpr int kLabelMargin = 5;
constexpr int kLabelSpacing = 5;
} // namespace

QVAbstractButton* QVAbstractButton::create(const platform::Size& size, int align) {
    auto* button = platform::autoreleased(new QVAbstractButton());
    button->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    button->createButtonElements();
    button->createButtonLabelElement(size, align);
    return button;
}

QVAbstractButton* QVAbstractButton::create(int align) {
    return create(platform::Size::ZERO, align);
}

QVAbstractButton::~QVAbstractButton() = default;

void QVAbstractButton::createButtonElements() {
    if (frame_) return;
    frame_ = QVButtonFrameElement::create();
    addChild(frame_);
}

void QVAbstractButton::createButtonLabelElement(const platform::Size& size, int align) {
    // The frame must exist by now, as its common layer is used below; a second call keeps the
    // first label and its settings.
    if (label_ || !frame_) return;
    label_ = QVLabelElement::create(size, align);
    label_->setPadding(kLabelPadding);
    label_->setMargin(kLabelMargin, kLabelMargin, kLabelMargin, kLabelMargin);
    label_->setSpacing(kLabelSpacing);
    frame_->layerCommon()->addChild(label_);
    updateLayout();
}

void QVAbstractButton::createTextControl(platform::Node* node) {
    if (label_) label_->setText(node);
    updateLayout();
}

void QVAbstractButton::createIcon(platform::Node* node) {
    if (label_) label_->setIcon(node);
    updateLayout();
}

void QVAbstractButton::putBackground(platform::Scale9Sprite*& slot, platform::Scale9Sprite* sprite,
                                     platform::Node* layer) {
    if (!sprite || !layer) return;
    // updateLayout() sets sizes but no positions, so the lower-left anchor makes the picture grow
    // right and up from a fixed corner.
    sprite->setAnchorPoint(platform::Vec2(0, 0));
    // Each state layer holds one background. The old one leaves here, so slot has to be
    // overwritten before updateLayout() goes through the pointers.
    layer->removeAllChildren();
    layer->addChild(sprite);
    slot = sprite;
    updateLayout();
}

void QVAbstractButton::createBackgroundNormal(platform::Scale9Sprite* sprite) {
    putBackground(normal_, sprite, frame_ ? frame_->layerNormal() : nullptr);
}

void QVAbstractButton::createBackgroundPressed(platform::Scale9Sprite* sprite) {
    putBackground(pressed_, sprite, frame_ ? frame_->layerHighlight() : nullptr);
}

void QVAbstractButton::createBackgroundDisabled(platform::Scale9Sprite* sprite) {
    putBackground(disabled_, sprite, frame_ ? frame_->layerDisable() : nullptr);
}

void QVAbstractButton::setTextContent(const std::string& text) {
    if (label_) label_->setTextContent(text);
    updateLayout();
}

void QVAbstractButton::setMargin(int left, int top, int right, int bottom) {
    if (label_) label_->setMargin(left, top, right, bottom);
    updateLayout();
}

void QVAbstractButton::setSpacing(int spacing) {
    if (label_) label_->setSpacing(spacing);
    updateLayout();
}

void QVAbstractButton::setPadding(int padding) {
    if (label_) label_->setPadding(padding);
    updateLayout();
}

void QVAbstractButton::updateLayout() {
    // The label is the only source of the size, so without one there is nothing to copy.
    if (!label_) return;
    const platform::Size size = label_->getBackgroundSize();
    for (platform::Scale9Sprite* background : {normal_, pressed_, disabled_}) {
        if (background) background->setPreferredSize(size);
    }
    setContentSize(size);
}

void QVAbstractButton::updateState() {
    if (!frame_) return;
    // Disabled wins over pressed: a press on a disabled button sets the flag but leaves the
    // disabled layer showing. If the button is enabled while still held, the pressed layer
    // appears.
    if (!enabled_) {
        frame_->doDisableEffect();
    } else if (pressed_flag_) {
        frame_->doPressEffect();
    } else {
        frame_->doEnableEffect();
    }
}

void QVAbstractButton::setButtonEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    updateState();
}

void QVAbstractButton::notifyTouchPress(platform::Touch*) {
    if (pressed_flag_) return;
    pressed_flag_ = true;
    updateState();
}

void QVAbstractButton::notifyTouchRelease(platform::Touch*) {
    if (!pressed_flag_) return;
    pressed_flag_ = false;
    updateState();
}

void QVAbstractButton::onEnter() {
    platform::Node::onEnter();
    pressed_flag_ = false;
    // The frame leaves its create() with the pressed layer showing, so the first entry has to call
    // updateState() to bring up the normal or disabled one. laidOut_ keeps later entries from
    // repeating this.
    if (!laidOut_) {
        laidOut_ = true;
        updateLayout();
        updateState();
    }
}

void QVAbstractButton::onExit() {
    platform::Node::onExit();
    pressed_flag_ = false;
}

} // namespace Quarvel
