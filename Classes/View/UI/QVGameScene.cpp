#include "View/UI/QVGameScene.h"

#include <string>

#include "Foundation/QVDelayCall.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVStorage.h"
#include "Game/QVFatalErrorManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVReplayManager.h"
#include "Game/QVTick.h"
#include "Platform/Core/Log.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVWorldMap.h"

namespace Quarvel {

bool QVGameScene::m_show = false;

namespace {

// Above the game layer and the world map (both at 0).
constexpr int kScreenLayersZ = 1000;

// The game layer, the world map and the screen layers live for the process and move from
// one game scene to the next.
void adopt(platform::Node* parent, platform::Node* child, int z) {
    if (!child) return;
    if (child->getParent() == parent) return;
    if (child->getParent()) child->removeFromParentAndCleanup(false);
    parent->addChild(child, z);
}
}

QVGameScene* QVGameScene::create() {
    return platform::createAutoreleased<QVGameScene>();
}

QVGameScene::~QVGameScene() = default;

bool QVGameScene::init() {
    if (!platform::Scene::init()) return false;
    adopt(this, QVGameLayer::shared(), 0);
    return true;
}

void QVGameScene::onEnter() {
    platform::Scene::onEnter();
    QVFatalErrorManager::shared()->hide();

    backKey_.start("QVGameScene", [this] { keyBackClicked(); });

    scheduleUpdate();
    m_show = true;

    adopt(this, QVUILayers::shared(), kScreenLayersZ);
    // Above the game layer, below the screen layers.
    adopt(this, QVWorldMap::shared(), 0);
    platform::log("init end");

    QVDevice::invoke(5);
    platform::log("invoke 5");
    QVLoginUser* user = QVLoginUser::shared();
    const std::string userId = std::to_string(user->getUserId());
    const std::string serverId = std::to_string(user->getServerId());
    QVDevice::invoke(14, userId.c_str(), QVGameWorld::shared()->getPlayerName().c_str(), serverId.c_str(),
                     "EnterGame");
    platform::log("invoke 14");
}

void QVGameScene::update(float dt) {
    if (!m_show) return;
    QVReplayManager* replay = QVReplayManager::shared();
    if (replay->isReplaying()) {
        replay->advanceTime();
    } else {
        QVTick::shared()->advanceTime(dt);
    }
    QVDelayCall::shared()->tick(dt);
}

void QVGameScene::onExit() {
    unscheduleUpdate();
    m_show = false;
    backKey_.stop();
    platform::Scene::onExit();
}

void QVGameScene::keyBackClicked() {
    // The player may well confirm, and the process then ends without another frame.
    QVStorage::shared()->flush();
    QVGlobals::showExitAlert();
}

} // namespace Quarvel
