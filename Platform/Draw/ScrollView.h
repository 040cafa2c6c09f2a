#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Draw/Layer.h"

namespace platform {

class EventTouch;
class ScrollView;
class Touch;

// Told when the content moves or is zoomed.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

// A window onto a larger container: the view size is the visible part, the container
// holds the content and moves by the content offset (its position). Touches outside the
// view rectangle do not reach what is scrolled out of sight.
class ScrollView : public Layer {
public:
    enum class Direction { HORIZONTAL, VERTICAL, BOTH };

    static ScrollView* create();   // a zero view with an empty container
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    ~ScrollView() override;
    bool init() override;
    bool init(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    void setContainer(Node* container);   // null gives an empty one
    Node* getContainer() const { return container_; }
    // The container's size; the view's content size stays the view size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    // Moves the container; the animated form lands at once here (nothing waits on its
    // timing) and the delegate hears of the move either way.
    virtual void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }   // not owned
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // The offsets that keep the content filling the view: the content's far corner at the
    // view's far corner (minimum) and its origin at the view's origin (maximum).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Whether a drag may carry the content past its edges while the finger is down.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    // Whether drags scroll the content at all.
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isDragging() const { return dragging_; }

    // Drag scrolling, for the owner's touch listener: a press inside the visible view is
    // taken, a move carries the content along the scroll direction (clamped to the edges
    // unless bounceable), the release after a drag brings a bounced content back inside.
    virtual bool onTouchBegan(Touch* touch, EventTouch* event);
    virtual void onTouchMoved(Touch* touch, EventTouch* event);
    virtual void onTouchEnded(Touch* touch, EventTouch* event);
    virtual void onTouchCancelled(Touch* touch, EventTouch* event);

protected:
    // Whether the GL point lies in the view's rectangle on the screen.
    bool isPointInView(const Vec2& glPoint) const;
    Vec2 clampOffset(const Vec2& offset) const;

private:
    Node* container_ = nullptr;   // retained, and a child
    Size viewSize_;
    Direction direction_ = Direction::BOTH;
    ScrollViewDelegate* delegate_ = nullptr;
    bool bounceable_ = true;
    bool touchEnabled_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    int touchId_ = -1;
};

} // namespace platform
