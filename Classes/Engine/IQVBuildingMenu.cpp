/*
 * Hands out the installed menu or a do-nothing one, so callers of shared need no null check before
 * hiding or asking.
 */
#include "Engine/IQVBuildingMenu.h"

namespace Quarvel {

namespace {

IQVBuildingMenu*& installed() {
    static IQVBuildingMenu* menu = nullptr;
    return menu;
}

} // namespace

IQVBuildingMenu* IQVBuildingMenu::shared() {
    static IQVBuildingMenu none;
    IQVBuildingMenu* menu = installed();
    return menu ? menu : &none;
}

void IQVBuildingMenu::install(IQVBuildingMenu* menu) {
    installed() = menu;
}

} // namespace Quarvel
