/*
 * Maps a design resolution onto a frame: apply() works out the scales and the viewport, and the
 * visible area is derived from them on request. When this view is the director's, a change is
 * passed on so that the window size and the default camera follow.
 */
#include "Platform/Scene/GLView.h"

#include <algorithm>

#include "Platform/Scene/Director.h"

namespace platform {

GLView* GLView::createWithRect(const std::string& name, const Rect& rect, float frameZoom) {
    return createAutoreleased<GLView>(name, rect, frameZoom);
}

bool GLView::init(const std::string& name, const Rect& rect, float frameZoom) {
    name_ = name;
    frameSize_ = rect.size;
    frameZoom_ = frameZoom;
    designSize_ = rect.size;
    viewPort_ = Rect(0, 0, rect.size.width, rect.size.height);
    return rect.size.width > 0 && rect.size.height > 0;
}

void GLView::setFrameSize(const Size& size) {
    frameSize_ = size;
    // apply() divides by the design size, so it must not be zero.
    if (designSize_.width > 0 && designSize_.height > 0) apply();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    apply();
}

// For a 1280 x 720 frame and a 1024 x 768 design the raw scales are 1.25 and 0.9375. SHOW_ALL
// takes 0.9375, giving a 960 x 720 viewport at x = 160; NO_BORDER takes 1.25, giving 1280 x 960 at
// y = -120.
void GLView::apply() {
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::SHOW_ALL) {
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    } else if (policy_ == ResolutionPolicy::NO_BORDER) {
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    }
    float w = designSize_.width * scaleX_;
    float h = designSize_.height * scaleY_;
    viewPort_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
    Director& director = Director::shared();
    if (director.getOpenGLView() == this) director.applyDesignResolution();
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

// With a 1280 x 720 frame and a 1024 x 768 design, NO_BORDER shows 1024 x 576 of the design,
// starting at (0, 96).
Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        return Vec2((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
    }
    return Vec2::ZERO;
}

} // namespace platform
