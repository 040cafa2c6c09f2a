#include "support/TestReset.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

// Each test binary links one layer of the game and those below it (QV_TEST_LAYER: 0 the
// platform, 1 the foundation, 2 the battle engine, 3 the game world, 4 the model, 5 the
// screens, 6 the whole game with its wiring and the launcher), and resets what it links.
#ifndef QV_TEST_LAYER
#error "QV_TEST_LAYER names the layer a test binary links"
#endif
#include "Platform/Android/JavaBridge.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/GLState.h"
#include "Platform/Draw/Renderer.h"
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
#if QV_TEST_LAYER >= 1
#include "Foundation/IQVAcademy.h"
#include "Foundation/IQVBattleClock.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVGameWorld.h"
#include "Foundation/IQVLoginUser.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVFoundationSingletons.h"
#include "Foundation/QVGlobals.h"
#endif
#if QV_TEST_LAYER >= 2
#include "Engine/IQVBuildingMenu.h"
#include "Engine/IQVTalkingDataModel.h"
#include "Engine/IQVWorldMap.h"
#include "Engine/IRTSBattleRecorder.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/RTSEngineSingletons.h"
#include "Engine/Unit/RTSHeroModel.h"
#endif
#if QV_TEST_LAYER >= 3
#include "Game/IQVModeScreens.h"
#include "Game/IQVScenes.h"
#include "Game/IQVStore.h"
#include "Game/IQVUnionModel.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameSeams.h"
#include "Game/QVGateway.h"
#include "Game/QVPlatform.h"
#include "Game/QVWorldSingletons.h"
#endif
#if QV_TEST_LAYER >= 4
#include "Model/QVModelSeams.h"
#include "Model/QVModelSingletons.h"
#endif
#if QV_TEST_LAYER >= 5
#include "View/QVViewSeams.h"
#include "View/QVViewSingletons.h"
#include "View/UI/IQVSceneDialogs.h"
#endif
#if QV_TEST_LAYER >= 6
#include "App/QVGameWiring.h"
#include "HashLog.h"
#endif

namespace testsupport {

namespace {

#if QV_TEST_LAYER >= 1
using namespace Quarvel;
#endif

// Values of the test runner and of the engine stand-in outside the game's own, back to
// their start values. A new one is one more line here; the game's singletons and
// process-wide values are listed by each layer (see App/QVGameSingletons.h).
void (*const kTestValues[])() = {
    [] { platform::Renderer::shared().clear(); },
#if QV_TEST_LAYER >= 1
    [] { QVCallLog::setLog(nullptr); },
#endif
#if QV_TEST_LAYER >= 6
    [] { quarvel_launcher::HashLog::reset(); },
#endif
};

// Every singleton of the layers this binary links, from the top down, as the restart's
// list of the whole game does (App/QVGameSingletons.cpp).
void purgeLayers() {
#if QV_TEST_LAYER >= 5
    purgeViewSingletons();
#endif
#if QV_TEST_LAYER >= 4
    purgeModelSingletons();
#endif
#if QV_TEST_LAYER >= 3
    purgeWorldSingletons();
#endif
#if QV_TEST_LAYER >= 2
    purgeEngineSingletons();
#endif
#if QV_TEST_LAYER >= 1
    purgeFoundationSingletons();
#endif
}

void resetLayerValues() {
#if QV_TEST_LAYER >= 5
    resetViewProcessValues();
#endif
#if QV_TEST_LAYER >= 4
    resetModelProcessValues();
#endif
#if QV_TEST_LAYER >= 3
    resetWorldProcessValues();
#endif
#if QV_TEST_LAYER >= 2
    resetEngineProcessValues();
#endif
#if QV_TEST_LAYER >= 1
    resetFoundationProcessValues();
#endif
}

// Every seam of the linked layers emptied, then filled again by the layers above them
// that this binary links, as the game's start-up fills them: what a test installed is
// dropped. A new seam is one more line here.
void reinstallSeams() {
#if QV_TEST_LAYER >= 1
    IQVUIFacade::install(nullptr);
    IQVGameLayer::installFactory(nullptr);
    IQVGameWorld::install(nullptr);
    IQVAcademy::install(nullptr);
    IQVLoginUser::install(nullptr);
    IQVBattleClock::install(nullptr);
    QVGlobals::setBringUp(nullptr);
#endif
#if QV_TEST_LAYER >= 2
    IRTSBattleWorld::install(nullptr);
    IRTSBattleRecorder::install(nullptr);
    IQVWorldMap::installFactory(nullptr);
    IQVTalkingDataModel::install(nullptr);
    IQVBuildingMenu::install(nullptr);
    RTSHeroModel::installSkillTable(nullptr, nullptr);
#endif
#if QV_TEST_LAYER >= 3
    IQVModeScreens::install(nullptr);
    IQVScenes::install(nullptr);
    IQVStore::install(nullptr);
    IQVUnionModel::install(nullptr);
    QVPlatform::installStoreChannel(nullptr);
    QVGateway::unregisterGeneralFields();
    QVEntityManager::unregisterBuildingKinds();
    installGameSeams();
#endif
#if QV_TEST_LAYER >= 4
    installModelSeams();
#endif
#if QV_TEST_LAYER >= 5
    IQVSceneDialogs::install(nullptr);
    installViewSeams();
#endif
#if QV_TEST_LAYER >= 6
    installGameWiring();
#endif
}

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

    purgeLayers();
    platform::AutoreleasePool::shared().drain();
    // Objects released just now may have asked for a singleton on their way out.
    purgeLayers();
    resetLayerValues();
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
    reinstallSeams();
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
