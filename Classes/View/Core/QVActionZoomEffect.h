#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// Zooms its target linearly to a scale while a ground point stays under a screen point:
// the map zooms towards what the player is looking at. On the game layer the ground
// under the screen point is worked out again at every step; on any other node only the
// scale changes.
class QVActionZoomEffect : public platform::ActionInterval {
public:
    // The screen point has its origin at the top left, the ground point is (x, z).
    static QVActionZoomEffect* create(float duration, float targetScale, const platform::Vec2& screenPoint,
                                      const platform::Vec2& groundPoint);
    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    platform::ActionInterval* clone() const override;

private:
    QVActionZoomEffect(float duration, float targetScale, const platform::Vec2& screenPoint,
                       const platform::Vec2& groundPoint)
        : ActionInterval(duration), targetScale_(targetScale), screenPoint_(screenPoint), groundPoint_(groundPoint) {}

    float targetScale_;
    float startScale_ = 1;
    platform::Vec2 screenPoint_;
    platform::Vec2 groundPoint_;
};

} // namespace Quarvel
