/*
 * Runs the frame and owns what it drives. Scene calls change the stack at once but only note the
 * next scene; mainLoop() makes the switch early in a later frame step, so a scene can replace
 * itself from its own callback. The stack and runningScene_ hold separate references, which keeps
 * a popped or replaced scene alive until it has exited. Changes of the window size end in
 * applyDefaultCamera(), which does nothing once the game has set its own camera. The function
 * queue is the one part guarded by a mutex.
 */
#include "Platform/Scene/Director.h"

#include <cmath>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Scene/GLView.h"
#include "Platform/Scene/Scene.h"

namespace platform {

Director& Director::shared() {
    // Never destroyed, so nodes released during process exit still find it.
    static Director* director = new Director();
    return *director;
}

// winSize_ already has its 1024 x 768 start value here, so the camera can be worked out.
Director::Director() {
    applyDefaultCamera();
}

void Director::setWinSize(const Size& size) {
    winSize_ = size;
    visibleSize_ = size;
    visibleOrigin_ = Vec2::ZERO;
    applyDefaultCamera();
}

void Director::setAerialViewProjection(const Mat4& projection) {
    aerialViewProjection_ = projection;
    cameraSet_ = true;
}

// Setting only one of eye and projection still turns the default camera off for both; the other
// keeps its last value.
void Director::setCameraEye(const Vec3& eye) {
    cameraEye_ = eye;
    cameraSet_ = true;
}

void Director::applyDefaultCamera() {
    if (cameraSet_) return;
    const float w = winSize_.width, h = winSize_.height;
    if (w <= 0 || h <= 0) return;
    // The ground of a 3D layer placed at the window centre is the plane y = h / 2 of the
    // world. From this height a 60-degree view spans exactly the window's height there.
    const float above = h * 0.5f / std::tan(degreesToRadians(30));
    const Vec3 centre(w * 0.5f, h * 0.5f, 0);
    // At 1024 x 768 the height above the ground is 384 / tan 30, about 665, so the eye sits at
    // (512, 1049, 0).
    cameraEye_ = Vec3(centre.x, centre.y + above, 0);
    // Looking straight down, the far side of the ground (-z) is the top of the screen.
    aerialViewProjection_ = Mat4::perspective(60, w / h, 10, above + h) *
                            Mat4::lookAt(cameraEye_, centre, Vec3(0, 0, -1));
}

void Director::setVisibleRect(const Vec2& origin, const Size& size) {
    visibleOrigin_ = origin;
    visibleSize_ = size;
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    assignRetained(view_, view);
    if (view_) applyDesignResolution();
}

void Director::applyDesignResolution() {
    if (!view_) return;
    winSize_ = view_->getDesignResolutionSize();
    visibleSize_ = view_->getVisibleSize();
    visibleOrigin_ = view_->getVisibleOrigin();
    applyDefaultCamera();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_ || !scenes_.empty()) {
        PLATFORM_ASSERT_LOG("runWithScene with a scene already running");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    scenes_.push_back(scene);
    nextScene_ = scene;
    cleanupRunningScene_ = false;
    ended_ = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (scenes_.empty()) {
        runWithScene(scene);
        return;
    }
    // Retained before the old scene is released, so replacing the top with itself cannot destroy
    // it.
    scene->retain();
    Scene* old = scenes_.back();
    scenes_.back() = scene;
    old->release();   // the running scene keeps its own reference until it has exited
    nextScene_ = scene;
    cleanupRunningScene_ = true;
}

void Director::popScene() {
    if (scenes_.empty()) return;
    Scene* top = scenes_.back();
    scenes_.pop_back();
    top->release();
    if (scenes_.empty()) {
        end();
        return;
    }
    nextScene_ = scenes_.back();
    cleanupRunningScene_ = true;
}

void Director::switchScene() {
    Scene* next = nextScene_;
    // Cleared before the hooks, so a switch asked for in onEnter() stays pending for the next
    // frame.
    nextScene_ = nullptr;
    // A push and a pop within one frame lead back to the running scene, and then nothing has to
    // exit or enter.
    if (next == runningScene_) return;
    Scene* old = runningScene_;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (cleanupRunningScene_) old->cleanup();
    }
    runningScene_ = next;
    if (next) next->retain();
    if (old) old->release();
    // Reset before onEnter(), which may call replaceScene() and set it again.
    cleanupRunningScene_ = false;
    if (next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::purgeScenes() {
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    nextScene_ = nullptr;
    for (Scene* s : scenes_) s->release();
    scenes_.clear();
}

void Director::performInMainThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(function));
}

size_t Director::getQueuedCount() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.size();
}

void Director::drainQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        work.swap(queue_);
    }
    // The lock is released by now, so a function may queue another without deadlock; that one
    // waits for the next frame.
    for (auto& function : work) function();
}

void Director::mainLoop(float dt) {
    Clock::advance(dt);
    // Handled before the animation check, so end() works while the animation is stopped.
    if (endRequested_) {
        endRequested_ = false;
        purgeScenes();
        ended_ = true;
    }
    if (ended_ || !animating_) return;
    deltaTime_ = dt;
    ++totalFrames_;
    if (nextScene_) switchScene();
    drainQueue();
    scheduler_.update(dt);
    actionManager_.update(dt);
    // Drained last, so objects autoreleased during the frame's callbacks stay alive until its end.
    AutoreleasePool::shared().drain();
}

void Director::reset() {
    purgeScenes();
    scheduler_.unscheduleAll();
    actionManager_.removeAllActions();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.clear();
    }
    AutoreleasePool::shared().drain();
    releaseAndNull(view_);
    displayStats_ = false;
    // Cleared before setWinSize(), or applyDefaultCamera() would return early and keep the game's
    // camera.
    cameraSet_ = false;
    aerialViewAngle_ = kDefaultAerialViewAngle;
    setWinSize(Size(1024, 768));
    animationInterval_ = 1.0 / 60;
    animating_ = true;
    endRequested_ = false;
    ended_ = false;
    totalFrames_ = 0;
    deltaTime_ = 0;
}

} // namespace platform
