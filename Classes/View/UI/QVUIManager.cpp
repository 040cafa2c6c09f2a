/*
 * Builds the HUD for the current game mode and keeps it refreshed. setup clears the previous HUD
 * before the branch for the mode adds its pieces to the shared UI layer. Afterwards update gathers
 * refresh requests into delayed ones, while tick drives the elements, the map and the idle
 * messages. The main menu, chat and world map HUD are retained here and can be null in modes that
 * do not create them, so their users check first.
 */
#include "View/UI/QVUIManager.h"

#include "Engine/IQVWorldMap.h"
#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVMaskBlackLayer.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVDelayCall.h"
#include "Game/QVAttackMode.h"
#include "Game/QVEntityManager.h"
#include "Game/QVIdleMessage.h"
#include "Game/QVInputManager.h"
#include "Game/QVInputMode.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVBuilding.h"
#include "Game/QVPlaneAction.h"
#include "Foundation/IQVUIFacade.h"
#include "View/Core/QVUIElement.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/IQVSceneDialogs.h"
#include "View/UI/QVBriefIntroductionUI.h"
#include "View/UI/QVChatUI.h"
#include "View/UI/QVHeaderUI.h"
#include "View/UI/QVLoadingScene.h"
#include "View/UI/QVMainMenuUI.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/QVWorldMapUI.h"
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"
#include "View/UI/battle/QVVisitorUI.h"
#include "View/UI/replay/QVReplayResultUI.h"
#include "View/UI/replay/QVReplayUI.h"

