#include "Engine/IQVBuildingMenu.h"

#include <gtest/gtest.h>

namespace Quarvel {
namespace {

// Below the UI nothing installs the building menu: there is none on screen, and taking it
// down does nothing (the tests' reset installs the game's again afterwards).
TEST(IQVBuildingMenuTest, WithoutTheUIThereIsNoMenu) {
    IQVBuildingMenu::install(nullptr);
    IQVBuildingMenu* menu = IQVBuildingMenu::shared();
    ASSERT_NE(nullptr, menu);
    EXPECT_FALSE(menu->isShow());
    menu->hideMenu(true);
    menu->clear();
    EXPECT_FALSE(menu->isShow());
}

} // namespace
} // namespace Quarvel
