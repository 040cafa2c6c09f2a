#pragma once

#include "Foundation/QVGlobalDefine.h"
#include "Game/QVGameWorld.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/QVGameScene.h"
#include "View/UI/QVLoadingScene.h"
#include "support/GatewayWorld.h"

// The screens over a gateway world (GatewayWorld.h): the start-up's loading and the message
// boxes the answers open.
namespace testsupport {

// A message box stands open; closing all dialogs takes it off the dialog layer.
inline void openAMessageBox() {
    Quarvel::QVUIFacade::shared()->showConfirm("t", "x", nullptr, "ok", static_cast<Quarvel::QVUIFacade::OpaqueHandler>(nullptr),
                                     "", static_cast<Quarvel::QVUIFacade::OpaqueHandler>(nullptr), true, false);
}
inline bool messageBoxShown() { return Quarvel::QVMsgDlg::shared()->getParent() != nullptr; }

// Frames of the game's 40 a second, each after the transfers under way have ended,
// until the loading scene on stage has given way to the game scene with the own base.
inline bool runLoadingToTheGameScene() {
    constexpr int kFramesAtMost = 40 * 120;
    for (int i = 0; i < kFramesAtMost; ++i) {
        platform::Director::shared().mainLoop(0.025f);
        if (Quarvel::QVGameScene::inDisplay() && Quarvel::QVGlobalDefine::shared()->getIsLoadingFinished() &&
            Quarvel::QVGameWorld::shared()->isRendered()) {
            return true;
        }
        if (!pumpMainThreadUntil([] { return platform::HttpClient::shared().getPendingCount() == 0; })) return false;
    }
    return false;
}

// The process's first loading through the real start-up against the loopback server:
// the loading scene's first-start steps, the user check rendering the starter base, and
// the game scene. A restart after it checks the user alone, as in a run.
inline bool finishFirstLoading() {
    platform::Director::shared().runWithScene(Quarvel::QVLoadingScene::create());
    return runLoadingToTheGameScene();
}

} // namespace testsupport
