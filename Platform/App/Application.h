#pragma once

namespace platform {

// The application base the platform starts: the game derives from it and answers the
// three hooks. The headless launcher (like the phone's activity) calls them.
class Application {
public:
    Application();
    virtual ~Application();

    static Application* getInstance();   // the application made last, or null

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The game asks for the process to end (on the phone the process exits with code 0).
    // Nothing exits here: whoever runs the frames honours the request (the headless
    // launcher stops after the current frame and exits with 0) and tests read it.
    static void requestExit();
    static bool isExitRequested();
    static void clearExitRequest();   // back to a process that was never asked to end
};

} // namespace platform
