#pragma once

#include "Platform/App/Application.h"

namespace Quarvel {

// The one object the engine calls on the platform's life-cycle events: at launch it
// prepares the view, the frame interval and the design resolution and hands over to the
// loading scene; going to the background and coming back are passed to the game world.
class QVApplication : public platform::Application {
public:
    QVApplication() = default;
    ~QVApplication() override = default;

    bool applicationDidFinishLaunching() override;   // always true
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Fixes the design resolution: the window width clamped to 960..1024, the height
    // keeping the window's aspect ratio, shown whole.
    static void initScreenScale();

    // Copied into the director's statistics display at launch; cleared there, so the
    // frame statistics are never shown.
    static bool s_renderDebugLog;
};

} // namespace Quarvel
