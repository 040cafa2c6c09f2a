#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/ActionInterval.h"

namespace Quarvel {

// Zooms a ground layer to a scale while keeping a chosen ground point under a screen
// point (origin top left): after each change of scale the layer is moved by how far the
// point under the screen point has drifted.
class QVActionZoomEffect : public platform::ActionInterval {
public:
    static QVActionZoomEffect* create(float duration, float targetScale, const platform::Vec2& screenPoint,
                                      const platform::Vec2& groundPoint);
    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    ActionInterval* clone() const override;

    float getTargetScale() const { return targetScale_; }
    const platform::Vec2& getScreenPoint() const { return screenPoint_; }
    const platform::Vec2& getGroundPoint() const { return groundPoint_; }

private:
    QVActionZoomEffect(float duration, float targetScale, const platform::Vec2& screenPoint,
                       const platform::Vec2& groundPoint)
        : ActionInterval(duration), targetScale_(targetScale), screenPoint_(screenPoint), groundPoint_(groundPoint) {}

    float targetScale_;
    float startScale_ = 1;
    float scaleChange_ = 0;
    platform::Vec2 screenPoint_;
    platform::Vec2 groundPoint_;
};

} // namespace Quarvel
