#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {
class EventTouch;
class Touch;
}

namespace Quarvel {

class IQVGameLayer;

// The kinds of touch input mode.
enum INPUT_MODE_TYPE {
    INPUT_MODE_SELECT = 0,   // own base, visited base, replay
    INPUT_MODE_PLACE = 1,    // a building being placed or moved
    INPUT_MODE_ATTACK = 3,
};

// The gesture engine under every touch input mode that the input manager stacks: it
// turns the touches on the ground map into taps, double taps, pans with a fling, pinch
// zooms and two-finger taps, and hands them to the mode's hooks. The base hooks pan and
// zoom the game layer; a zoom beyond 0.7..4 eases back when the fingers lift.
class QVAbstractMode : public platform::Ref {
public:
    using Touches = std::vector<platform::Touch*>;

    // The thresholds of the gestures, in milliseconds and design points.
    static constexpr int64_t GESTURE_MS = 500;        // a tap, a drag or a pinch starts within it
    static constexpr int64_t DOUBLE_TAP_MS = 500;     // a second tap within it is a double tap
    static constexpr int64_t MULTI_TAP_QUIET_MS = 200;
    static constexpr int64_t PINCH_QUIET_MS = 200;    // no pan this soon after a pinch step
    static constexpr int64_t SAMPLE_MS = 10;          // pan samples at most this often
    static constexpr int64_t FLING_SAMPLE_MS = 300;   // the last sample is at most this old
    static constexpr float DRAG_POINTS = 15;
    static constexpr float MULTI_TAP_POINTS = 20;
    static constexpr float ZOOM_MAX = 4;
    static constexpr float ZOOM_MIN = 0.7f;
    // The actions on the game layer: the fling and the zoom back.
    static constexpr int FLING_TAG = 1;
    static constexpr int ZOOM_BACK_TAG = 2;
    // Pending scale corrections.
    enum { SCALE_NONE = 0, SCALE_BACK_TO_MAX = 1, SCALE_BACK_TO_MIN = 2 };

    explicit QVAbstractMode(INPUT_MODE_TYPE type) : type_(type) {}
    ~QVAbstractMode() override = default;

    // The engine's single-touch callbacks: nothing here.
    virtual bool ccTouchBegan(platform::Touch* touch, platform::EventTouch* event);
    virtual void ccTouchEnded(platform::Touch* touch, platform::EventTouch* event);
    virtual void ccTouchMoved(platform::Touch* touch, platform::EventTouch* event);
    virtual void ccTouchCancelled(platform::Touch* touch, platform::EventTouch* event);
    // The multi-touch callbacks: the gesture engine.
    virtual void ccTouchesBegan(const Touches& touches, platform::EventTouch* event);
    virtual void ccTouchesMoved(const Touches& touches, platform::EventTouch* event);
    virtual void ccTouchesEnded(const Touches& touches, platform::EventTouch* event);
    virtual void ccTouchesCancelled(const Touches& touches, platform::EventTouch* event);
    // The mode leaves the stack.
    virtual void onExit();
    virtual INPUT_MODE_TYPE getType() const { return type_; }
    // A view point (origin top left) in world coordinates (origin bottom left).
    virtual platform::Vec2 getPoint(float x, float y);
    virtual platform::Vec2 getPoint(platform::Touch* touch);

    // The gesture hooks; points are view points.
    virtual void onTouchBegin(float x, float y);
    virtual void onTouchEnd(float x, float y, bool cancelled);
    virtual void onTouchClick(float x, float y);
    virtual void onTouchDoubleClick(float x, float y);
    virtual void onTouchDragging(float dx, float dy);
    virtual void onTouchSingleTick();
    virtual void onTouchMultiTick();
    virtual void onTouchZoom(float ratio, const platform::Vec2& p1, const platform::Vec2& p2);
    virtual void onTouchMultiClick();

    bool isTouching() const { return touching_; }
    bool isDragging() const { return dragging_; }
    bool isPinching() const { return pinching_; }
    bool isZoomed() const { return zoomed_; }
    bool isExited() const { return exited_; }
    int getPendingScale() const { return pendingScale_; }
    const platform::Vec2& getPressPoint() const { return pressPoint_; }

protected:
    // Back to no gesture: flags down, the gesture's times unset. The times of the last
    // tap and two-finger tap stay, as the next gesture measures from them.
    void resetGesture();
    // The game layer, or null while the UI has installed none.
    static IQVGameLayer* gameLayer();
    // The ground point under a view point, in the game layer's space.
    static platform::Vec2 groundOf(const platform::Vec2& view);
    // The game clock of the gestures, in milliseconds.
    static int64_t now();
    static bool inTutorial();
    // Shifts the layer so that the pinch centre shows the ground it showed at touch-down.
    void keepPinchCentre();

    const std::vector<platform::Vec2>& getPoints() const { return points_; }
    const std::vector<platform::Vec2>& getDownPoints() const { return downPoints_; }
    int64_t getPressTime() const { return pressTime_; }
    const platform::Vec2& getCurrentWorldPoint() const { return currentWorld_; }
    const platform::Vec2& getPressWorldPoint() const { return pressWorld_; }
    const platform::Vec2& getLayerPositionAtDown() const { return layerPositionAtDown_; }

private:
    struct PanSample {
        platform::Vec2 point;   // view
        int64_t time = -1;
    };

    static std::vector<platform::Vec2> viewPoints(const Touches& touches);
    void fling(const platform::Vec2& end);
    void zoomBack();

    INPUT_MODE_TYPE type_;
    std::vector<platform::Vec2> points_;       // of the current event, view
    std::vector<platform::Vec2> downPoints_;   // at touch-down, view
    platform::Vec2 pressPoint_;                // view
    int firstTouchId_ = -1;
    bool touching_ = false;
    bool dragging_ = false;
    bool pinching_ = false;
    bool gestureActive_ = false;
    bool clickedOnce_ = false;
    bool zoomed_ = false;
    bool exited_ = false;
    int64_t pressTime_ = -1;
    int64_t lastTapTime_ = -1;
    int64_t lastPinchTime_ = -1;
    int64_t lastMultiTapTime_ = -1;
    platform::Vec2 layerPositionAtDown_;
    float layerScaleAtDown_ = 1;
    platform::Vec2 pinchCentreView_;
    platform::Vec2 pinchCentreGround_;
    float pinchStartDistance_ = 0;
    platform::Vec2 currentWorld_;
    platform::Vec2 pressWorld_;
    PanSample lastSample_;
    PanSample previousSample_;
    int pendingScale_ = SCALE_NONE;
};

} // namespace Quarvel
