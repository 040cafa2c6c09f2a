#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVBuilding;
class QVWorldMapUI;

// Refreshes the HUD on demand and shows short scrolling tips.
class QVUIManager : public platform::Ref {
public:
    static QVUIManager* shared();
    static void purge();
    // Forgets the tips and refreshes asked so far (a world clear).
    void clear();

    void update();                                   // refreshes every HUD piece
    void tick(float dt);                             // once a second: the HUD pieces' tick
    void showTip(const std::string& text, int style);
    // The building context menu: shown for one building (the trigger engine learns the
    // building's unit and hears "onUnitContextMenuPopup"), hidden, and its building while
    // shown (null otherwise).
    void showMenu(QVBuilding* building);
    void hideMenu();
    QVBuilding* getMenuBuilding() const { return menuBuilding_; }

    int getUpdateCount() const { return updateCount_; }
    int getTickCount() const { return tickCount_; }
    const std::vector<std::pair<std::string, int>>& getShownTips() const { return tips_; }

    // The world-map HUD, retained; null until the build mode makes it.
    QVWorldMapUI* getWorldMapUI() const { return worldMapUI_; }
    void setWorldMapUI(QVWorldMapUI* ui);
    // Shows or hides the world map (and its HUD with it).
    void setWorldMapVisible(bool visible);
    // The alliance-battle flag: the next build-mode setup opens the alliance battle dialog.
    bool getIsUnion() const { return isUnion_; }
    void setIsUnion(bool isUnion) { isUnion_ = isUnion; }

private:
    QVUIManager() = default;
    ~QVUIManager() override;

    int updateCount_ = 0;
    int tickCount_ = 0;
    std::vector<std::pair<std::string, int>> tips_;   // what was asked to show, in order
    QVBuilding* menuBuilding_ = nullptr;              // not owned
    QVWorldMapUI* worldMapUI_ = nullptr;
    bool isUnion_ = false;
};

} // namespace Quarvel
