// The headless launcher: configures the platform layer, starts the game's application
// and runs the main loop at the director's frame interval (40 frames a second), on the
// virtual clock for a given number of seconds or paced in real time, printing the engine
// log. It can send the app to the background and bring it back at given times, as the
// phone does when the player leaves the game and returns. It stops early, with exit code
// 0, when the game ends itself or asks for the process to end.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "App/QVGameWiring.h"
#include "Game/QVApplication.h"
#include "Game/QVHttpClient.h"
#include "Game/QVStats.h"
#include "Platform/Android/NativeEntryPoints.h"
#include "Platform/App/Application.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/UserDefault.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Network/LoopbackAddress.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/GLView.h"
#include "View/UI/QVGameScene.h"
#include "Engine/Army/RTSAttack.h"
#include "Game/QVAttack.h"
#include "Game/QVEntityManager.h"
#include "Game/QVModeManager.h"
#include "HashLog.h"
#include "ScriptReader.h"
#include "ScriptRunner.h"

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
    std::string script;   // a file of events to play; empty: none
    std::string hashLog;  // where the battle hashes go; empty: nowhere
};

// Far beyond any phone or tablet screen.
constexpr int kMaxWindowSide = 16384;
// A year of frames still counts in a long.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;

void usage(FILE* out) {
    std::fprintf(out,
        "usage: quarvel [--seconds N] [--realtime] [--size WxH] [--assets DIR]\n"
        "               [--writable DIR] [--server URL] [--analytics URL] [--start JSON]\n"
        "               [--background T] [--foreground T] [--script FILE] [--hash-log FILE]\n"
        "               [--help]\n"
        "  --seconds N   run N seconds of frames (virtual clock unless --realtime); default 10\n"
        "                (durations are decimal seconds from 0 to one year)\n"
        "  --realtime    pace frames on the system clock\n"
        "  --size WxH    window size in pixels, each side 1 to %d; default 1024x768\n"
        "  --assets DIR  an existing asset folder searched before the built-in ones\n"
        "  --writable D  the writable folder, made when missing; default /tmp/quarvel-headless/\n"
        "  --server URL  the game server's base address: https://, or http:// for a\n"
        "                loopback host (localhost, 127.x.x.x, [::1])\n"
        "  --analytics URL  the analytics service's base address (http:// or https://);\n"
        "                default the --server one\n"
        "  --start JSON  the start parameters the Java layer would pass, a JSON object;\n"
        "                default {}\n"
        "  --background T  send the app to the background T seconds into the run\n"
        "  --foreground T  bring it back T seconds into the run\n"
        "  --script FILE play the events of the file (see docs/scripts.md); the run ends with\n"
        "                the script, at most --seconds of frames (default then one hour)\n"
        "  --hash-log FILE  write the battle's state hash at every frame of each attack\n"
        "                and replay (\"attack|replay FRAME HASH\" lines)\n"
        "  --help        print this text and exit\n"
        "Exit codes: 0 after the run (or when the game asks to exit), 1 when a script\n"
        "event failed, 2 for a bad option or a script that does not read.\n",
        kMaxWindowSide);
}

enum class ParseResult { RUN, HELP, ERROR };

// Every refusal names the option and the value, so a typo in a script is found at once.
__attribute__((format(printf, 1, 2))) bool fail(const char* format, ...) {
    std::fprintf(stderr, "quarvel: ");
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "\n");
    return false;
}

// A duration in seconds: a decimal number from 0 to kMaxSeconds (no hexadecimal: "0x10"
// is refused rather than read as 16).
bool parseSeconds(const char* name, const char* text, double& out) {
    errno = 0;
    const double value = std::strtod(text, nullptr);
    if (!quarvel_launcher::isDecimalNumber(text) || errno == ERANGE) {
        return fail("%s: '%s' is not a number of seconds", name, text);
    }
    if (value < 0) return fail("%s: a duration cannot be negative (%s)", name, text);
    if (value > kMaxSeconds) return fail("%s: at most %.0f seconds (%s)", name, kMaxSeconds, text);
    out = value;
    return true;
}

// A base address the game appends its paths to: http:// or https://, a host, no blanks.
bool parseAddress(const char* name, const char* text, std::string& out) {
    const std::string value = text;
    size_t host = 0;
    if (value.rfind("http://", 0) == 0) host = 7;
    if (value.rfind("https://", 0) == 0) host = 8;
    bool ok = host > 0 && value.size() > host && value[host] != '/';
    for (const char c : value) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7f) ok = false;
    }
    if (!ok) return fail("%s: '%s' is not an http:// or https:// address", name, text);
    out = value;
    return true;
}

