#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Draw/Layer.h"

namespace platform {

class ScrollView;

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
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }   // not owned
    ScrollViewDelegate* getDelegate() const { return delegate_; }

private:
    Node* container_ = nullptr;   // retained, and a child
    Size viewSize_;
    Direction direction_ = Direction::BOTH;
    ScrollViewDelegate* delegate_ = nullptr;
};

} // namespace platform
