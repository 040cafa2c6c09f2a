#pragma once

namespace Quarvel {

// What a pannable, zoomable view hears from the touch manager. Distances and midpoints
// are screen points (origin top left); drag and click points are in the touch node's
// ground space.
class RTSMultiTouchEvents {
public:
    virtual ~RTSMultiTouchEvents() = default;
    virtual void onTouchScaleBegin(float /*distance*/, float /*x*/, float /*y*/) {}
    virtual void onTouchScale(float /*distance*/, float /*x*/, float /*y*/) {}
    virtual void onTouchScaleEnd() {}
    virtual void onTouchDragBegin(float /*x*/, float /*y*/) {}
    virtual void onTouchDrag(float /*x*/, float /*y*/) {}
    virtual void onTouchDragEnd() {}
    virtual void onTouchClick(float /*x*/, float /*y*/) {}
    virtual void onTouchEnd() {}
};

} // namespace Quarvel
