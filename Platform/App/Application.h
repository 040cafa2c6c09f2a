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
};

} // namespace platform
