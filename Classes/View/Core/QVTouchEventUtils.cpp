#include "View/Core/QVTouchEventUtils.h"

#include "Platform/Draw/ScrollView.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Node.h"
#include "View/Core/IQVButtonAutoEffect.h"
#include "View/Core/QVEditBox.h"

namespace Quarvel {

namespace {

// A release this far from its press or farther is a drag, not a click.
constexpr float kClickDistance = 20.0f;
// The press effect's scale change takes this long.
constexpr float kEffectSeconds = 0.05f;

struct PressRecord {
    // Retained while recorded: a screen may drop the node between press and release.
    platform::Node* node = nullptr;
    bool pressed = false;
    platform::Vec2 point;
};

PressRecord& record() {
    static PressRecord press;
    return press;
}

} // namespace

void QVTouchEventUtils::scaleTo(platform::Node* node, float scale) {
    node->runAction(platform::ScaleTo::create(kEffectSeconds, scale));
}

bool QVTouchEventUtils::hitTest(platform::Node* node, platform::Touch* touch) {
    if (!node || !touch || node->is3D()) return false;
    return hitTest(node, touch->getLocation());
}

bool QVTouchEventUtils::hitTest(platform::Node* node, const platform::Vec2& point) {
    if (!node) return false;
    platform::Vec2 local = node->convertToNodeSpace(point);
    platform::Rect box = node->getBoundingBox();
    platform::Rect rect(0, 0, box.size.width, box.size.height);
    // An edit box is as large as its field, not as the layer that carries it.
    if (auto* edit = dynamic_cast<QVEditBox*>(node)) {
        if (edit->editField) rect = edit->editField->getBoundingBox();
    }
    if (!isVisible(node) || !hitTestInView(node, point)) return false;
    if (rect.containsPoint(local)) return true;
    if (rect.size.width > 0 && rect.size.height > 0) return false;
    for (platform::Node* child : node->getChildren()) {
        if (hitTest(child, point)) return true;
    }
    return false;
}

bool QVTouchEventUtils::hitTestInView(platform::Node* node, const platform::Vec2& point) {
    for (platform::Node* n = node; n; n = n->getParent()) {
        auto* view = dynamic_cast<platform::ScrollView*>(n);
        if (!view) continue;
        platform::Vec2 local = view->convertToNodeSpace(point);
        platform::Rect visible(0, 0, view->getViewSize().width, view->getViewSize().height);
        if (!visible.containsPoint(local)) return false;
    }
    return true;
}

bool QVTouchEventUtils::isVisible(platform::Node* node) {
    for (platform::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

void QVTouchEventUtils::press(platform::Node* node, const platform::Vec2& point) {
    platform::assignRetained(record().node, node);
    record().point = point;
    record().pressed = true;
}

bool QVTouchEventUtils::release(const platform::Vec2& point) {
    PressRecord& press = record();
    press.pressed = false;
    platform::Node* node = press.node;
    if (!node) return false;
    // The restore may run while the node is being released elsewhere.
    auto* button = dynamic_cast<IQVButtonAutoEffect*>(node);
    if (button) {
        button->notifyTouchRelease(nullptr);
        if (button->autoEffectEnabled()) scaleTo(node, 1.0f);
    } else if (node->getUserData() != -1) {
        // A node marked -1 keeps its own scale through presses and releases.
        scaleTo(node, 1.0f);
    }
    platform::releaseAndNull(press.node);
    return press.point.distance(point) < kClickDistance;
}

void QVTouchEventUtils::clean() {
    platform::releaseAndNull(record().node);
    record().pressed = false;
}

platform::Node* QVTouchEventUtils::getPressedNode() { return record().node; }
bool QVTouchEventUtils::isPressed() { return record().pressed; }

} // namespace Quarvel
