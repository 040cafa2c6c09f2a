#pragma once

#include <string>

namespace Quarvel {

class QVBuilding;

// The screens the game's modes run on, as the game below the UI asks for them: the HUD a
// mode sets up and keeps ticking, its refreshes and floating tips, the building menu, the
// world map's visibility, the header's resource counts, and what the start and the end of
// a battle or a replay show. The UI installs its screens at start-up (the UI manager and
// the HUD pieces); until then, and in the tests of the layers below the UI, nothing is
// shown and every question answers "nothing there".
class IQVModeScreens {
public:
    // The installed screens, or the ones that show nothing.
    static IQVModeScreens* shared();
    // Installs the UI's screens (not owned); null goes back to the ones that show nothing.
    static void install(IQVModeScreens* screens);

    virtual ~IQVModeScreens() = default;

    // --- the HUD of the current mode ---
    // The HUD of the current mode, after emptying the screen layers.
    virtual void setup() {}
    // Empties the screen layers and forgets the HUDs, the tips and a pending refresh.
    virtual void clear() {}
    // A HUD refresh request: the building menu at once, the HUD pieces within 0.1 s.
    virtual void update() {}
    // Once a second: the HUD pieces' tick.
    virtual void tick(float) {}

    // --- the building menu ---
    // The context menu of one building, hidden, and its building while shown (null otherwise).
    virtual void showMenu(QVBuilding*) {}
    virtual void hideMenu() {}
    virtual QVBuilding* getMenuBuilding() { return nullptr; }

    // --- the world map ---
    // Shows or hides the world map and its HUD, and the main menu the other way.
    virtual void setWorldMapVisible(bool) {}

    // --- the header ---
    // The count of a resource type (0 metal, 1 oil, 2 uranium) rolling to its new stock
    // by the change.
    virtual void showResourceChange(float, int, int) {}
    // Whether the header shows the third resource (uranium).
    virtual void setThirdResource(bool) {}
    // The header's build tips.
    virtual void showHeaderUpEffect() {}

    // --- the moments of the modes ---
    // The visitor HUD's attack button takes touches again (after the neighbour check).
    virtual void enableAttackButton() {}
    // The result of the battle just ended; the tutorial's battle has a box of its own.
    virtual void showAttackResult(bool) {}
    // The replay's end: its HUD goes and its result shows.
    virtual void showReplayResult() {}
};

} // namespace Quarvel
