/*
 * Turns one touch stream into press, release and click callbacks for the listed nodes. Began
 * presses each node under the touch; ended asks QVTouchEventUtils whether the touch was a click
 * and, if so, gives it to the first node hit. The press record lives in QVTouchEventUtils, not in
 * the element, so ended and cancelled close by cleaning it. The walks run over retained copies of
 * the list, so callbacks may add or remove nodes.
 */
#include "View/Core/IQVTouchElement.h"

#include <algorithm>

#include "Engine/IQVBuildingMenu.h"
#include "Foundation/QVCommUtil.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Input/Touch.h"
#include "View/Core/IQVButtonAutoEffect.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {

// The registered nodes, each held for the walk: a callback may change the list.
std::vector<platform::Node*> heldCopy(const std::vector<platform::Node*>* nodes) {
    // A missing list gives an empty copy, which is why cancelling needs no check of nodes_.
    std::vector<platform::Node*> copy = nodes ? *nodes : std::vector<platform::Node*>();
    for (platform::Node* node : copy) node->retain();
    return copy;
}

void dropCopy(std::vector<platform::Node*>& copy) {
    for (platform::Node* node : copy) node->release();
}

} // namespace

void IQVTouchElement::initQVTouchElement() {
    touchPriority_ = -200;
    touchBlock_ = true;
    if (!nodes_) nodes_ = new std::vector<platform::Node*>();
}

void IQVTouchElement::cleanQVTouchElement() {
    // Must come before the delete: destroying the vector would free only the pointers and leave
    // the nodes' references held.
    clearTouchEventListener();
    delete nodes_;
    nodes_ = nullptr;
}

const std::vector<platform::Node*>& IQVTouchElement::getTouchNodes() const {
    static const std::vector<platform::Node*> none;
    return nodes_ ? *nodes_ : none;
}

void IQVTouchElement::addTouchEventListener(platform::Node* node, int index) {
    if (!node) return;
    if (!nodes_) nodes_ = new std::vector<platform::Node*>();
    if (std::find(nodes_->begin(), nodes_->end(), node) != nodes_->end()) return;
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) {
        // Only this element sees the button's touches.
        button->setTouchEnabled(false);
        button->setSwallowsTouches(false);
    }
    auto* effect = dynamic_cast<IQVButtonAutoEffect*>(node);
    // A button with its automatic effect off and a node with user data -1 keep their scale; press
    // and release make the same two exceptions.
    if (!(effect && !effect->autoEffectEnabled()) && node->getUserData() != -1) node->setScale(1.0f);
    if (node != asNode()) node->retain();
    // List order decides who gets a click. With three nodes listed, index 1 inserts before the
    // second, while 3 or 7 appends.
    if (index < 0 || static_cast<size_t>(index) >= nodes_->size()) {
        nodes_->push_back(node);
    } else {
        nodes_->insert(nodes_->begin() + index, node);
    }
}

void IQVTouchElement::removeTouchEventListener(platform::Node* node) {
    if (!nodes_) return;
    auto found = std::find(nodes_->begin(), nodes_->end(), node);
    if (found == nodes_->end()) return;
    // Unlisted before the release, which may destroy the node.
    nodes_->erase(found);
    if (node != asNode()) node->release();
}

void IQVTouchElement::clearTouchEventListener() {
    if (!nodes_) return;
    std::vector<platform::Node*> old;
    // Emptied before any release, so code run by a node's destruction finds no stale entries.
    old.swap(*nodes_);
    for (platform::Node* node : old) {
        if (node != asNode()) node->release();
    }
}

platform::Node* IQVTouchElement::asNode() {
    // A cross-cast: this class is no node itself, so the answer is null unless the concrete
    // element also derives from Node.
    return dynamic_cast<platform::Node*>(this);
}

bool IQVTouchElement::worldNodesLive() {
    return IQVBuildingMenu::shared()->isShow() && !QVDialogManager::shared()->currentDialog();
}

bool IQVTouchElement::hits(platform::Node* node, platform::Touch* touch, bool worldLive) {
    if (node->is3D()) {
        return worldLive && node->getParent() && QVCommUtil::hitTest(node, touch->getLocationInView());
    }
    return QVTouchEventUtils::hitTest(node, touch);
}

bool IQVTouchElement::doCCTouchBegan(platform::Touch* touch, platform::EventTouch*) {
    if (!nodes_ || nodes_->empty() || !touch) return false;
    const platform::Vec2 world = touch->getLocation();
    // Worked out once before the callbacks, so a press that opens a dialog does not change the
    // test for the nodes after it.
    const bool worldLive = worldNodesLive();
    bool claimed = false;
    std::vector<platform::Node*> nodes = heldCopy(nodes_);
    for (platform::Node* node : nodes) {
        if (!hits(node, touch, worldLive)) continue;
        // With blocking off the nodes are still pressed, but the touch is reported as unclaimed.
        claimed = touchBlock_;
        auto* effect = dynamic_cast<IQVButtonAutoEffect*>(node);
        if (effect && !effect->autoEffectEnabled()) {
            effect->notifyTouchPress(touch);
        } else {
            if (node->isRunning() && node->getUserData() != -1) QVTouchEventUtils::scaleTo(node, 0.95f);
            if (effect) effect->notifyTouchPress(touch);
        }
        onTouchPress(node, touch);
        QVTouchEventUtils::press(node, world);
    }
    dropCopy(nodes);
    QVUIFacade::setTouchTime();
    return claimed;
}

void IQVTouchElement::doCCTouchMoved(platform::Touch* touch, platform::EventTouch* event) {
    onTouchMove(touch, event);
}

void IQVTouchElement::doCCTouchEnded(platform::Touch* touch, platform::EventTouch*) {
    if (!nodes_ || nodes_->empty() || !touch) return;
    // The verdict is needed before the walk: without a click each node hit gets only
    // onTouchRelease(), with one the walk stops after the first.
    const bool isClick = QVTouchEventUtils::release(touch->getLocation());
    const bool worldLive = worldNodesLive();
    std::vector<platform::Node*> nodes = heldCopy(nodes_);
    for (platform::Node* node : nodes) {
        if (!hits(node, touch, worldLive)) continue;
        onTouchRelease(node, touch);
        if (!isClick) continue;
        auto* effect = dynamic_cast<IQVButtonAutoEffect*>(node);
        if (effect && !effect->autoEffectEnabled()) {
            effect->notifyTouchRelease(touch);
        } else {
            if (node->isRunning() && node->getUserData() != -1) QVTouchEventUtils::scaleTo(node, 1.0f);
            if (effect) effect->notifyTouchRelease(touch);
        }
        onTouchClick(node, touch);
        break;   // one click per touch: the first node in list order
    }
    dropCopy(nodes);
    QVTouchEventUtils::clean();
}

void IQVTouchElement::doCCTouchCancelled(platform::Touch* touch, platform::EventTouch*) {
    if (!touch) return;
    std::vector<platform::Node*> nodes = heldCopy(nodes_);
    // No hit test here: each listed node is told of the release, wherever the touch was, and no
    // click follows.
    for (platform::Node* node : nodes) onTouchRelease(node, touch);
    dropCopy(nodes);
    QVTouchEventUtils::release(touch->getLocation());
    QVTouchEventUtils::clean();
}

} // namespace Quarvel
