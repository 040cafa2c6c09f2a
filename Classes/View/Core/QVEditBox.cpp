/*
 * Swaps a placeholder node for a text field: arrangeToNode() measures the node, creates the field
 * from its bounds, then removes the node and adds this layer to the same parent at the same
 * z-order. The placeholder's bounds are in its parent's coordinates, so they fit the field only
 * while this layer sits at the parent's origin.
 */
#include "View/Core/QVEditBox.h"

#include "Platform/Draw/Scale9Sprite.h"

namespace Quarvel {

namespace {
const char kBackground[] = "images/transparent.png";
}

QVEditBox* QVEditBox::create() {
    return platform::createAutoreleased<QVEditBox>();
}

QVEditBox::~QVEditBox() {
    platform::releaseAndNull(editField);
}

platform::Scale9Sprite* QVEditBox::getBackground() {
    return platform::Scale9Sprite::create(kBackground, platform::Rect(0, 0, 0, 0));
}

void QVEditBox::arrangeToNode(platform::Node* node, float left, float right, float top, float bottom) {
    if (editField || !node) return;
    const platform::Rect box = node->getBoundingBox();
    const platform::Vec2 origin(box.origin.x + left, box.origin.y + bottom);
    // A 200 x 40 node with margins of 5 left and right and 4 top and bottom gives a 190 x 32
    // field.
    const platform::Size size(box.size.width - left - right, box.size.height - top - bottom);
    platform::EditBox* field = platform::EditBox::create(size, getBackground());
    if (!field) return;
    // This reference is apart from the one the layer takes in addChild, and the destructor gives
    // it back.
    platform::assignRetained(editField, field);
    editField->setAnchorPoint(platform::Vec2::ZERO);
    editField->setPosition(origin);
    editField->setFontColor(platform::Color3B::WHITE);
    editField->setPlaceHolder("");
    editField->setReturnType(platform::EditBox::DONE);
    editField->setInputMode(platform::EditBox::SINGLE_LINE);
    editField->setMaxLength(100);
    editField->setFontName("Helvetica-Bold");
    editField->setFontSize(16);
    platform::Node* parent = node->getParent();
    if (!parent) return;   // made, but not shown
    editField->setDelegate(this);
    addChild(editField);
    // Read, like the parent above, before the node is detached.
    const int zOrder = node->getLocalZOrder();
    node->retain();   // the parent may hold the last reference
    node->removeFromParentAndCleanup(true);
    node->release();
    parent->addChild(this, zOrder);
}

void QVEditBox::reSetEditorPosition(platform::Node* node, float left, float) {
    if (!editField || !node) return;
    const platform::Rect box = node->getBoundingBox();
    // Only the left margin is applied here; the y is the node's own, without the bottom margin
    // used when arranging.
    editField->setPosition(platform::Vec2(box.origin.x + left, box.origin.y));
}

} // namespace Quarvel
