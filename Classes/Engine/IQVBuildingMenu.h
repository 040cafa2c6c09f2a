#pragma once

namespace Quarvel {

// The context menu over the building the player tapped, as the layers below the HUD use
// it: the trigger actions and the buildings take it down, the screen layers forget its
// building when they are emptied, and the touch elements on the ground answer only while
// it is shown. The UI installs its menu at start-up; until then, and in the tests of the
// layers below the UI, there is no menu: it is never shown and hiding it does nothing.
class IQVBuildingMenu {
public:
    // The installed menu, or none.
    static IQVBuildingMenu* shared();
    // Installs the UI's menu (not owned); null goes back to none.
    static void install(IQVBuildingMenu* menu);

    virtual ~IQVBuildingMenu() = default;

    // Takes the menu off the screen; with clear it also forgets its building.
    virtual void hideMenu(bool) {}
    // Forgets the menu's building.
    virtual void clear() {}
    virtual bool isShow() { return false; }
};

} // namespace Quarvel
