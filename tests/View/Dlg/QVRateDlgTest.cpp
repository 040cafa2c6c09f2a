/*
 * Checks the rating path from both ends: QVRateSupport::rateApp called directly, and the dialog
 * that a base centre opens through showRateDialog. Nothing leaves the process, because the Java
 * bridge records its calls and the tests read the opened addresses from that record. The "Rated"
 * config value links the steps: the dialog's button sets it, the save exports it, and the base
 * centre reads it before opening the dialog again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Game/QVLoginUser.h"
#include "Model/QVBaseCenter.h"
#include "Platform/Android/JavaBridge.h"
#include "View/Dlg/QVRateDlg.h"
#include "Foundation/QVRateSupport.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

class QVRateDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        // Each text equals its own key, so the label checks below compare against keys.
        useDialogTexts(R"("string","game","rate_lable","rate_lable",""
"string","game","rate_tip","rate_tip",""
"string","game","btn_open","btn_open",""
)");
        platform::JavaBridge::shared().clearCalls();
    }
    // The environment outlives a test, so a store page set here would otherwise leak into later
    // ones.
    void TearDown() override {
        ::unsetenv("QV_STORE_PAGE");
        DialogHarness::TearDown();
    }
    // The addresses the device was asked to open, in order.
    static std::vector<std::string> openedUrls() {
        std::vector<std::string> urls;
        for (const platform::JavaCall& call : platform::JavaBridge::shared().callsOf("invoke")) {
            // Only "invoke" calls with two arguments and a first argument of 3 count; the second
            // argument is then the address.
            if (call.arguments.size() == 2 && call.arguments[0].intValue == 3) urls.push_back(call.arguments[1].stringValue);
        }
        return urls;
    }
};

TEST_F(QVRateDlgTest, RateAppOpensTheStorePageOfTheSettings) {
    QVRateSupport::rateApp();
    ::setenv("QV_STORE_PAGE", "market://details?id=org.example.game", 1);
    // The variable is looked up at each call: the first call ran without it and used the default
    // page.
    QVRateSupport::rateApp();
    EXPECT_EQ((std::vector<std::string>{QVRateSupport::kDefaultStorePage, "market://details?id=org.example.game"}),
              openedUrls());
}

TEST_F(QVRateDlgTest, TheButtonRatesAndRemembersIt) {
    loadBuildings(R"([{"id": 1, "t": 14, "l": 3, "x": 20, "y": 20}])");
    auto* centre = dynamic_cast<QVBaseCenter*>(building(1));
    ASSERT_NE(nullptr, centre);
    centre->showRateDialog();
    ASSERT_NE(nullptr, top<QVRateDlg>());
    EXPECT_EQ("rate_lable", text("lblTitle"));
    EXPECT_EQ("rate_tip", text("lblDesc"));
    EXPECT_TRUE(shown("btnDetermine"));
    for (const char* hidden : {"nodeCredits", "grpCard", "lblCredits", "btnCredits"}) {
        EXPECT_FALSE(shown(hidden)) << hidden;
    }
    EXPECT_FALSE(shown("btnReturn")) << "nothing waits beneath";
    ASSERT_TRUE(tap("btnDetermine"));
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(std::vector<std::string>{QVRateSupport::kDefaultStorePage}, openedUrls());
    EXPECT_EQ(1, QVLoginUser::shared()->getConfigAsInteger("Rated"));
    QVData* save = QVJson::decode("{}");
    QVLoginUser::shared()->exportData(save);
    EXPECT_EQ(1, save->getItem("stats")->getInteger("Rated")) << "it travels with the next save";
    save->release();

    // Rated: the base centre opens nothing.
    centre->showRateDialog();
    EXPECT_EQ(nullptr, topDialog());
    // A close button closes without rating.
    QVLoginUser::shared()->setConfig("Rated", 0);
    centre->showRateDialog();
    ASSERT_TRUE(tap("btnClose"));
    EXPECT_EQ(nullptr, topDialog());
    // Still the one address from the earlier tap on btnDetermine, so closing added none.
    EXPECT_EQ(1u, openedUrls().size());
}

} // namespace
