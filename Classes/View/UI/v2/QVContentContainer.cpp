/*
 * Holds one child, shrunk if need be, in the middle of a padded box. New content, paddings or
 * sizes each lead to layout(), which works out scale and position afresh. The child is retained
 * besides being added, so replacing it or destroying the container releases it.
 */
#include "View/UI/v2/QVContentContainer.h"

#include <algorithm>

#include "Platform/Core/Ref.h"

namespace Quarvel {

QVContentContainer* QVContentContainer::create(platform::Node* node, float width, float height) {
    auto* container = platform::autoreleased(new QVContentContainer());
    container->setAnchorPoint(platform::Vec2(0, 0));
    container->setContentSize(platform::Size(width, height));
    container->setContent(node);
    return container;
}

QVContentContainer::~QVContentContainer() {
    platform::releaseAndNull(content_);
}

void QVContentContainer::setContent(platform::Node* node) {
    // Null does not clear the box, and a node with a parent is refused, which includes the content
    // already shown here.
    if (!node || node->getParent()) return;
    if (content_) {
        content_->removeFromParent();
        content_->release();
    }
    content_ = node;
    content_->retain();
    content_->setAnchorPoint(platform::Vec2(0, 0));
    addChild(content_);
    layout();
}

void QVContentContainer::setPaddings(int left, int right, int top, int bottom) {
    left_ = left;
    right_ = right;
    top_ = top;
    bottom_ = bottom;
    layout();
}

void QVContentContainer::setContentSize(const platform::Size& size) {
    platform::Node::setContentSize(size);
    layout();
}

void QVContentContainer::layout() {
    if (!content_) return;
    const platform::Size& size = getContentSize();
    const float innerW = size.width - left_ - right_;
    const float innerH = size.height - top_ - bottom_;
    const platform::Size& own = content_->getContentSize();
    // A content without a size cannot be measured against the box: it keeps scale 1.
    float scale = 1.0f;
    // The scale starts at 1 and can only fall. With paddings of 10 in a 100 by 100 box, content of
    // 160 by 40 gets min(1, 80/160) = 0.5, measures 80 by 20 and sits at (10, 40).
    if (own.width > 0) scale = std::min(scale, innerW / own.width);
    if (own.height > 0) scale = std::min(scale, innerH / own.height);
    content_->setScale(scale);
    content_->setPosition((innerW - own.width * scale) / 2 + left_, (innerH - own.height * scale) / 2 + bottom_);
}

} // namespace Quarvel