// The game server's address: https://, or plain http:// only for a loopback host, since
// the session and the signed requests would otherwise cross the network in clear.
bool parseServer(const char* text, std::string& out) {
    if (!parseAddress("--server", text, out)) return false;
    if (platform::isSecureOrLoopback(out)) return true;
    out.clear();
    return fail("--server: '%s' must be https:// (plain http:// only for a loopback host)", text);
}

// The writable folder: made when missing (as the game would), and a file can be written
// in it; else the run would start on a folder that keeps nothing.
bool parseWritable(const char* text, std::string& out) {
    std::string folder = text;
    if (folder.empty()) return fail("--writable: an empty folder name");
    std::string partial;
    for (size_t i = 0; i < folder.size(); ++i) {
        partial += folder[i];
        if (folder[i] == '/' && partial.size() > 1) ::mkdir(partial.c_str(), 0755);
    }
    ::mkdir(folder.c_str(), 0755);
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return fail("--writable: '%s' is not a folder and cannot be made one", text);
    }
    std::string probe = folder + (folder.back() == '/' ? "" : "/") + ".quarvel-probe-XXXXXX";
    const int fd = ::mkstemp(&probe[0]);
    if (fd < 0) return fail("--writable: cannot write in '%s' (%s)", text, std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    out = folder;
    return true;
}

// The start parameters: a JSON object, as the Java layer hands them over.
bool parseStart(const char* text, std::string& out) {
    Quarvel::QVData* parameters = Quarvel::QVJson::decode(text);
    const bool object = parameters && parameters->getType() == Quarvel::QVData::DATA_TYPE_OBJECT;
    if (parameters) parameters->release();
    if (!object) return fail("--start: '%s' is not a JSON object, such as '{\"UUID\":\"my-phone\"}'", text);
    out = text;
    return true;
}

// "WxH" with both sides whole numbers from 1 to kMaxWindowSide.
bool parseSize(const char* text, int& width, int& height) {
    const char* at = text;
    long sides[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(*at))) {
            return fail("--size: '%s' is not a size of the form WxH, such as 1024x768", text);
        }
        errno = 0;
        char* end = nullptr;
        sides[i] = std::strtol(at, &end, 10);
        if (errno == ERANGE) sides[i] = kMaxWindowSide + 1L;
        at = end;
        if (i == 0 && *at++ != 'x') {
            return fail("--size: '%s' is not a size of the form WxH, such as 1024x768", text);
        }
    }
    if (*at != '\0') return fail("--size: '%s' is not a size of the form WxH, such as 1024x768", text);
    if (sides[0] < 1 || sides[1] < 1) return fail("--size: each side must be at least 1 pixel (%s)", text);
    if (sides[0] > kMaxWindowSide || sides[1] > kMaxWindowSide) {
        return fail("--size: each side must be at most %d pixels (%s)", kMaxWindowSide, text);
    }
    width = static_cast<int>(sides[0]);
    height = static_cast<int>(sides[1]);
    return true;
}

ParseResult parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return ParseResult::HELP;
        if (arg == "--realtime") {
            options.realtime = true;
            continue;
        }
        const bool takesValue = arg == "--seconds" || arg == "--size" || arg == "--assets" ||
                                arg == "--writable" || arg == "--server" || arg == "--analytics" || arg == "--start" ||
                                arg == "--background" || arg == "--foreground" || arg == "--script" ||
                                arg == "--hash-log";
        if (!takesValue) {
            fail("unknown option %s", arg.c_str());
            return ParseResult::ERROR;
        }
        if (i + 1 >= argc) {
            fail("%s needs a value", arg.c_str());
            return ParseResult::ERROR;
        }
        const char* value = argv[++i];
        bool ok = true;
        if (arg == "--seconds") {
            ok = parseSeconds("--seconds", value, options.seconds);
        } else if (arg == "--background") {
            ok = parseSeconds("--background", value, options.background);
        } else if (arg == "--foreground") {
            ok = parseSeconds("--foreground", value, options.foreground);
        } else if (arg == "--size") {
            ok = parseSize(value, options.width, options.height);
        } else if (arg == "--assets") {
            struct stat info;
            ok = ::stat(value, &info) == 0 && S_ISDIR(info.st_mode);
            if (ok) {
                options.assets = value;
            } else {
                fail("--assets: no such folder: %s", value);
            }
        } else if (arg == "--script") {
            options.script = value;
        } else if (arg == "--hash-log") {
            options.hashLog = value;
        } else if (arg == "--writable") {
            ok = parseWritable(value, options.writable);
        } else if (arg == "--server") {
            ok = parseServer(value, options.server);
        } else if (arg == "--analytics") {
            ok = parseAddress("--analytics", value, options.analytics);
        } else {
            ok = parseStart(value, options.startParameters);
        }
        if (!ok) return ParseResult::ERROR;
    }
    return ParseResult::RUN;
}

