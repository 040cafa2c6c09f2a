#pragma once

#include <vector>

#include "Engine/RTSMultiTouchEvents.h"
#include "Platform/Draw/Layer.h"

namespace platform {
class EventListenerTouchAllAtOnce;
class Touch;
}

namespace Quarvel {

// A pannable, zoomable ground view: one finger drags the content so that the grabbed
// ground point stays under it and flings it on when lifted quickly; two fingers zoom about
// their midpoint; a zoom past the upper limit eases back when the fingers lift.
//
// The viewer's 3D position and transform are its container's, so that ground points
// converted through the viewer are points of the content.
class AbstractMultiTouchViewer : public platform::Layer, public RTSMultiTouchEvents {
public:
    ~AbstractMultiTouchViewer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onTouchScaleBegin(float distance, float x, float y) override;
    void onTouchScale(float distance, float x, float y) override;
    void onTouchScaleEnd() override;
    void onTouchDragBegin(float x, float y) override;
    void onTouchDrag(float x, float y) override;
    void onTouchDragEnd() override;
    void onTouchClick(float x, float y) override;
    virtual platform::Layer* getContainer() const { return container_; }

    // The engine's multi-touch handlers, passed on to the touch manager.
    void onTouchesBegan(const std::vector<platform::Touch*>& touches);
    void onTouchesMoved(const std::vector<platform::Touch*>& touches);
    void onTouchesEnded(const std::vector<platform::Touch*>& touches);
    void onTouchesCancelled(const std::vector<platform::Touch*>& touches);
    // Whether the viewer hears the screen's fingers.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return listener_ != nullptr; }

    // The scale clamped to the limits.
    void setScale(float scale) override;
    // The pan clamp: the container goes to the ground point, moved so that the window's
    // corners stay within half the content size.
    using platform::Layer::setPosition;
    void setPosition(const platform::Vec2& position) override;
    platform::Vec3 getPosition3D() const override;
    platform::Mat4 getNodeToWorldTransform() const override;

    void setViewSize(float width, float height) { viewWidth_ = width, viewHeight_ = height; }
    float getViewWidth() const { return viewWidth_; }
    float getViewHeight() const { return viewHeight_; }
    void setMinScale(float scale) { minScale_ = scale; }
    void setMaxScale(float scale) { maxScale_ = scale; }
    float getMinScale() const { return minScale_; }
    float getMaxScale() const { return maxScale_; }
    void setBounceMargin(float margin) { bounceMargin_ = margin; }
    float getBounceMargin() const { return bounceMargin_; }
    bool isAutoScaling() const { return autoScaling_; }
    platform::Layer* getProbe() const { return probe_; }

protected:
    AbstractMultiTouchViewer() = default;

private:
    // Moves the container so that the pinch's start ground point is under its midpoint again.
    void keepPinchPoint();

    float viewWidth_ = 0;
    float viewHeight_ = 0;
    float minScale_ = 1;
    float maxScale_ = 1;
    float bounceMargin_ = 0.2f;
    platform::Layer* container_ = nullptr;   // a child, also retained
    platform::Layer* probe_ = nullptr;       // a child, also retained
    float pinchStartDistance_ = 0;
    float pinchStartScale_ = 1;
    platform::Vec2 pinchMidpoint_;
    platform::Vec2 pinchGroundPoint_;
    platform::Vec2 dragStart_;
    bool autoScaling_ = false;
    platform::EventListenerTouchAllAtOnce* listener_ = nullptr;   // retained while registered
};

} // namespace Quarvel
