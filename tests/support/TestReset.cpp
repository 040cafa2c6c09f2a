#include "support/TestReset.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "App/QVGameSingletons.h"
#include "App/QVGameWiring.h"
#include "Foundation/QVCallLog.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGateway.h"
#include "Platform/Draw/GLState.h"
#include "Platform/Draw/Renderer.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/ProtectedStore.h"
#include "Platform/Files/UserDefault.h"
#include "Platform/Input/KeyboardDispatcher.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/NotificationCenter.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "Platform/Vendor/SupportSdk.h"
#include "support/TempFolder.h"
#include "HashLog.h"

namespace testsupport {

namespace {

using namespace Quarvel;

// Values of the test runner and of the engine stand-in outside the game's own, back to
// their start values. A new one is one more line here; the game's singletons and
// process-wide values are listed in App/QVGameSingletons.cpp.
void (*const kTestValues[])() = {
    [] { QVCallLog::setLog(nullptr); },
    [] { platform::Renderer::shared().clear(); },
    [] { quarvel_launcher::HashLog::reset(); },
};

// The environment the test binary started with, for the settings that tests change.
const char* const kEnvironment[] = {"QV_SERVER_HASH", "QV_STATS_SALT", "QV_SETTINGS_FILE", "QV_GRAPH_HOST", "QV_FACEBOOK_HOST", "TZ"};

struct StartEnvironment {
    struct Variable {
        std::string name;
        bool set;
        std::string value;
    };
    std::vector<Variable> variables;
    StartEnvironment() {
        for (const char* name : kEnvironment) {
            const char* value = std::getenv(name);
            variables.push_back(Variable{name, value != nullptr, value ? value : ""});
        }
    }
    void restore() const {
        for (const Variable& v : variables) {
            if (v.set) ::setenv(v.name.c_str(), v.value.c_str(), 1);
            else ::unsetenv(v.name.c_str());
        }
        ::tzset();   // the local-time conversions read the time zone again
    }
};

const StartEnvironment& startEnvironment() {
    static const StartEnvironment environment;
    return environment;
}

TempFolder*& writableFolder() {
    static TempFolder* folder = nullptr;
    return folder;
}

// Lets transfers that a test left in flight finish, so that their completions do not
// land in the next test. A transfer to a closed port ends within the client's time-out.
void finishTransfers() {
    platform::HttpClient& client = platform::HttpClient::shared();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client.getPendingCount() > 0 && std::chrono::steady_clock::now() < end) {
        platform::Director::shared().mainLoop(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

void resetProcessState() {
    startEnvironment().restore();

    // Scenes first: their exit hooks may still reach the game's singletons.
    finishTransfers();
    platform::Director::shared().reset();

    purgeGameSingletons();
    platform::AutoreleasePool::shared().drain();
    // Objects released just now may have asked for a singleton on their way out.
    purgeGameSingletons();
    resetGameProcessValues();
    for (void (*reset)() : kTestValues) reset();

    platform::Director::shared().reset();
    platform::NotificationCenter::shared().reset();
    platform::KeyboardDispatcher::shared().reset();
    platform::TouchDispatcher::shared().reset();
    platform::HttpClient::shared().resetTimeouts();
    platform::JavaBridge::shared().reset();
    platform::AudioEngine::shared().clear();
    platform::AnalyticsSdk::shared().reset();
    platform::SupportSdk::shared().reset();
    platform::SpriteFrameCache::purge();
    platform::TextureCache::purge();
    platform::GLState::shared().reset();
    platform::UserDefault::purge();
    platform::ProtectedStore::purge();
    platform::AutoreleasePool::shared().drain();

    delete writableFolder();
    writableFolder() = new TempFolder();
    platform::FileUtils::shared().setSearchPaths({});
    platform::FileUtils::shared().setWritablePath(writableFolder()->path());

    platform::Clock::reset();
    // The seams go back to what the game installs: a test's own handlers are dropped.
    Quarvel::QVGateway::unregisterGeneralFields();
    Quarvel::QVEntityManager::unregisterBuildingKinds();
    Quarvel::installGameWiring();
    platform::LogBuffer::setEchoToStderr(true);
    platform::LogBuffer::clear();
}

void removeTestWritableFolder() {
    delete writableFolder();
    writableFolder() = nullptr;
}

const std::string& testWritablePath() {
    static const std::string none = "./";
    return writableFolder() ? writableFolder()->path() : none;
}

} // namespace testsupport
