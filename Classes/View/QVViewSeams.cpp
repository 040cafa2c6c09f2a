/*
 * Connects the screens to the interfaces that lower layers call, so that those layers can open
 * dialogs, drive the HUD and create scenes without knowing the classes behind them. Four small
 * adapter classes forward their calls to the screens and hold no data of their own.
 * installViewSeams hands over the adapters, the facade and two factory functions, and registers
 * handlers for fields of the gateway's answers. From then on control comes in from below: a call
 * on an interface or a field in an answer ends in a screen object looked up at that moment.
 */
#include "View/QVViewSeams.h"

#include <string>
#include "Engine/IQVBuildingMenu.h"
#include "Engine/IQVWorldMap.h"
#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVData.h"
#include "Game/IQVModeScreens.h"
#include "Game/IQVScenes.h"
#include "Game/QVGateway.h"
#include "Game/QVModeManager.h"
#include "Game/QVBuilding.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVAttackResultDlg.h"
#include "View/Dlg/QVAttackResultInTutorialDlg.h"
#include "View/Dlg/QVBattleReportDlg.h"
#include "View/Dlg/QVBuildDlg.h"
#include "View/Dlg/QVBuildingInfoDlg.h"
#include "View/Dlg/QVChatDlg.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/Dlg/hero/QVHeroAltarDlg.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/QVChatUI.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVGameScene.h"
#include "View/UI/QVHeaderUI.h"
#include "View/UI/QVLoadingScene.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/QVUIManager.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/QVWorldMapUI.h"
#include "View/UI/battle/QVVisitorUI.h"
#include "View/UI/replay/QVReplayResultUI.h"
#include "View/UI/replay/QVReplayUI.h"
#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVSpeedArmyDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "View/UI/v2/dlg/technology/QVTechnologyDlg.h"
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"
#include "View/UI/v2/dlg/union/QVUnionInfoDlg.h"
#include "View/UI/v2/dlg/union/QVUnionJoinDlg.h"

