#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Director.h"

namespace testsupport {

// The director's window of that size, its camera at EYE looking straight down at AT on
// the ground plane with a 90 degree field: at a height h the window sees h either side
// vertically and h times the aspect either side horizontally.
inline void lookStraightDown(const platform::Size& window, const platform::Vec3& eye, const platform::Vec3& at) {
    platform::Director& director = platform::Director::shared();
    director.setWinSize(window);
    director.setCameraEye(eye);
    director.setAerialViewProjection(platform::Mat4::perspective(90, window.width / window.height, 10, 100000) *
                                     platform::Mat4::lookAt(eye, at, platform::Vec3(0, 0, -1)));
}

} // namespace testsupport
