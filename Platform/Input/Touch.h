#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {

// One finger on the screen, identified by its id while it is down. Locations are kept in
// view coordinates (origin top-left, y downwards) and answered in GL coordinates as well
// (origin bottom-left), flipped by the director's window height.
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return id_; }

    // The first call gives the id and the start location; later calls move the finger,
    // the location before the move becoming the previous one.
    void setTouchInfo(int id, float x, float y);

    Vec2 getLocationInView() const { return location_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }

    Vec2 getLocation() const { return toGL(location_); }
    Vec2 getPreviousLocation() const { return toGL(previous_); }
    Vec2 getStartLocation() const { return toGL(start_); }
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

private:
    static Vec2 toGL(const Vec2& view);

    int id_ = 0;
    bool started_ = false;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace platform
