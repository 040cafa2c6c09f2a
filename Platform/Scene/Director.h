#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/ActionManager.h"
#include "Platform/Scene/Scheduler.h"

namespace platform {

class GLView;
class Scene;

// The engine's director: the window, the stack of scenes, the scheduler, the action
// manager and the main-thread queue, all driven by one mainLoop(dt) call per frame.
//
// A frame: the virtual clock moves by dt; a pending scene switch takes effect (the old
// scene exits, and is cleaned up unless it stays on the stack, then the new one enters);
// then, in order, the main-thread queue, the scheduler, the action manager and the
// autorelease pool. While the animation is stopped, or after end(), frames do nothing
// but move the clock.
class Director {
public:
    static Director& shared();

    // --- window ---
    const Size& getWinSize() const { return winSize_; }
    void setWinSize(const Size& size);        // also the visible size, at origin (0, 0)
    const Size& getVisibleSize() const { return visibleSize_; }
    const Vec2& getVisibleOrigin() const { return visibleOrigin_; }
    void setVisibleRect(const Vec2& origin, const Size& size);

    // --- view ---
    // The view is retained; the window size follows its design resolution.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    void applyDesignResolution();            // called by the view when its design changes
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // --- aerial-view camera of the battle ---
    // What the battle's coordinate conversions see the ground through: a projection from
    // world space to clip space (the view included), the eye point in world space and the
    // tilt in degrees by which upright sprites are stood up. Until the game sets a
    // projection or an eye, the camera follows the window size and looks straight down
    // on the ground of a 3D layer placed at the window centre (its plane y = 0, the world
    // plane y = h / 2): a 60-degree perspective from h / 2 / tan 30 degrees above the
    // window centre, so that at scale 1 the layer's ground point (x, z) shows at the
    // screen point (w / 2 + x, h / 2 + z), screen y growing downwards. The angle is 90
    // until set: sprites stood up by it lie flat and face that camera.
    static constexpr int kDefaultAerialViewAngle = 90;
    void setAerialViewProjection(const Mat4& projection);
    const Mat4& getAerialViewProjection() const { return aerialViewProjection_; }
    void setCameraEye(const Vec3& eye);
    const Vec3& getCameraEye() const { return cameraEye_; }
    void setAerialViewAngle(int degrees) { aerialViewAngle_ = degrees; }
    int getAerialViewAngle() const { return aerialViewAngle_; }

    // --- scenes ---
    void runWithScene(Scene* scene);          // the first scene; also starts the animation
    void replaceScene(Scene* scene);          // replaces the top of the stack
    void pushScene(Scene* scene);             // the current scene stays on the stack
    void popScene();                          // back to the scene below; ends with none left
    Scene* getRunningScene() const { return runningScene_; }
    size_t getSceneCount() const { return scenes_.size(); }

    // --- frames ---
    void mainLoop(float dt);
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { endRequested_ = true; }      // the scenes go at the next frame
    bool isEnded() const { return ended_; }
    unsigned long getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }

    // Runs the function on the main thread at the start of the next frame's queue step.
    // Safe to call from any thread.
    void performInMainThread(std::function<void()> function);
    size_t getQueuedCount();   // functions waiting for the next frame's queue step

    // Drops every scene (with exit hooks), schedule, action and queued function, and
    // puts the window and frame settings back to their start values.
    void reset();

private:
    Director();
    void applyDefaultCamera();   // the straight-down view on the ground, unless the game set its camera
    void switchScene();
    void purgeScenes();
    void drainQueue();

    GLView* view_ = nullptr;
    bool displayStats_ = false;
    Size winSize_{1024, 768};
    Size visibleSize_{1024, 768};
    Vec2 visibleOrigin_;

    Mat4 aerialViewProjection_;
    Vec3 cameraEye_;
    int aerialViewAngle_ = kDefaultAerialViewAngle;
    bool cameraSet_ = false;   // the game's camera replaces the default one for good

    std::vector<Scene*> scenes_;       // retained
    Scene* runningScene_ = nullptr;    // retained
    Scene* nextScene_ = nullptr;       // not retained: it is on the stack
    bool cleanupRunningScene_ = false;

    Scheduler scheduler_;
    ActionManager actionManager_;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;

    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    unsigned long totalFrames_ = 0;
    float deltaTime_ = 0;
};

} // namespace platform
