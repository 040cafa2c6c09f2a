#include "Game/IQVModeScreens.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace Quarvel {
namespace {

// Below the UI nothing installs the modes' screens: every request shows nothing and every
// question answers "nothing there" (the tests' reset installs the game's again afterwards).
TEST(IQVModeScreensTest, WithoutTheUIAModeShowsNothing) {
    IQVModeScreens::install(nullptr);
    IQVModeScreens* screens = IQVModeScreens::shared();
    ASSERT_NE(nullptr, screens);
    screens->setup();
    screens->update();
    screens->tick(1);
    screens->showMenu(nullptr);
    screens->setWorldMapVisible(true);
    screens->showResourceChange(100, 20, 0);
    screens->showAttackResult(false);
    screens->showReplayResult();
    EXPECT_EQ(nullptr, screens->getMenuBuilding());
    screens->clear();
}

} // namespace
} // namespace Quarvel