namespace Quarvel {

namespace {

// The gifts, the chat's newest line and the forts come to a player past the tutorial;
// the first two only while the own base is shown.
bool tutorialsDone() { return RTSTriggerFunctionGetTutorialsCompleted::shared()->tutorialsIsCompleted(); }
// The tutorial check comes first, so the mode manager is not asked at all before the tutorials are
// completed.
bool inOwnBase() { return tutorialsDone() && QVModeManager::shared()->isBuildMode(); }

void registerGeneralFields() {
    // A handler receives the whole answer and not just its field, which is why it reads the field
    // again by name. Outside the own base the amount is dropped here and not kept for later.
    QVGateway::registerGeneralField("fb_credits", [](QVData* answer) {
        if (inOwnBase()) QVGoldMineManager::shared()->dealAnimation(1, answer->getInteger("fb_credits"));
    });
    // Same path as fb_credits; the first argument, 2 here and 1 there, is what tells the two
    // animations apart.
    QVGateway::registerGeneralField("fb_send", [](QVData* answer) {
        if (inOwnBase()) QVGoldMineManager::shared()->dealAnimation(2, answer->getInteger("fb_send"));
    });
    QVGateway::registerGeneralField("chatinfo", [](QVData* answer) {
        QVData* chatInfo = answer->getItem("chatinfo");
        // The order of the tests matters: the item must exist and be an object before its "c" is
        // read. A count of 0 or less leaves the chat line as it was.
        if (inOwnBase() && chatInfo && chatInfo->getType() == QVData::DATA_TYPE_OBJECT && chatInfo->getInteger("c") > 0) {
            QVChatUI::shared()->setChatInfo(chatInfo->getString("m"), chatInfo->getInteger("c"));
        }
    });
    QVGateway::registerGeneralField("wms", [](QVData* answer) {
        // The world map may not exist at the moment, and then the forts of this answer are
        // skipped.
        QVWorldMap* worldMap = QVWorldMap::shared();
        if (tutorialsDone() && worldMap) worldMap->refreshForts(answer->getItem("wms"), false);
    });
}

// The HUD of the modes: the UI manager of the moment (a restart makes it anew), the
// header and the visitor HUD, and the boxes that end a battle or a replay.
class ModeScreens : public IQVModeScreens {
public:
    // The manager is fetched anew in each of these calls. A pointer kept in this adapter would go
    // stale after a restart, because the adapter lives on while the manager is replaced.
    void setup() override { QVUIManager::shared()->setup(); }
    void clear() override { QVUIManager::shared()->clear(); }
    void update() override { QVUIManager::shared()->update(); }
    void tick(float dt) override { QVUIManager::shared()->tick(dt); }
    void showMenu(QVBuilding* building) override { QVUIManager::shared()->showMenu(building); }
    void hideMenu() override { QVUIManager::shared()->hideMenu(); }
    QVBuilding* getMenuBuilding() override { return QVUIManager::shared()->getMenuBuilding(); }
    void setWorldMapVisible(bool visible) override { QVUIManager::shared()->setWorldMapVisible(visible); }
    // Resource changes go straight to the header and not through the UI manager.
    void showResourceChange(float stock, int change, int type) override {
        QVHeaderUI::shared()->addResEffect(stock, change, type);
    }
    void setThirdResource(bool shown) override { QVHeaderUI::shared()->setThirdResource(shown); }
    void showHeaderUpEffect() override { QVHeaderUI::shared()->showUpEffect(); }
    void enableAttackButton() override { QVVisitorUI::shared()->addAttackBtnTouchEventListener(); }
    // The tutorial's box is a new object on each call, while the ordinary one is shared, so that
    // getAttackResultRow can later read its rows from the same instance.
    void showAttackResult(bool inTutorial) override {
        if (inTutorial) {
            QVAttackResultInTutorialDlg::create()->openDialog();
        } else {
            QVAttackResultDlg::shared()->openDialog();
        }
    }
    void showReplayResult() override {
        // The replay controls are hidden first, even when the result is already up. The test below
        // keeps a second call from running show() again on a visible result.
        QVReplayUI::shared()->setVisible(false);
        QVReplayResultUI* result = QVReplayResultUI::shared();
        if (!result->isVisible()) result->show();
    }
};

class Scenes : public IQVScenes {
public:
    // A new scene is made on each call; the two questions below are answered by the scene classes
    // themselves, so no scene pointer has to be kept here.
    platform::Scene* createLoadingScene() override { return QVLoadingScene::create(); }
    bool isLoadingSceneShown() override { return QVLoadingScene::inDisplay(); }
    bool isGameSceneShown() override { return QVGameScene::inDisplay(); }
};

// The building menu of the moment (a restart makes it anew).
class BuildingMenu : public IQVBuildingMenu {
public:
    // As with the mode screens, the menu is looked up on each call, so the adapter stays valid
    // when the menu is replaced.
    void hideMenu(bool clear) override { QVMenuInfoUI::shared()->hideMenu(clear); }
    void clear() override { QVMenuInfoUI::shared()->clear(); }
    bool isShow() override { return QVMenuInfoUI::shared()->isShow(); }
};

// The dialogs the HUD and the scenes open, which lie above them.
class SceneDialogs : public IQVSceneDialogs {
public:
    // These two only hand out the dialog and leave opening it to the caller, unlike the show
    // methods below.
    QVUIDialog* getChatDialog() override { return QVChatDlg::shared(); }
    QVUIDialog* getBattleReportDialog() override { return QVBattleReportDlg::shared(); }
    void showRecharge() override { QVRechargeDlg::shared()->openDialog(); }
    void showBuild() override { QVBuildDlg::shared()->openDialog(); }
    void showQuickRefill() override { QVQuickAddInfoDlg::shared()->openDialog(); }
    bool isQuickRefillNeeded() override { return QVQuickAddInfoDlg::shared()->isNeedAddUnits(); }
    void showSpeedArmy() override {
        // The dialog is opened before skipDlg is called on the same instance, so skipDlg finds it
        // already open.
        QVSpeedArmyDlg::shared()->openDialog();
        QVSpeedArmyDlg::shared()->skipDlg();
    }
    bool isArmyInTraining() override { return QVSpeedArmyDlg::shared()->isCreatingUnits(); }
    int getSpeedArmyCost() override { return QVSpeedArmyDlg::shared()->getCost(); }
    void showBuildingInfo(QVBuilding* building, bool info) override {
        QVBuildingInfoDlg* dialog = QVBuildingInfoDlg::shared();
        // The dialog is shared and may still hold the building of its last use. Building and mode
        // are therefore set before it opens, so that the opening already works with the new ones.
        dialog->setBuilding(building);
        dialog->setMode(info);
        dialog->openDialog(true);
    }
    void showTechnology(QVBuilding* building) override {
        QVTechnologyDlg* dialog = QVTechnologyDlg::shared();
        // Set before opening for the same reason as in showBuildingInfo.
        dialog->setBuilding(building);
        dialog->openDialog();
    }
    void showHeroAltar() override { QVHeroAltarDlg::shared()->openDialog(); }
    void showUnionInfo() override { QVUnionInfoDlg::shared()->openDialog(); }
    void showUnionJoin() override { QVUnionJoinDlg::shared()->openDialog(); }
    void showFacebookLoginConfirm(int type) override { QVGoldMineManager::shared()->showLoginFBConfirm(type); }
    void showAccountInfo() override { QVAccountInfoDlg::shared()->openDialog(); }
    void showGameSettings() override { QVGameSettingDlg::shared()->openDialog(); }
    void showFAQ() override { QVGameSettingDlg::showFAQ(); }
    // Runs the settings dialog's own announcement button handler without opening the settings
    // dialog here.
    void showAnnouncements() override { QVGameSettingDlg::shared()->onBtnAnnounce(); }
    void showUnionBattle() override { QVUnionBattleDlg::shared()->openDialog(); }
    // Reads from the shared result box, the one showAttackResult opens outside the tutorial; the
    // tutorial's box is a separate object and is not consulted.
    QVData* getAttackResultRow(int row) override { return QVAttackResultDlg::shared()->getDataByIndex(row); }
    void hideMessageBoxCommander() override { QVMsgDlg::shared()->isShowCommander(false); }
};

// Plain functions, so that their addresses can be handed over as factories; each call makes a new
// object.
IQVGameLayer* makeGameLayer() { return QVGameLayer::create(); }
IQVWorldMap* makeWorldMap() { return QVWorldMap::create(); }

} // namespace

void installViewSeams() {
    // The adapters are function statics: built on the first call and alive until the process ends,
    // so the pointers installed below stay valid. A second call installs the same four objects
    // again.
    static ModeScreens modeScreens;
    static Scenes scenes;
    static BuildingMenu buildingMenu;
    static SceneDialogs sceneDialogs;
    // Messages, popups, loading screens and the dialogs asked for by the game below the UI.
    IQVUIFacade::install(QVUIFacade::shared());
    // The HUD of the modes, the scenes and the building menu, for the game below the UI
    // and the toolkit.
    IQVModeScreens::install(&modeScreens);
    // The interfaces keep a pointer to the adapter and take no part in its lifetime, which the
    // static storage above covers.
    IQVScenes::install(&scenes);
    IQVBuildingMenu::install(&buildingMenu);
    // The dialogs the HUD and the scenes open, which lie above them.
    IQVSceneDialogs::install(&sceneDialogs);
    // The ground the base and the battle are shown on, and the world map.
    IQVGameLayer::installFactory(&makeGameLayer);
    // Only the function's address is handed over here; no layer or map is created until the
    // factory is called.
    IQVWorldMap::installFactory(&makeWorldMap);
    // Registering runs nothing yet: the handlers look up the chat, the map and the managers when a
    // field arrives, so those need not exist at this point.
    registerGeneralFields();
}

} // namespace Quarvel
