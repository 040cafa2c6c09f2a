/*
 * Builds a labelled bar from a layout and three coloured layers, and sizes the layers by scaling
 * them. The layout's nodes are bound by name in onAssignLayoutMember, and initUIReadOver then puts
 * the layers into nodeBars. The size setters fix the length of the back layer and setUpProgressBar
 * scales the other two as shares of it, so the size has to be set before the progress.
 */
#include "View/UI/QVBarUI.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Scale9Sprite.h"

namespace Quarvel {

namespace {

constexpr float kFullWidth = 500;
constexpr float kFullHeight = 50;
constexpr float kLayerSide = 100;
constexpr float kLayerHeight = 35;

platform::LayerColor* layer(platform::Node* parent, const platform::Color4B& colour) {
    platform::LayerColor* made = platform::LayerColor::create(colour, kLayerSide, kLayerHeight);
    // With the anchor at the lower left corner a layer grows to the right and up when scaled, so
    // the three layers keep a common left edge.
    made->setIgnoreAnchorPointForPosition(false);
    made->setAnchorPoint(platform::Vec2(0, 0));
    if (parent) parent->addChild(made);
    return made;
}

float clampedShare(float value, float maximum) {
    // A maximum that is not above 0, or not a number, is never divided by: a positive value then
    // counts as full. Otherwise 30 of 120 gives 0.25 and 150 of 120 gives 1.
    if (!(maximum > 0)) return value > 0 ? 1.0f : 0.0f;
    return std::min(1.0f, std::max(0.0f, value / maximum));
}

} // namespace

QVBarUI* QVBarUI::create() {
    QVBarUI* bar = new QVBarUI();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    return platform::autoreleased(bar);
}

QVBarUI::~QVBarUI() = default;

bool QVBarUI::init() {
    if (!platform::Layer::init()) return false;
    read(kLayout, this, this, 0, 0, false);
    return true;
}

bool QVBarUI::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    if (target != this) return false;
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("lblDesc", lblDesc);
    QV_KVT_MEMBER("lblAdd", lblAdd);
    QV_KVT_MEMBER("nodeBars", nodeBars);
    QV_KVT_MEMBER("nodeBorder", nodeBorder);
    return false;
}

void QVBarUI::initUIReadOver() {
    // Each member is needed; a broken layout is named in the assertion log.
    if (!lblTitle) platform::logAssert("lblTitle", __FUNCTION__, __LINE__);
    if (!lblDesc) platform::logAssert("lblDesc", __FUNCTION__, __LINE__);
    if (!lblAdd) platform::logAssert("lblAdd", __FUNCTION__, __LINE__);
    if (!nodeBars) platform::logAssert("nodeBars", __FUNCTION__, __LINE__);
    if (!nodeBorder) platform::logAssert("nodeBorder", __FUNCTION__, __LINE__);
    for (platform::Label* label : {lblTitle, lblDesc, lblAdd}) {
        if (label) label->setString("");
    }
    for (platform::Label* label : {lblDesc, lblAdd}) {
        if (label) label->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    }
    // Creation order is drawing order. The current part covers the added one, which shows only
    // where it reaches further right.
    back_ = layer(nodeBars, platform::Color4B(0, 0, 0, 128));
    added_ = layer(nodeBars, platform::Color4B(0, 255, 153, 128));
    current_ = layer(nodeBars, platform::Color4B(0, 255, 153, 255));
    // Applies the stored flag now that the nodes exist; by default it hides the border and the
    // bars.
    setEnable(enabled_);
}

void QVBarUI::setEnable(bool enabled) {
    enabled_ = enabled;
    if (nodeBorder) nodeBorder->setVisible(enabled);
    if (nodeBars) nodeBars->setVisible(enabled);
}

void QVBarUI::setBarScale(float ratio, float heightRatio) {
    if (!(ratio > 0)) ratio = 0;
    setBarScaleBySize(ratio * kFullWidth, heightRatio * 0.8f * kFullHeight);
}

void QVBarUI::setBarScaleBySize(float width, float height) {
    barScale_ = width / kFullWidth;
    if (nodeBorder) nodeBorder->setPreferredSize(platform::Size(width, height));
    // For 250 by 43 the height scale is 33 / 33 = 1 and the back's is 242 / 100 = 2.42.
    const float scaleY = (height - 10) / 33;
    if (back_) back_->setScale((width - 8) / kLayerSide, scaleY);
    // The two parts return to fixed widths here, so setUpProgressBar has to follow each resize.
    if (added_) added_->setScale(1, scaleY);
    if (current_) current_->setScale(0.5f, scaleY);
}

void QVBarUI::setUpProgressBar(float current, float added, float maximum, const std::string&) {
    const float s = back_ ? back_->getScaleX() : 0;
    if (current_) current_->setScaleX(s * clampedShare(current, maximum));
    if (added_) added_->setScaleX(s * clampedShare(added, maximum));
}

void QVBarUI::setAdd(int added) {
    if (!lblAdd) return;
    // No gain hides the label: values 5 and 8 show "+3", while 8 and 5 show nothing.
    if (added < 1) {
        lblAdd->setVisible(false);
        return;
    }
    lblAdd->setVisible(true);
    lblAdd->setString("+" + std::to_string(added));
}

void QVBarUI::setAdd(int oldValue, int newValue) {
    setAdd(newValue - oldValue);
}

void QVBarUI::setAdd(const std::string& text) {
    if (lblAdd) lblAdd->setString(text);
}

void QVBarUI::setLBlDescPos(float dx, float dy) {
    // The offsets are relative, so repeated calls add up.
    if (lblDesc) lblDesc->setPosition(lblDesc->getPositionX() + dx, lblDesc->getPositionY() + dy);
}

} // namespace Quarvel