// On the virtual clock a transfer takes no game time: before the next frame the run waits,
// in real time and at most this long, for the transfers under way to end.
constexpr double kTransferWaitSeconds = 20.0;
// The statistics worker's wake-up on the virtual clock, where 10 virtual seconds pass in a
// fraction of a real one.
constexpr double kVirtualWakeSeconds = 0.01;

void awaitTransfers() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(kTransferWaitSeconds * 1000));
    auto busy = [] {
        if (platform::HttpClient::shared().getTransferringCount() > 0) return true;
        return Quarvel::QVHttpClient::exists() && Quarvel::QVHttpClient::shared()->getPendingCount() > 0;
    };
    while (busy() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The real time each frame took, by the mode it ran in: the run reports the 99th
// percentile and the worst against the 25 ms a frame has, in build mode on the largest base
// shown (the tutorial's 67 buildings on the main road) and in the attack once the whole
// army has landed.
class FrameCosts {
public:
    void add(int mode, double milliseconds) {
        all_.push_back(milliseconds);
        if (mode == Quarvel::GAME_MODE_BUILD) {
            const size_t buildings = Quarvel::QVEntityManager::shared()->getEntities().size();
            build_[buildings].push_back(milliseconds);
        }
        if (mode == Quarvel::GAME_MODE_ATTACK) {
            Quarvel::QVAttack* attack = Quarvel::QVAttack::shared();
            const bool landed = attack->isStarted() && !attack->isEnded() && !Quarvel::RTSAttack::shared()->hasDeployUnit();
            (landed ? attackLanded_ : attack_).push_back(milliseconds);
        }
    }
    void report(double frameMs) const {
        if (!build_.empty()) {
            const auto largest = build_.rbegin();
            const std::string what = "build mode on the " + std::to_string(largest->first) + "-building base";
            report(what.c_str(), largest->second, frameMs);
        }
        if (!attackLanded_.empty()) {
            report("the attack with the whole army landed", attackLanded_, frameMs);
        } else {
            report("the attack", attack_, frameMs);
        }
        report("all modes", all_, frameMs);
    }

private:
    static void report(const char* what, std::vector<double> costs, double frameMs) {
        if (costs.empty()) return;
        std::sort(costs.begin(), costs.end());
        const size_t at = std::min(costs.size() - 1, static_cast<size_t>(std::ceil(costs.size() * 0.99)) - 1);
        platform::log("quarvel: frame cost in %s: p99 %.3f ms, worst %.3f ms of a %.0f ms frame (%zu frames)", what,
                      costs[at], costs.back(), frameMs, costs.size());
    }
    std::vector<double> all_;
    std::map<size_t, std::vector<double>> build_;   // by the number of buildings shown
    std::vector<double> attack_;
    std::vector<double> attackLanded_;
};

} // namespace

