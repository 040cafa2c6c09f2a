/*
 * Scrolls a container node behind a fixed view by changing the container's position. A press
 * claims the view for one touch, moves add that touch's delta to the offset, and the release frees
 * the view and pulls the content back within its limits. Drags and the pull back both go through
 * setContentOffset, so the delegate hears of each. Content size calls are passed on to the
 * container, while the view keeps its own size apart.
 */
#include "Platform/Draw/ScrollView.h"

#include <algorithm>

#include "Platform/Input/Touch.h"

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
    // The override in this class would resize the container instead of the view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container) container = Node::create();
    // Setting the same container again must stop here, since the steps below would remove and
    // release the very node about to be added.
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

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2::ZERO;
    const Size& content = container_->getContentSize();
    // The scaled content size counts: a view 100 wide over content 300 wide at scale 1 gives -200,
    // and content 60 wide gives 40.
    return Vec2(viewSize_.width - content.width * container_->getScaleX(),
                viewSize_.height - content.height * container_->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2::ZERO;
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    // The inner min keeps the lower limit from passing the upper one. With limits -200 and 0, an
    // offset of -250 becomes -200; content shorter than the view has a low of 40, which is cut to
    // 0, so its offset can only be 0.
    return Vec2(std::max(std::min(offset.x, high.x), std::min(low.x, high.x)),
                std::max(std::min(offset.y, high.y), std::min(low.y, high.y)));
}

bool ScrollView::isPointInView(const Vec2& glPoint) const {
    const Vec2 local = convertToNodeSpace(glPoint);
    return Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local);
}

bool ScrollView::onTouchBegan(Touch* touch, EventTouch*) {
    // An id of 0 or more means a touch already holds the view, so a second finger is refused until
    // the first is released.
    if (!touch || !isVisible() || !touchEnabled_ || touchId_ >= 0) return false;
    if (!isPointInView(touch->getLocation())) return false;
    touchId_ = touch->getID();
    dragging_ = true;
    touchMoved_ = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, EventTouch*) {
    if (!touch || touch->getID() != touchId_ || !touchEnabled_) return;
    Vec2 delta = touch->getDelta();
    if (direction_ == Direction::HORIZONTAL) delta.y = 0;
    if (direction_ == Direction::VERTICAL) delta.x = 0;
    // Movement across the scroll direction has been zeroed by now, so a purely vertical drag on a
    // horizontal view still counts as a tap.
    if (delta.x == 0 && delta.y == 0) return;
    touchMoved_ = true;
    Vec2 offset = getContentOffset() + delta;
    if (!bounceable_) offset = clampOffset(offset);
    setContentOffset(offset);
}

void ScrollView::onTouchEnded(Touch* touch, EventTouch*) {
    // Unlike a move, the release is handled even when touch was disabled during the drag;
    // otherwise touchId_ would stay taken and later presses would be refused.
    if (!touch || touch->getID() != touchId_) return;
    touchId_ = -1;
    dragging_ = false;
    // A tap moves nothing: a list shorter than its view keeps the place its table gave it.
    if (!touchMoved_) return;
    const Vec2 offset = getContentOffset();
    const Vec2 inside = clampOffset(offset);
    if (inside.x != offset.x || inside.y != offset.y) setContentOffset(inside, true);
}

void ScrollView::onTouchCancelled(Touch* touch, EventTouch* event) {
    onTouchEnded(touch, event);
}

} // namespace platform
