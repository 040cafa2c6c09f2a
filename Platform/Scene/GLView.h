#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {

enum class ResolutionPolicy {
    EXACT_FIT,   // stretched to fill the frame
    NO_BORDER,   // fills the frame, cropping the design
    SHOW_ALL,    // the whole design is shown, letterboxed
};

// The view the director draws into. Headless it is only its geometry: a frame (the
// window, in pixels), a frame zoom, and the design resolution that game coordinates use
// with the policy that maps it onto the frame.
class GLView : public Ref {
public:
    static GLView* createWithRect(const std::string& name, const Rect& rect, float frameZoom = 1.0f);
    bool init(const std::string& name, const Rect& rect, float frameZoom);

    const std::string& getViewName() const { return name_; }
    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& size);
    float getFrameZoomFactor() const { return frameZoom_; }
    void setFrameZoomFactor(float zoom) { frameZoom_ = zoom; }

    // Sets the design size and tells the director, whose window size becomes the design
    // size and whose visible rectangle becomes the part of the design that shows.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    const Rect& getViewPortRect() const { return viewPort_; }   // in frame pixels
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

private:
    void apply();

    std::string name_;
    Size frameSize_;
    float frameZoom_ = 1.0f;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    Rect viewPort_;
};

} // namespace platform
