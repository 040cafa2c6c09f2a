#pragma once

// Shared by the fuzz targets that run the game itself: the process put back to a fresh
// start around every input (every singleton of the game purged, the engine stand-in
// reset), and a world of player 7 signed in over the project's data (the battle data
// file, the building tables, the language table) with the game's layers on a running
// scene. Nothing goes to the network: requests wait in the gateway's queue and the
// target answers them through the gateway's own answer path.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "App/QVGameSingletons.h"
#include "App/QVGameWiring.h"
#include "Foundation/RTSConfiguration.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/ProtectedStore.h"
#include "Platform/Files/UserDefault.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/NotificationCenter.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "fuzz/FuzzSupport.h"

#ifndef QV_FUZZ_ASSETS
#define QV_FUZZ_ASSETS ""
#endif
#ifndef QV_SOURCE_ASSETS
#define QV_SOURCE_ASSETS ""
#endif

namespace fuzzsupport {

// Every singleton of the game gone and the engine stand-in as at a fresh start; the
// writable folder emptied.
inline void resetGame() {
    platform::Director::shared().reset();
    Quarvel::purgeGameSingletons();
    platform::AutoreleasePool::shared().drain();
    // Objects released just now may have asked for a singleton on their way out.
    Quarvel::purgeGameSingletons();
    Quarvel::resetGameProcessValues();
    platform::Director::shared().reset();
    platform::NotificationCenter::shared().reset();
    platform::TouchDispatcher::shared().reset();
    platform::JavaBridge::shared().reset();
    platform::SpriteFrameCache::purge();
    platform::TextureCache::purge();
    platform::UserDefault::purge();
    platform::ProtectedStore::purge();
    platform::AutoreleasePool::shared().drain();
    std::error_code ignored;
    const std::string writable = Folder::path() + "save/";
    std::filesystem::remove_all(writable, ignored);
    platform::FileUtils::shared().setWritablePath(writable);
    platform::Clock::reset();
}

// The project's assets: the data files the main build wrote (tools/fuzz.sh names its
// folder), then the committed ones.
inline void useProjectAssets() {
    const char* named = std::getenv("QV_FUZZ_ASSETS");
    const std::string built = named && *named ? named : QV_FUZZ_ASSETS;
    platform::FileUtils::shared().setSearchPaths({Folder::path(), built, QV_SOURCE_ASSETS});
}

// The building tables, read once per process (the text is the same for every input).
inline const std::string& configurationText() {
    static const std::string text = platform::FileUtils::shared().getStringFromFile("config/configs.json");
    return text;
}

// Player 7 (base 8) signed in out of the tutorial, in build mode, over the project's data,
// with the game's layers on a running scene.
inline void setUpWorld() {
    // Every seam the lower layers declare filled, as the launcher does before the game
    // runs: without it the game's own dialogs, scenes and world map are not reached.
    Quarvel::installGameWiring();
    ::setenv("QV_SERVER_HASH", "fuzz-signing-value-0000000000000", 1);
    ::unsetenv("QV_SETTINGS_FILE");
    useProjectAssets();
    Quarvel::QVDevice::setStartParameters("{\"Language\":\"en\"}");
    Quarvel::QVLanguage::shared()->init();
    Quarvel::RTSConfiguration::shared()->load();
    Quarvel::QVConfigs::shared()->setup(configurationText());
    // Requests only wait in the queue; an address is needed to make them.
    Quarvel::QVGlobals::setServerBaseAddress("http://127.0.0.1:9");
    Quarvel::QVLoginUser* user = Quarvel::QVLoginUser::shared();
    user->setSession("sess-1");
    user->setUserId(7);
    user->setBaseId(8);
    user->setPlatformUserId("p-7");
    user->setInTutorial(false);
    Quarvel::QVModeManager::shared()->setCurrentModeName(1);
    Quarvel::QVGameWorld::shared()->setRendered(true);
    Quarvel::QVUIFacade::setTouchTime();
    platform::Scene* scene = platform::Scene::create();
    platform::Director::shared().runWithScene(scene);
    platform::Director::shared().mainLoop(0.025f);
    scene->addChild(Quarvel::QVUILayers::shared());
}

// An answer as the network layer hands it to the gateway: a JSON object with a "code",
// else the transport's code 100003 with the text as "msg". Owned by the caller.
inline Quarvel::QVData* answerOf(const std::string& text) {
    Quarvel::QVData* answer = text.empty() ? nullptr : Quarvel::QVJson::decode(text.c_str());
    if (answer && answer->getType() == Quarvel::QVData::DATA_TYPE_OBJECT && answer->hasProperty("code")) return answer;
    if (answer) answer->release();
    answer = new Quarvel::QVData(Quarvel::QVData::DATA_TYPE_OBJECT);
    answer->set("code", 100003);
    answer->set("msg", text);
    return answer;
}

// The head of the gateway's queue answered with the text, through the gateway's path.
inline void answerHead(const std::string& text) {
    Quarvel::QVData* answer = answerOf(text);
    Quarvel::QVGateway::shared()->onHttpResponse(200, answer);
    answer->release();
}

} // namespace fuzzsupport