int main(int argc, char** argv) {
    // How long the start takes in real time, from here, and its slowest frame: the loading
    // scene must keep to the 25 ms frame while the start-up steps run.
    const auto started = std::chrono::steady_clock::now();
    Options options;
    bool secondsGiven = false;
    for (int i = 1; i < argc; ++i) secondsGiven = secondsGiven || std::strcmp(argv[i], "--seconds") == 0;
    switch (parse(argc, argv, options)) {
    case ParseResult::HELP:
        usage(stdout);
        return 0;
    case ParseResult::ERROR:
        std::fprintf(stderr, "run quarvel --help for the options\n");
        return 2;
    case ParseResult::RUN:
        break;
    }

    // A script is read whole before the game starts: a bad line stops the run at once.
    std::vector<quarvel_launcher::ScriptLine> scriptLines;
    if (!options.script.empty()) {
        std::string error;
        if (!quarvel_launcher::ScriptReader::readFile(options.script, scriptLines, error)) {
            std::fprintf(stderr, "quarvel: %s: %s\n", options.script.c_str(), error.c_str());
            return 2;
        }
        if (!secondsGiven) options.seconds = 3600;
    }
    quarvel_launcher::ScriptRunner script(scriptLines, options.server);
    // A script may ask whether its replay agreed with its attack.
    if (!options.script.empty()) quarvel_launcher::HashLog::watch();
    if (!options.hashLog.empty()) {
        std::string error;
        if (!quarvel_launcher::HashLog::open(options.hashLog, error)) {
            std::fprintf(stderr, "quarvel: --hash-log: %s\n", error.c_str());
            return 2;
        }
    }

    // Every seam of the game's layers is filled before anything of the game runs.
    Quarvel::installGameWiring();

    auto& files = platform::FileUtils::shared();
    files.setSearchPaths({QV_BUILD_ASSETS, QV_SOURCE_ASSETS});
    if (!options.assets.empty()) files.addSearchPath(options.assets, true);
    files.setWritablePath(options.writable);
    platform::Clock::useSystemClock(options.realtime);
    if (!options.realtime) Quarvel::QVHttpClient::setWakeInterval(kVirtualWakeSeconds);
    // The Java layer hands over the start parameters before the engine starts.
    Java_com_nuvarotech_mox2_Quarvel2_initApp(options.startParameters.c_str());
    // Every game request goes to this base address instead of the build's own.
    if (!options.server.empty()) Quarvel::QVGlobals::setServerBaseAddress(options.server);
    // The loopback server answers the analytics service's requests too.
    if (options.analytics.empty()) options.analytics = options.server;
    if (!options.analytics.empty()) Quarvel::QVStats::setAnalyticsBaseAddress(options.analytics);
    if (!options.script.empty()) script.prepareDevice();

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
    double slowestLoadingFrame = 0;
    bool gameSceneShown = false;
    FrameCosts costs;
    bool battleEnded = false;
    std::string battleResult;
    for (long i = 0; i < frames && !director.isEnded() && !platform::Application::isExitRequested(); ++i) {
        if (i == backgroundFrame) {
            platform::log("quarvel: to the background at %.3f s", i * frame);
            application.applicationDidEnterBackground();
        }
        if (i == foregroundFrame) {
            platform::log("quarvel: back to the foreground at %.3f s", i * frame);
            application.applicationWillEnterForeground();
        }
        if (!options.script.empty() && !script.beforeFrame(frame)) break;
        const auto frameStart = std::chrono::steady_clock::now();
        const int frameMode = Quarvel::QVModeManager::shared()->getCurrentModeName();
        director.mainLoop(static_cast<float>(frame));
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
        if (gameSceneShown) costs.add(frameMode, took);
        // Each battle's result as it ends, for the run's summary.
        const bool ended = Quarvel::QVAttack::shared()->isEnded();
        if (ended && !battleEnded) {
            char text[96];
            std::snprintf(text, sizeof text, "%d stars, %d%% destroyed", Quarvel::QVEntityManager::shared()->getAttackStar(),
                          Quarvel::QVEntityManager::shared()->getDamagePercent());
            battleResult = text;
            platform::log("quarvel: the battle ended: %s", text);
        }
        battleEnded = ended;
        if (!gameSceneShown) {
            if (took > slowestLoadingFrame) slowestLoadingFrame = took;
            if (Quarvel::QVGameScene::inDisplay()) {
                gameSceneShown = true;
                const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                platform::log("quarvel: the game scene after %.3f s (frame %ld); the slowest loading frame %.3f ms",
                              real, i + 1, slowestLoadingFrame);
            }
        }
        if (!options.realtime) awaitTransfers();
        if (options.realtime) {
            next += std::chrono::microseconds(static_cast<long>(frame * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    platform::UserDefault::shared().flush();
    if (platform::Application::isExitRequested()) {
        platform::log("quarvel: the game asked to exit after %lu frames", director.getTotalFrames());
    }
    // The statistics worker stops before the process ends.
    Quarvel::QVHttpClient::purge();
    if (!battleResult.empty()) platform::log("quarvel: battle result: %s", battleResult.c_str());
    costs.report(frame * 1000);
    if (quarvel_launcher::HashLog::isOpen()) {
        platform::log("quarvel: replay agreement: %s", quarvel_launcher::HashLog::agreement().c_str());
        quarvel_launcher::HashLog::close();
    }
    int exitCode = 0;
    if (!options.script.empty()) {
        const bool passed = script.finished() && !script.failed();
        if (!script.finished()) platform::log("script: the run ended before the script did");
        const std::string seen = script.requestsSeen();
        if (!seen.empty()) platform::log("script: requests seen: %s", seen.c_str());
        platform::log("script: %d of %zu steps passed%s%s", script.passed(), script.size(),
                      script.failed() ? "; " : "", script.failure().c_str());
        exitCode = passed ? 0 : 1;
    }
    platform::log("quarvel: done");
    return exitCode;
}
