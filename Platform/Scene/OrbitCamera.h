#pragma once

#include "Platform/Scene/ActionInterval.h"

namespace platform {

// Turns the view of a node around it: the camera's radius and its angles around the
// vertical (z) and the horizontal (x) axis go from their start by their deltas over the
// length. Nothing is drawn here; the angles reached are kept (tests and the game read
// them), and the action takes its time like any other.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    void update(float t) override;
    ActionInterval* clone() const override;

    float getRadius() const { return radius_; }
    float getAngleZ() const { return angleZ_; }
    float getAngleX() const { return angleX_; }
    float getStartAngleZ() const { return startZ_; }
    float getDeltaAngleZ() const { return deltaZ_; }

private:
    OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                float deltaAngleX);

    float startRadius_, deltaRadius_, startZ_, deltaZ_, startX_, deltaX_;
    float radius_, angleZ_, angleX_;
};

} // namespace platform
