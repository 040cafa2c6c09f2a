/*
 * Tracks a finger's start, previous and current view locations, and flips y for GL: with a window
 * height of 640, view y 100 becomes 540.
 */
#include "Platform/Input/Touch.h"

#include "Platform/Scene/Director.h"

namespace platform {

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    if (!started_) {
        started_ = true;
        start_ = Vec2(x, y);
        previous_ = start_;
    } else {
        previous_ = location_;
    }
    location_ = Vec2(x, y);
}

Vec2 Touch::toGL(const Vec2& view) {
    return Vec2(view.x, Director::shared().getWinSize().height - view.y);
}

} // namespace platform
