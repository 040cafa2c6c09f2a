#include "ScriptEventsArmy.h"

#include <cstdlib>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "App/QVGameSingletons.h"
#include "Game/QVHttpClient.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPlaceMode.h"
#include "Game/QVBuilding.h"
#include "Game/QVStats.h"
#include "Platform/Android/NativeEntryPoints.h"
#include "Platform/App/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/ProtectedStore.h"
#include "Platform/Files/UserDefault.h"
#include "Platform/Input/KeyboardDispatcher.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/GLView.h"
#include "Platform/Scene/NotificationCenter.h"
#include "ScriptRunner.h"
#include "View/UI/QVGameScene.h"

namespace quarvel_launcher {

namespace {

constexpr double kServerSeconds = 30;

} // namespace

std::string checkPlace(const std::vector<std::string>& args) {
    return args[0] == "yes" || args[0] == "no" ? "" : "expects yes or no";
}

// The confirm (yes) or cancel (no) icon of the building being placed.
EventState runPlace(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    auto* mode = dynamic_cast<Quarvel::QVPlaceMode*>(Quarvel::QVInputManager::shared()->getCurrent());
    Quarvel::QVBuilding* building = mode ? mode->getBuilding() : nullptr;
    if (!building || !building->inPlacing()) {
        return within(false, elapsed, kExpectSeconds, why, "no building is being placed");
    }
    building->retain();
    const bool ended = building->onPlacingConfirm(line.args[0] == "yes");
    building->release();
    if (!ended) {
        why = "the placing did not end";
        return EventState::FAILED;
    }
    return EventState::DONE;
}

// What a new launch of the process gets again from outside the game: the Java layer's
// start parameters and device, the addresses the launcher set, the window.
struct LaunchSettings {
    std::string startParameters;
    std::string server;
    std::string analytics;
    std::string device;
    double statsWake = 0;
    platform::Size window;

    static LaunchSettings ofRunningGame() {
        LaunchSettings settings;
        Quarvel::QVData* parameters = Quarvel::QVDevice::getStartParameters();
        settings.startParameters = parameters ? parameters->toString() : "{}";
        settings.server = Quarvel::QVGlobals::getServerPath(nullptr);
        settings.analytics = Quarvel::QVStats::getAnalyticsBaseAddress();
        settings.device = Quarvel::QVGlobals::getDeviceIdentify();
        settings.statsWake = Quarvel::QVHttpClient::getWakeInterval();
        platform::Director& director = platform::Director::shared();
        settings.window = director.getOpenGLView() ? director.getOpenGLView()->getFrameSize() : director.getWinSize();
        return settings;
    }

    void apply() const {
        Java_com_nuvarotech_mox2_Quarvel2_initApp(startParameters.c_str());
        Quarvel::QVGlobals::setServerBaseAddress(server);
        Quarvel::QVStats::setAnalyticsBaseAddress(analytics);
        Quarvel::QVGlobals::setDeviceIdentify(device);
        Quarvel::QVHttpClient::setWakeInterval(statsWake);
        platform::Director& director = platform::Director::shared();
        director.setWinSize(window);
        director.setOpenGLView(platform::GLView::createWithRect("quarvel", platform::Rect(0, 0, window.width, window.height)));
    }
};

// The process ends and starts again: every singleton of the game goes, with the scenes,
// the engine's observers, caches and stores, as if the phone had killed the app. What
// stays is what outlives a process: the writable folder, the server, the device.
void relaunchProcess() {
    const LaunchSettings settings = LaunchSettings::ofRunningGame();
    platform::UserDefault::shared().flush();
    platform::Director& director = platform::Director::shared();
    // Scenes first: their exit hooks may still reach the game's singletons.
    director.reset();
    Quarvel::purgeGameSingletons();
    platform::AutoreleasePool::shared().drain();
    // Objects released just now may have asked for a singleton on their way out.
    Quarvel::purgeGameSingletons();
    Quarvel::resetGameProcessValues();
    director.reset();
    platform::NotificationCenter::shared().reset();
    platform::KeyboardDispatcher::shared().reset();
    platform::TouchDispatcher::shared().reset();
    platform::SpriteFrameCache::purge();
    platform::TextureCache::purge();
    platform::UserDefault::purge();
    platform::ProtectedStore::purge();
    platform::AutoreleasePool::shared().drain();

    settings.apply();
    platform::log("quarvel: the process starts again");
    platform::Application::getInstance()->applicationDidFinishLaunching();
}

// The game starts again on the same writable folder, server and device, as after a new
// launch, once it is idle on its base with no transfer under way (a completion must not
// reach a purged gateway).
EventState runRelaunch(ScriptRunner&, const ScriptLine&, double elapsed, std::string& why) {
    static bool restarted = false;
    if (!restarted) {
        if (!Quarvel::QVGameScene::inDisplay() || !ScriptRunner::idle() ||
            platform::HttpClient::shared().getPendingCount() > 0) {
            return within(false, elapsed, kStartSeconds, why, "the game was not idle on its base");
        }
        restarted = true;
        relaunchProcess();
        return EventState::PENDING;
    }
    return awaitRestart(restarted, elapsed, why);
}

std::string checkExpectValidation(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[1].empty() || args[1].find_first_not_of("0123456789") != std::string::npos) {
        return "validation takes KIND [NAME=VALUE...]";
    }
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i].find('=') == std::string::npos) return "'" + args[i] + "' is not NAME=VALUE";
    }
    return "";
}

// Once idle: an entry of that kind, with those detail members, in the resource log of a
// base save the server kept for the player.
EventState runExpectValidation(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    if (!ScriptRunner::idle()) {
        return within(false, elapsed, kServerSeconds, why, "the game did not become idle (" + ScriptRunner::busyWith() + ")");
    }
    std::string body;
    const int userId = Quarvel::QVLoginUser::shared()->getUserId();
    if (!runner.serverExchange("/_base?userid=" + std::to_string(userId), nullptr, &body)) {
        why = "the server does not answer";
        return EventState::FAILED;
    }
    const int kind = std::atoi(line.args[1].c_str());
    Quarvel::QVData* stored = Quarvel::QVJson::decode(body);
    Quarvel::QVData* texts = stored ? stored->getItem("resourcevalidation") : nullptr;
    bool found = false;
    for (int i = 0; texts && i < texts->count() && !found; ++i) {
        Quarvel::QVData* entries = Quarvel::QVJson::decode(texts->getString(i));
        for (int j = 0; entries && j < entries->count() && !found; ++j) {
            const std::string entry = entries->getString(j);
            const size_t comma = entry.find(',');
            if (comma == std::string::npos || std::atoi(entry.substr(0, comma).c_str()) != kind) continue;
            size_t detailAt = comma;
            for (int k = 0; k < 3 && detailAt != std::string::npos; ++k) detailAt = entry.find(',', detailAt + 1);
            Quarvel::QVData* detail =
                detailAt != std::string::npos ? Quarvel::QVJson::decode(entry.substr(detailAt + 1)) : nullptr;
            bool all = detail != nullptr;
            for (size_t a = 2; all && a < line.args.size(); ++a) {
                const size_t equals = line.args[a].find('=');
                all = fieldMatches(detail, line.args[a].substr(0, equals), line.args[a].substr(equals + 1));
            }
            found = all;
            if (detail) detail->release();
        }
        if (entries) entries->release();
    }
    if (stored) stored->release();
    return within(found, elapsed, kServerSeconds, why, "the server kept no validation entry of kind " + line.args[1]);
}

} // namespace quarvel_launcher
