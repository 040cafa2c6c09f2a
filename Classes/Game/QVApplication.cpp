/*
 * Connects the engine's life cycle to the game: launch readies the director and its view, sizes
 * the design resolution and runs the loading scene. Later background and foreground events stop
 * and restart the animation around the game world's own handlers.
 */
#include "Game/QVApplication.h"

#include <algorithm>

#include "Foundation/QVDevice.h"
#include "Game/IQVScenes.h"
#include "Game/QVGameWorld.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/GLView.h"

namespace Quarvel {

bool QVApplication::s_renderDebugLog = false;

namespace {
// The window the engine opens when the platform supplies no view.
constexpr float kDefaultWindowWidth = 1024;
constexpr float kDefaultWindowHeight = 768;
constexpr float kDefaultFrameZoom = 0.7f;

constexpr double kFrameInterval = 0.025;   // 40 frames a second

// The layouts are drawn for 960 to 1024 points of width.
constexpr float kMinDesignWidth = 960;
constexpr float kMaxDesignWidth = 1024;
}

bool QVApplication::applicationDidFinishLaunching() {
    s_renderDebugLog = false;
    platform::FileUtils::shared().setPopupNotify(false);
    QVDevice::shared();

    platform::Director& director = platform::Director::shared();
    // A view already supplied by the platform is kept; the default window is only the fallback.
    if (!director.getOpenGLView()) {
        director.setOpenGLView(platform::GLView::createWithRect(
            "APP", platform::Rect(0, 0, kDefaultWindowWidth, kDefaultWindowHeight), kDefaultFrameZoom));
    }
    director.setDisplayStats(s_renderDebugLog);
    director.setAnimationInterval(kFrameInterval);
    // Needs the view set above, since without one it returns and leaves the design resolution
    // untouched.
    initScreenScale();

    director.runWithScene(IQVScenes::shared()->createLoadingScene());
    return true;
}

void QVApplication::initScreenScale() {
    platform::GLView* view = platform::Director::shared().getOpenGLView();
    if (!view) return;
    const platform::Size& frame = view->getFrameSize();
    // Guards the division below against a zero width.
    if (frame.width <= 0 || frame.height <= 0) return;
    const float ratio = frame.height / frame.width;
    // An 800x600 frame gives width 960 and height 960 * 0.75 = 720; a 1280x720 frame gives 1024 by
    // 576.
    const float width = std::min(std::max(frame.width, kMinDesignWidth), kMaxDesignWidth);
    view->setDesignResolutionSize(width, width * ratio, platform::ResolutionPolicy::SHOW_ALL);
}

void QVApplication::applicationDidEnterBackground() {
    platform::Director::shared().stopAnimation();
    QVDevice::Kamcord_pause();
    QVGameWorld::shared()->doEnterBackground();
}

void QVApplication::applicationWillEnterForeground() {
    QVDevice::isConnectedToNetwork();   // asked as the device expects; the answer is not needed here
    // The animation runs again before the world is told, the same order as on the way out, where
    // it stops first.
    platform::Director::shared().startAnimation();
    QVGameWorld::shared()->doEngerForeground();
    QVDevice::Kamcord_resume();
}

} // namespace Quarvel
