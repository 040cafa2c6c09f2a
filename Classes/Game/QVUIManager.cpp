/*
 * Keeps the HUD's shared state: call counters, the list of tips, the building whose menu is open
 * and the world-map HUD. Opening a menu goes through the menu view and then the trigger engine,
 * while each tick also drives the idle messages. The world-map HUD and the alliance-battle flag
 * survive clear().
 */
#include "Game/QVUIManager.h"

#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVIdleMessage.h"
#include "Model/QVBuilding.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/QVWorldMapUI.h"

namespace Quarvel {

namespace {
QVUIManager* s_manager = nullptr;
}

QVUIManager* QVUIManager::shared() {
    if (!s_manager) s_manager = new QVUIManager();
    return s_manager;
}

void QVUIManager::purge() {
    platform::releaseAndNull(s_manager);
}

QVUIManager::~QVUIManager() {
    if (worldMapUI_) worldMapUI_->release();
}

void QVUIManager::setWorldMapUI(QVWorldMapUI* ui) {
    platform::assignRetained(worldMapUI_, ui);
}

void QVUIManager::setWorldMapVisible(bool visible) {
    // The map and its HUD are checked separately, since either may be absent.
    if (QVWorldMap* map = QVGlobals::shared()->worldMap) map->setVisible(visible);
    if (worldMapUI_) worldMapUI_->setVisible(visible);
}

void QVUIManager::clear() {
    updateCount_ = 0;
    tickCount_ = 0;
    tips_.clear();
    // Only the pointer is forgotten here; hiding the menu view is left to hideMenu().
    menuBuilding_ = nullptr;
}

void QVUIManager::showMenu(QVBuilding* building) {
    if (!building) return;
    menuBuilding_ = building;
    QVMenuInfoUI::shared()->showMenu(building);
    // Set before the event is raised, so a trigger reacting to it can already find this building.
    RTSTriggersBiz::shared()->setUnit(building);
    RTSTriggers::notify("onUnitContextMenuPopup");
}

void QVUIManager::hideMenu() {
    menuBuilding_ = nullptr;
    QVMenuInfoUI::shared()->hideMenu(false);
}

void QVUIManager::update() {
    ++updateCount_;
}

void QVUIManager::showTip(const std::string& text, int style) {
    tips_.emplace_back(text, style);
}

void QVUIManager::tick(float) {
    QVCallLog::note("QVUIManager::tick");
    ++tickCount_;
    // The server's idle texts leave their queue one by one as tips.
    QVIdleMessage::shared()->tick();
}

} // namespace Quarvel