namespace Quarvel {

namespace {
QVUIManager* s_manager = nullptr;
// HUD refresh requests within this many seconds make one refresh.
constexpr float kRefreshDelay = 0.1f;

// Puts a HUD piece on the HUD layer (taking it off an older parent first).
void addHud(platform::Node* hud) {
    // A piece already on the layer is left alone, so adding it twice is harmless. The caller needs
    // its own reference, because leaving the old parent drops the one that parent held.
    if (!hud) return;
    platform::Layer* layer = QVUILayers::shared()->uiLayer();
    if (hud->getParent() == layer) return;
    if (hud->getParent()) hud->removeFromParentAndCleanup(false);
    layer->addChild(hud);
}
} // namespace

QVUIManager* QVUIManager::shared() {
    if (!s_manager) s_manager = new QVUIManager();
    return s_manager;
}

void QVUIManager::purge() {
    // The delayed call captures the manager, so it has to be stopped before the manager is
    // released.
    if (s_manager && s_manager->pendingRefresh_) QVDelayCall::shared()->stop(s_manager->pendingRefresh_);
    platform::releaseAndNull(s_manager);
}

QVUIManager::~QVUIManager() { dropHuds(); }

void QVUIManager::dropHuds() {
    platform::releaseAndNull(mainMenu_);
    platform::releaseAndNull(chatUI_);
    platform::releaseAndNull(worldMapUI_);
}

void QVUIManager::setWorldMapUI(QVWorldMapUI* ui) {
    platform::assignRetained(worldMapUI_, ui);
}

// --- set-up --------------------------------------------------------------------------

void QVUIManager::setup() {
    // Runs before the mode is looked at, so a mode without a branch here ends up with an empty
    // HUD.
    clear();
    switch (QVModeManager::shared()->getCurrentModeName()) {
    case GAME_MODE_BUILD: setupBuild(); break;
    case GAME_MODE_VIEW: setupView(); break;
    case GAME_MODE_ATTACK: setupAttack(); break;
    case GAME_MODE_REPLAY: setupReplay(); break;
    default: break;
    }
}

void QVUIManager::setupBuild() {
    addHud(QVHeaderUI::shared());
    platform::assignRetained(mainMenu_, QVMainMenuUI::create());
    addHud(mainMenu_);
    platform::assignRetained(worldMapUI_, QVWorldMapUI::create());
    if (worldMapUI_) {
        // Starts hidden; setWorldMapVisible below shows it when the player comes back from another
        // base.
        worldMapUI_->setVisible(false);
        addHud(worldMapUI_);
    }
    if (RTSTriggerFunctionGetTutorialsCompleted::shared()->tutorialsIsCompleted()) {
        platform::assignRetained(chatUI_, QVChatUI::shared());
        addHud(chatUI_);
    }
    const int previous = QVModeManager::shared()->getPreviousMode();
    const bool backFromAnotherBase =
        previous == GAME_MODE_VIEW || previous == GAME_MODE_ATTACK || previous == GAME_MODE_REPLAY;
    // Home from a battle or a visit: back to the map the player picked it from.
    if (backFromAnotherBase && !QVLoginUser::shared()->isInTutorial()) setWorldMapVisible(true);
    if (isUnion_) {
        // Home from an island of the union battle: back to the battle, once.
        setWorldMapVisible(false);
        isUnion_ = false;
        IQVSceneDialogs::shared()->showUnionBattle();
    }
    RTSTriggersConfiguration::shared()->startup();
    RTSTriggers::notify("Startup");
    RTSTriggers::notify("onHome");
    IQVGameLayer* layer = IQVGameLayer::shared();
    // setupView turns this mask on; coming home turns it off again.
    if (layer && layer->getMaskBlackLayer()) layer->getMaskBlackLayer()->setVisible(false);
}

void QVUIManager::setupView() {
    QVInputManager* input = QVInputManager::shared();
    if (!input->getMode(INPUT_MODE_ATTACK)) input->addMode(QVViewMode::create());
    IQVGameLayer* layer = IQVGameLayer::shared();
    if (layer) layer->showDropableArea();
    // After the clear in setup there is no main menu or map HUD left, so this only hides the map
    // layer itself.
    setWorldMapVisible(false);
    addHud(QVHeaderUI::shared());
    addHud(QVVisitorUI::shared());
    if (layer && layer->getMaskBlackLayer()) {
        layer->getMaskBlackLayer()->setup();
        layer->getMaskBlackLayer()->setVisible(true);
    }
}

void QVUIManager::setupAttack() {
    QVInputManager* input = QVInputManager::shared();
    if (!input->getMode(INPUT_MODE_ATTACK)) input->addMode(QVAttackMode::create());
    if (IQVGameLayer* layer = IQVGameLayer::shared()) layer->hideDropableArea();
    addHud(QVHeaderUI::shared());
    addHud(QVVisitorUI::shared());
    addHud(QVBattleFieldUnitsPanel::shared());
    QVEntityManager::shared()->deselectAllBuilding();
    RTSTriggers::notify("BattleBegin");
}

void QVUIManager::setupReplay() {
    addHud(QVReplayUI::shared());
    addHud(QVReplayResultUI::shared());
    // The result panel is already on the layer but stays hidden until something shows it.
    QVReplayResultUI::shared()->setVisible(false);
}

// Resets the counters, tips and menu building along with the HUD, but leaves isUnion_ alone:
// setupBuild reads it right after this call.
void QVUIManager::clear() {
    QVUILayers::shared()->clear();
    dropHuds();
    if (pendingRefresh_) QVDelayCall::shared()->stop(pendingRefresh_);
    // Without the reset, update would take the stopped call for a pending one and never schedule
    // another refresh.
    pendingRefresh_ = 0;
    QVBriefIntroductionUI::shared()->hide();
    updateCount_ = 0;
    refreshCount_ = 0;
    tickCount_ = 0;
    tips_.clear();
    menuBuilding_ = nullptr;
}

// --- world map -----------------------------------------------------------------------

void QVUIManager::setWorldMapVisible(bool visible) {
    if (IQVWorldMap* map = IQVWorldMap::shared()) map->asLayer()->setVisible(visible);
    // The main menu and the map exclude each other: showing one hides the other.
    if (mainMenu_) mainMenu_->setVisible(!visible);
    // Through the HUD's own switch, so that showing it raises "onMap", refreshes its
    // counters and joins the shake listeners.
    if (worldMapUI_) worldMapUI_->setUIVisible(visible);
}

// Asks for more than loading: a map with children that is hidden also gives false.
bool QVUIManager::isWorldMapLoaded() const {
    IQVWorldMap* map = IQVWorldMap::shared();
    return map && map->asLayer()->getChildrenCount() > 0 && map->asLayer()->isVisible();
}

// --- the building menu -----------------------------------------------------------------

void QVUIManager::showMenu(QVBuilding* building) {
    if (!building) return;
    menuBuilding_ = building;
    QVMenuInfoUI::shared()->showMenu(building);
    // The unit is set before the notification, so that triggers answering it find the building
    // just tapped.
    RTSTriggersBiz::shared()->setUnit(building);
    RTSTriggers::notify("onUnitContextMenuPopup");
}

void QVUIManager::hideMenu() {
    menuBuilding_ = nullptr;
    // With false the menu leaves the screen but keeps its own building; only the manager forgets
    // it here.
    QVMenuInfoUI::shared()->hideMenu(false);
}

// --- refreshes, tips, ticks ------------------------------------------------------------

void QVUIManager::update() {
    // Counts every request, even those dropped while loading, whereas refreshCount_ counts the
    // refreshes that ran. Requests at 0, 0.03 and 0.09 seconds add three here and one there.
    ++updateCount_;
    if (QVLoadingScene::inDisplay()) return;
    // The building menu follows at once; the rest of the HUD within a tenth of a second.
    QVMenuInfoUI::shared()->update();
    // Later requests join the waiting refresh without pushing it back, so a steady stream of them
    // cannot hold it off.
    if (pendingRefresh_) return;
    pendingRefresh_ = QVDelayCall::shared()->delayCall(
        this,
        [this](uint32_t, void*) {
            // Zeroed before the elements are told, so that one asking for an update in response
            // schedules a new refresh instead of being swallowed.
            pendingRefresh_ = 0;
            ++refreshCount_;
            QVUIElement::notifyUpdate();
        },
        kRefreshDelay, 1);
}

void QVUIManager::showTip(const std::string& text, int style) {
    // Each tip is also recorded, and the list grows until clear empties it.
    tips_.emplace_back(text, style);
    IQVUIFacade::shared()->addScrollTip(text.c_str(), style);
}

void QVUIManager::tick(float dt) {
    QVCallLog::note("QVUIManager::tick");
    ++tickCount_;
    QVUIElement::notifyTick(dt);
    // The menu's badge is counted once a second; its tick runs with every element's.
    if (mainMenu_) mainMenu_->update();
    if (chatUI_) chatUI_->update();
    QVPlaneAction::shared()->tick();
    IQVWorldMap* map = IQVWorldMap::shared();
    // The map gets its tick only once its container has children; visibility plays no part here.
    if (map && map->getContainer() && map->getContainer()->getChildrenCount() > 0) map->tick(dt);
    // The server's idle texts leave their queue one by one as tips.
    QVIdleMessage::shared()->tick();
}

} // namespace Quarvel
