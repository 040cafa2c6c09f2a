// The game world's part in the app leaving the screen and coming back, and its save and
// reload entries.
#include "Engine/IQVWorldMap.h"
#include "Game/QVGameWorld.h"

#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobalDefine.h"
#include "Engine/QVSounds.h"
#include "Foundation/QVStorage.h"
#include "Game/IQVMode.h"
#include "Game/IQVScenes.h"
#include "Game/QVModeManager.h"
#include "Game/QVRewardManager.h"
#include "Game/IQVModeScreens.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Scene/Director.h"
#include "Game/QVPlaneAction.h"

namespace Quarvel {

namespace {
// How long the player may stay away before the world is reloaded, when the server sets
// no positive "max_seconds_enterbg".
constexpr int kDefaultMaxSecondsInBackground = 3;

bool tutorialCompleted() {
    return RTSTriggerFunctionGetTutorialsCompleted::shared()->tutorialsIsCompleted();
}
}

void QVGameWorld::doEnterBackground() {
    QVStorage::shared()->flush();
    QVGlobalDefine::shared()->setTimeEnterBG(QVCommUtil::secondNow());
    QVSounds::shared()->stopAll();
    QVPlaneAction::shared()->hide();

    QVModeManager* modes = QVModeManager::shared();
    if (rendered_ && tutorialCompleted() && modes->isBuildMode() && !modes->isSaveInFlight()) {
        save(true);
    }
    if (rendered_) {
        IQVUIFacade::shared()->dealArmyNotification();
        if (IQVWorldMap* map = IQVWorldMap::shared()) map->dealNotification();
    }
}

void QVGameWorld::doEngerForeground() {
    int limit = QVConfigs::shared()->getInteger("max_seconds_enterbg");
    if (limit <= 0) limit = kDefaultMaxSecondsInBackground;
    const int away = QVCommUtil::secondNow() - QVGlobalDefine::shared()->getTimeEnterBG();
    if (!inChannelPay_ && away > limit && tutorialCompleted() && QVModeManager::shared()->isBuildMode() &&
        QVGlobalDefine::shared()->getIsLoadingFinished()) {
        reload();
    }
    inChannelPay_ = false;
    QVSounds::shared()->startAll();
}

void QVGameWorld::save(bool now) {
    if (now) ++saveNowCount_;
    else ++saveCount_;
    QVModeManager::shared()->getCurrentMode()->saveBase(now);
}

void QVGameWorld::restart() {
    IQVModeScreens::shared()->setWorldMapVisible(false);
    clear();
    if (IQVWorldMap* map = IQVWorldMap::shared()) map->clear();
    // The new start begins in the own base, and its handshake sets the server's clock
    // again.
    QVModeManager* modes = QVModeManager::shared();
    modes->setPreviousMode(GAME_MODE_NONE);
    modes->setLoadingMode(GAME_MODE_NONE);
    modes->setCurrentMode(GAME_MODE_BUILD);
    serverTimeOffset_ = 0;
    // A gift request whose answer the gateway handled itself (the codes that bring this
    // restart) never called back: the new start must be free to ask again.
    QVRewardManager::shared()->clear();
    // The tutorial script starts over from its first trigger once the start-up arms it.
    RTSTriggers::shared()->rset();
    RTSTriggersConfiguration::shared()->reset();
    platform::Director::shared().replaceScene(IQVScenes::shared()->createLoadingScene());
}

void QVGameWorld::clearAccountData() {
    IQVWorldMap* map = IQVWorldMap::shared();
    if (!map) return;
    if (map->asLayer()->isVisible()) IQVModeScreens::shared()->setWorldMapVisible(false);
    map->clear();
}

void QVGameWorld::reload() {
    if (!rendered_) return;
    ++reloadCount_;
    platform::log("reload the world");
    restart();
}

} // namespace Quarvel
