#include "Platform/Draw/ScrollView.h"

namespace platform {

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

ScrollView::~ScrollView() {
    releaseAndNull(container_);
}

bool ScrollView::init() {
    return init(Size::ZERO, nullptr);
}

bool ScrollView::init(const Size& viewSize, Node* container) {
    Layer::init();
    setContainer(container);
    setViewSize(viewSize);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container) container = Node::create();
    if (container == container_) return;
    if (container_) {
        container_->removeFromParent();
        releaseAndNull(container_);
    }
    assignRetained(container_, container);
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2::ZERO);
    addChild(container_);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Node::getContentSize();
}

void ScrollView::setContentOffset(const Vec2& offset, bool) {
    if (container_) container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2::ZERO;
}

} // namespace platform
