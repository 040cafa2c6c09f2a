/*
 * Shows one line of text through a shared element that joins the UI layer when a line is added and
 * leaves it when removed with tag 0. The instance keeps its own reference, so it outlives each
 * removal and can be added again.
 */
#include "View/Core/QVGenerateTip.h"

#include "Platform/Draw/Label.h"
#include "View/Core/QVUILayers.h"

namespace Quarvel {

namespace {
QVGenerateTip* instance = nullptr;
}

QVGenerateTip* QVGenerateTip::shared() {
    if (!instance) {
        instance = new QVGenerateTip();
        if (!instance->init()) {
            platform::releaseAndNull(instance);
            return nullptr;
        }
    }
    return instance;
}

void QVGenerateTip::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

void QVGenerateTip::addGenerateTip(const std::string& text, int tag, const platform::Color3B&, float fontSize,
                                   float y) {
    // Tag 0 also detaches the element, without which adding it to the UI layer below would give it
    // a second parent.
    removeGenerateTip(0);
    label_ = platform::Label::createWithSystemFont(text, "Helvetica-Bold", fontSize, platform::Size(960, 50),
                                                   platform::TextHAlignment::CENTER,
                                                   platform::TextVAlignment::CENTER);
    label_->setAnchorPoint(platform::Vec2(0, 0));
    label_->setPosition(0, y);
    addChild(label_, 0, tag);
    QVUILayers::shared()->uiLayer()->addChild(this);
}

void QVGenerateTip::removeGenerateTip(int tag) {
    if (tag != 0) {
        platform::Node* line = getChildByTag(tag);
        // The label is not retained, so the pointer is cleared before the removal can destroy it.
        // The element itself stays in the layer.
        if (line == label_) label_ = nullptr;
        removeChildByTag(tag, true);
        return;
    }
    removeAllChildren();
    label_ = nullptr;
    removeFromParent();
}

} // namespace Quarvel
