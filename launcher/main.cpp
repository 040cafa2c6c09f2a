// The headless launcher: configures the platform layer, starts the game's application
// and runs the main loop at the director's frame interval (40 frames a second), on the
// virtual clock for a given number of seconds or paced in real time, printing the engine
// log. It can send the app to the background and bring it back at given times, as the
// phone does when the player leaves the game and returns.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Foundation/QVGlobals.h"
#include "Game/QVApplication.h"
#include "Game/QVHttpClient.h"
#include "Model/QVStats.h"
#include "Platform/Android/NativeEntryPoints.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/UserDefault.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/GLView.h"

namespace {

struct Options {
    double seconds = 10.0;
    bool realtime = false;
    int width = 1024;
    int height = 768;
    std::string assets;
    std::string writable = "/tmp/quarvel-headless/";
    std::string server;
    std::string analytics;
    std::string startParameters = "{}";   // what the Java layer passes at start
    double background = -1;   // seconds into the run; negative: never
    double foreground = -1;
};

void usage() {
    std::printf(
        "usage: quarvel [--seconds N] [--realtime] [--size WxH] [--assets DIR]\n"
        "               [--writable DIR] [--server URL] [--analytics URL] [--start JSON]\n"
        "               [--background T] [--foreground T]\n"
        "  --seconds N   run N seconds of frames (virtual clock unless --realtime); default 10\n"
        "  --realtime    pace frames on the system clock\n"
        "  --size WxH    window size; default 1024x768\n"
        "  --assets DIR  an extra asset folder searched before the built-in ones\n"
        "  --writable D  the writable folder; default /tmp/quarvel-headless/\n"
        "  --server URL  the game server's base address\n"
        "  --analytics URL  the analytics service's base address; default the --server one\n"
        "  --start JSON  the start parameters the Java layer would pass; default {}\n"
        "  --background T  send the app to the background T seconds into the run\n"
        "  --foreground T  bring it back T seconds into the run\n");
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return false;
            options.seconds = std::atof(v);
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--size") {
            const char* v = value("--size");
            if (!v || std::sscanf(v, "%dx%d", &options.width, &options.height) != 2) return false;
        } else if (arg == "--assets") {
            const char* v = value("--assets");
            if (!v) return false;
            options.assets = v;
        } else if (arg == "--writable") {
            const char* v = value("--writable");
            if (!v) return false;
            options.writable = v;
        } else if (arg == "--server") {
            const char* v = value("--server");
            if (!v) return false;
            options.server = v;
        } else if (arg == "--analytics") {
            const char* v = value("--analytics");
            if (!v) return false;
            options.analytics = v;
        } else if (arg == "--background" || arg == "--foreground") {
            const char* v = value(arg.c_str());
            if (!v) return false;
            (arg == "--background" ? options.background : options.foreground) = std::atof(v);
        } else if (arg == "--start") {
            const char* v = value("--start");
            if (!v) return false;
            options.startParameters = v;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }

    auto& files = platform::FileUtils::shared();
    files.setSearchPaths({QV_BUILD_ASSETS, QV_SOURCE_ASSETS});
    if (!options.assets.empty()) files.addSearchPath(options.assets, true);
    files.setWritablePath(options.writable);
    platform::Clock::useSystemClock(options.realtime);
    // The Java layer hands over the start parameters before the engine starts.
    Java_com_nuvarotech_mox2_Quarvel2_initApp(options.startParameters.c_str());
    // Every game request goes to this base address instead of the build's own.
    if (!options.server.empty()) Quarvel::QVGlobals::setServerBaseAddress(options.server);
    // The loopback server answers the analytics service's requests too.
    if (options.analytics.empty()) options.analytics = options.server;
    if (!options.analytics.empty()) Quarvel::QVStats::setAnalyticsBaseAddress(options.analytics);

    // The window is the platform's: the application finds the view already there.
    auto& director = platform::Director::shared();
    const platform::Size window(static_cast<float>(options.width), static_cast<float>(options.height));
    director.setWinSize(window);
    director.setOpenGLView(platform::GLView::createWithRect("quarvel", platform::Rect(0, 0, window.width, window.height)));
    Quarvel::QVApplication application;
    application.applicationDidFinishLaunching();

    const double frame = director.getAnimationInterval();
    const long frames = static_cast<long>(options.seconds / frame + 0.5);
    // A time given in seconds becomes the frame at which it takes effect.
    auto frameAt = [frame](double seconds) { return seconds < 0 ? -1L : static_cast<long>(seconds / frame + 0.5); };
    const long backgroundFrame = frameAt(options.background);
    const long foregroundFrame = frameAt(options.foreground);
    platform::log("quarvel: %ld frames of %.3f s, window %dx%d, %s clock", frames, frame,
                  options.width, options.height, options.realtime ? "system" : "virtual");
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames && !director.isEnded(); ++i) {
        if (i == backgroundFrame) {
            platform::log("quarvel: to the background at %.3f s", i * frame);
            application.applicationDidEnterBackground();
        }
        if (i == foregroundFrame) {
            platform::log("quarvel: back to the foreground at %.3f s", i * frame);
            application.applicationWillEnterForeground();
        }
        director.mainLoop(static_cast<float>(frame));
        if (options.realtime) {
            next += std::chrono::microseconds(static_cast<long>(frame * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    platform::UserDefault::shared().flush();
    // The statistics worker stops before the process ends.
    Quarvel::QVHttpClient::purge();
    platform::log("quarvel: done");
    return 0;
}
