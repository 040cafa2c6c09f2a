/*
 * Moves a radius and two angles linearly from their start values by their deltas, as the action's
 * progress t goes from 0 to 1.
 */
#include "Platform/Scene/OrbitCamera.h"

namespace platform {

OrbitCamera::OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                         float angleX, float deltaAngleX)
    : ActionInterval(duration),
      startRadius_(radius),
      deltaRadius_(deltaRadius),
      startZ_(angleZ),
      deltaZ_(deltaAngleZ),
      startX_(angleX),
      deltaX_(deltaAngleX),
      radius_(radius),
      angleZ_(angleZ),
      angleX_(angleX) {}

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    return autoreleased(new OrbitCamera(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

void OrbitCamera::update(float t) {
    // Computed from the start and not from the last value, so rounding does not build up: start
    // 90, delta -60, t 0.5 gives 60.
    radius_ = startRadius_ + deltaRadius_ * t;
    angleZ_ = startZ_ + deltaZ_ * t;
    angleX_ = startX_ + deltaX_ * t;
}

ActionInterval* OrbitCamera::clone() const {
    // Copies the start values, not the ones reached, so a clone begins afresh.
    return create(duration_, startRadius_, deltaRadius_, startZ_, deltaZ_, startX_, deltaX_);
}

} // namespace platform
