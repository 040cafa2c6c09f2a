/*
 * Opens the shared resource panel for a chosen index and reads its labels back as text. The
 * fixture writes its own string rows to a language file and reloads the language singleton, so the
 * expected wording comes from SetUp. Index 6 yields the power wording and index 1 the oil wording,
 * and each test sets the index before it opens the panel.
 */
#include "View/UI/QVResourceUI.h"

#include <gtest/gtest.h>

#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "View/Core/QVUILayers.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

class QVResourceUITest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        std::string rows = testsupport::uiLanguageRows();
        rows += "\"string\",\"game\",\"power_name\",\"Power\",\"\"\n"
                "\"string\",\"game\",\"power_pro\",\"Produced: \",\"\"\n"
                "\"string\",\"game\",\"power_cost\",\"Used: \",\"\"\n"
                "\"string\",\"game\",\"r2_label\",\"Oil\",\"\"\n"
                "\"string\",\"game\",\"maximum_capacity\",\"Capacity\",\"\"\n";
        testsupport::useLanguageFile(writablePath() + "lang/", rows.c_str());
        // The file is written before this purge and init, so the language object loads a table
        // that already holds the added rows.
        QVLanguage::purge();
        QVLanguage::shared()->init();
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);
    }
    static std::string text(platform::Node* node) { return testsupport::labelText(node); }
};

TEST_F(QVResourceUITest, ThePowerPanelShowsProducedAndUsedOnTwoLines) {
    QVResourceUI* panel = QVResourceUI::shared();
    panel->setIdx(6);
    panel->openDialog(false);
    ASSERT_TRUE(panel->isRunning());
    EXPECT_EQ(text(panel->getLblResTitle()), "Power");
    EXPECT_EQ(text(panel->getLblResCapacity()), "Produced: 0\nUsed: 0");
}

TEST_F(QVResourceUITest, AResourcePanelShowsItsCapacityAndClosesOnATouchOutside) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
    // The capacity goes under index 1, the index handed to the panel below, and 25000 is shown
    // grouped as 25,000.
    QVGameWorld::shared()->setCapacity(1, 25000);   // the visited base's
    QVResourceUI* panel = QVResourceUI::shared();
    panel->setIdx(1);
    panel->openDialog(false);
    EXPECT_EQ(text(panel->getLblResTitle()), "Oil");
    EXPECT_EQ(text(panel->getLblResCapacity()), "Capacity\n25,000");
    tap(centreOf(panel->getNodeContainer()));
    EXPECT_TRUE(panel->isRunning()) << "a touch inside keeps it";
    tap(platform::Vec2(900, 100));
    EXPECT_FALSE(panel->isRunning());
}

} // namespace
} // namespace Quarvel
