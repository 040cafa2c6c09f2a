#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// Zooms a ground view linearly to a scale while the ground point stays under the screen
// point (origin top left).
class QVActionZoomEffect : public platform::ActionInterval {
public:
    static QVActionZoomEffect* create(float duration, float targetScale, const platform::Vec2& screenPoint,
                                      const platform::Vec2& groundPoint);
    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    ActionInterval* clone() const override { return create(duration_, targetScale_, screenPoint_, groundPoint_); }

    float getTargetScale() const { return targetScale_; }

private:
    QVActionZoomEffect(float duration, float targetScale, const platform::Vec2& screenPoint,
                       const platform::Vec2& groundPoint)
        : ActionInterval(duration), targetScale_(targetScale), screenPoint_(screenPoint), groundPoint_(groundPoint) {}
    float targetScale_;
    float startScale_ = 0;
    float scaleChange_ = 0;
    platform::Vec2 screenPoint_;
    platform::Vec2 groundPoint_;
};

} // namespace Quarvel
