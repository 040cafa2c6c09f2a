#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Draw/ScrollView.h"
#include "View/Core/QVBaseKVTUI.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class EventListenerTouchOneByOne;
}

namespace Quarvel {

// The content of a scroll view: a subclass reads its layout and answers how large it is.
class QVScrollViewContent : public QVBaseKVTUI, public platform::ScrollViewDelegate {
public:
    bool init() override { return platform::Layer::init(); }
    virtual platform::Size createContent() { return platform::Size(0, 0); }
    void scrollViewDidScroll(platform::ScrollView*) override {}
    void scrollViewDidZoom(platform::ScrollView*) override {}
};

// The engine scroll view with a touch listener of its own that looks at each press but
// never claims it: claiming would keep the scroll view from scrolling.
class QVScrollViewControl : public platform::ScrollView {
public:
    static QVScrollViewControl* create(const platform::Size& viewSize);
    ~QVScrollViewControl() override;

    void onEnter() override;
    void onExit() override;

    // A size of -1 means the rectangle is not set.
    const platform::Rect& getHitRect() const { return hitRect_; }
    void setHitRect(const platform::Rect& rect) { hitRect_ = rect; }
    // Whether the last press fell into a set hit rectangle.
    bool wasLastPressInside() const { return lastPressInside_; }
    platform::EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

private:
    bool onPress(platform::Touch* touch);

    platform::Rect hitRect_ = platform::Rect(0, 0, -1, -1);
    platform::EventListenerTouchOneByOne* listener_ = nullptr;   // retained while on screen
    bool lastPressInside_ = false;
};

// A screen element showing a layout content inside a scroll view of a fixed viewport.
class QVScrollView : public QVUIElement {
public:
    bool init() override;

    // Direction: 0 horizontal, 1 vertical, 2 both; without one the view scrolls vertically.
    void bindScrollViewAndContent(QVScrollViewContent* content, float width, float height, int direction);
    void bindScrollViewAndContent(QVScrollViewContent* content, float width, float height) {
        bindScrollViewAndContent(content, width, height, 1);
    }
    virtual platform::ScrollView* createScrollView(float width, float height);
    virtual void onContentCreated() {}

    QVScrollViewContent* getContent() const { return content_; }
    platform::ScrollView* getScrollView() const { return scrollView_; }

private:
    QVScrollViewContent* content_ = nullptr;       // a child of the scroll view
    platform::ScrollView* scrollView_ = nullptr;   // a child of this element
};

} // namespace Quarvel
