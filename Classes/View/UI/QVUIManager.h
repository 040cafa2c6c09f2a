#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {
struct Size;
}

namespace Quarvel {

class QVBuilding;
class QVChatUI;
class QVData;
class QVMainMenuUI;
class QVWorldMapUI;

// Puts the HUD of the current game mode on screen and keeps it ticking: each set-up
// empties the screen layers, builds the mode's HUD, adds its touch mode and raises the
// trigger events with which the tutorial reacts to the mode. It also opens and closes the
// building menu, shows short scrolling tips and gathers HUD refresh requests, so that
// many within 0.1 s refresh the HUD once. The game below the UI reaches it through the
// mode screens it asks for (Game/IQVModeScreens.h), installed at start-up.
class QVUIManager : public platform::Ref {
public:
    static QVUIManager* shared();
    static void purge();

    // The HUD of the current mode (after emptying the screen).
    void setup();
    // Empties the screen layers and forgets the HUDs, the tips and a pending refresh.
    void clear();

    // The HUD refresh request: the building menu at once, the HUD pieces within 0.1 s.
    void update();
    void tick(float dt);                             // once a second: the HUD pieces' tick
    void showTip(const std::string& text, int style);
    // The building context menu: shown for one building (the trigger engine learns the
    // building's unit and hears "onUnitContextMenuPopup"), hidden, and its building while
    // shown (null otherwise).
    void showMenu(QVBuilding* building);
    void hideMenu();
    QVBuilding* getMenuBuilding() const { return menuBuilding_; }

    // Requests of a HUD refresh so far, and the refreshes they caused.
    int getUpdateCount() const { return updateCount_; }
    int getRefreshCount() const { return refreshCount_; }
    bool isRefreshPending() const { return pendingRefresh_ != 0; }
    int getTickCount() const { return tickCount_; }
    const std::vector<std::pair<std::string, int>>& getShownTips() const { return tips_; }

    // The HUDs of the own base, retained; null outside build mode (the chat also in the
    // tutorial).
    QVMainMenuUI* getMainMenuUI() const { return mainMenu_; }
    QVChatUI* getChatUI() const { return chatUI_; }
    QVWorldMapUI* getWorldMapUI() const { return worldMapUI_; }
    void setWorldMapUI(QVWorldMapUI* ui);
    // Shows or hides the world map and its HUD, and the main menu the other way.
    void setWorldMapVisible(bool visible);
    // The world map exists, has children and is shown.
    bool isWorldMapLoaded() const;

    // The alliance-battle flag: the next build-mode setup opens the alliance battle dialog.
    bool getIsUnion() const { return isUnion_; }
    void setIsUnion(bool isUnion) { isUnion_ = isUnion; }

    // Hooks a HUD may take up; empty here.
    void showStarupDialog(QVData* record) { (void)record; }
    void showUpgradedDialog(int level) { (void)level; }
    void resize(const platform::Size& size) { (void)size; }

private:
    QVUIManager() = default;
    ~QVUIManager() override;
    void setupBuild();
    void setupView();
    void setupAttack();
    void setupReplay();
    void dropHuds();

    QVMainMenuUI* mainMenu_ = nullptr;   // retained
    QVChatUI* chatUI_ = nullptr;         // retained
    uint32_t pendingRefresh_ = 0;        // delayed-call id
    QVWorldMapUI* worldMapUI_ = nullptr; // retained
    bool isUnion_ = false;
    int updateCount_ = 0;
    int refreshCount_ = 0;
    int tickCount_ = 0;
    std::vector<std::pair<std::string, int>> tips_;   // what was asked to show, in order
    QVBuilding* menuBuilding_ = nullptr;              // not owned
};

} // namespace Quarvel
