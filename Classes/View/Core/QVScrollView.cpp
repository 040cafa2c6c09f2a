/*
 * Builds a scrollable viewport around a content layer and notes where presses land on it.
 * bindScrollViewAndContent() creates the scroll view, has the content lay itself out, and uses the
 * returned size for the first offset before the scroll view joins the element. The control's own
 * listener lives from onEnter() to onExit(); onPress() leaves its answer in lastPressInside_ for
 * later queries.
 */
#include "View/Core/QVScrollView.h"

#include "Platform/Draw/LayerColor.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/Touch.h"
#include "Platform/Input/TouchDispatcher.h"

namespace Quarvel {

namespace {
constexpr int kScrollTouchPriority = -600;
}

QVScrollViewControl* QVScrollViewControl::create(const platform::Size& viewSize) {
    QVScrollViewControl* control = new QVScrollViewControl();
    if (control->platform::ScrollView::init(viewSize, nullptr)) {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

QVScrollViewControl::~QVScrollViewControl() {
    // The listener's callback captures this as a raw pointer, so it must leave the dispatcher
    // before the control is gone.
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        platform::releaseAndNull(listener_);
    }
}

void QVScrollViewControl::onEnter() {
    platform::ScrollView::onEnter();
    // Entering again without an exit in between would otherwise leave the earlier listener
    // registered beside the new one.
    if (listener_) platform::TouchDispatcher::shared().removeEventListener(listener_);
    platform::assignRetained(listener_, platform::EventListenerTouchOneByOne::create());
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](platform::Touch* touch, platform::EventTouch*) { return onPress(touch); };
    listener_->onTouchMoved = [](platform::Touch*, platform::EventTouch*) {};
    listener_->onTouchEnded = [](platform::Touch*, platform::EventTouch*) {};
    listener_->onTouchCancelled = [](platform::Touch*, platform::EventTouch*) {};
    platform::TouchDispatcher::shared().addEventListenerWithFixedPriority(listener_, kScrollTouchPriority);
}

void QVScrollViewControl::onExit() {
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        platform::releaseAndNull(listener_);
    }
    platform::ScrollView::onExit();
}

bool QVScrollViewControl::onPress(platform::Touch* touch) {
    // The origin is overwritten on each press, so only the size given to setHitRect() counts and
    // the rectangle follows the control when it moves. With the control at (50, 20) and a size of
    // 100 x 40, a press at (120, 45) in the parent's space is inside.
    hitRect_.origin = getBoundingBox().origin;
    // Cleared first, so a press without a set rectangle does not keep the previous answer.
    lastPressInside_ = false;
    if (touch && hitRect_.size.width >= 0 && hitRect_.size.height >= 0) {
        // The bounding box is in the parent's space, so the touch is converted to that space too.
        const platform::Vec2 point = getParent() ? getParent()->convertToNodeSpace(touch->getLocation())
                                                 : touch->getLocation();
        lastPressInside_ = hitRect_.containsPoint(point);
    }
    return false;   // never claimed: the press is the scroll view's to scroll with
}

bool QVScrollView::init() {
    if (!QVUIElement::init()) return false;
    setElementTouchPriority(kScrollTouchPriority);
    setElementTouchBlock(false);
    return true;
}

platform::ScrollView* QVScrollView::createScrollView(float width, float height) {
    return QVScrollViewControl::create(platform::Size(width, height));
}

void QVScrollView::bindScrollViewAndContent(QVScrollViewContent* content, float width, float height,
                                            int direction) {
    addChild(platform::LayerColor::create(platform::Color4B(0, 0, 0, 0), width, height));
    scrollView_ = createScrollView(width, height);
    content_ = content;
    if (!scrollView_ || !content_) return;
    content_->setAnchorPoint(platform::Vec2::ZERO);
    // The height decides the first offset below: content 500 high in a viewport of 300 starts at y
    // = -200, content 200 high at y = 100.
    const platform::Size size = content_->createContent();
    content_->setContentSize(size);
    scrollView_->setContentSize(platform::Size(width, height));
    // Subclasses are called here with the content laid out and sized, but not yet the scroll
    // view's container.
    onContentCreated();
    scrollView_->setContainer(content_);
    scrollView_->setDelegate(content_);
    scrollView_->setDirection(direction == 0   ? platform::ScrollView::Direction::HORIZONTAL
                              : direction == 1 ? platform::ScrollView::Direction::VERTICAL
                                               : platform::ScrollView::Direction::BOTH);
    // Show the top edge of the content, also when it is lower than the viewport.
    scrollView_->setContentOffset(platform::Vec2(0, -(size.height - height)), false);
    addChild(scrollView_);
}

} // namespace Quarvel
