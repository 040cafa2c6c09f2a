#include "ScriptEventsPlacing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ScriptReader.h"
#include "ScriptRunner.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVBuildDlg.h"
#include "support/DialogHarness.h"
#include "support/ScriptPlay.h"

using namespace Quarvel;
using quarvel_launcher::ScriptLine;
using quarvel_launcher::ScriptReader;
using quarvel_launcher::ScriptRunner;

namespace {

// The own base: the base centre at level 2, the stores full enough for any card.
class ScriptEventsPlacingTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}])");
        stocks(50000, 50000, 500);
    }
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    static std::string play(const std::string& text) { return testsupport::playScript(text); }
};

} // namespace

// "expect trigger" counts what the game raised since it started: a card of the build
// panel raises "BuildCreate" once, and a count that differs fails saying how many came.
TEST_F(ScriptEventsPlacingTest, ATriggerEventIsCountedSinceTheStart) {
    EXPECT_EQ("line 1: expect trigger BuildCreate: the trigger event BuildCreate was raised 0 times since the start",
              play("expect trigger BuildCreate\n"));
    QVBuildDlg::shared()->openDialog(QVBuildDlg::LIST_BUILDINGS, 2);
    frame();
    QVBuildDlgCell* card = QVBuildDlg::shared()->cellAt(0);
    ASSERT_TRUE(card && card->getMember("m_clickArea"));
    tapAt(centreOf(card->getMember("m_clickArea")));
    EXPECT_EQ("", play("expect trigger BuildCreate\nexpect trigger BuildCreate 1\n"));
    EXPECT_EQ("line 1: expect trigger BuildCreate 2: the trigger event BuildCreate was raised 1 time since the start",
              play("expect trigger BuildCreate 2\n"));
}

// A finger reaches only the screen: "tap @NAME" waits for a card still sliding in, and a
// member that stays off the screen fails saying where it is.
TEST_F(ScriptEventsPlacingTest, ATapWaitsForTheMemberToComeOnTheScreen) {
    QVBuildDlg::shared()->openDialog(QVBuildDlg::LIST_BUILDINGS, 2);
    ASSERT_LT(ScriptRunner::centreOf(ScriptRunner::findNamed("@cell:0")).y, 0) << "the strip starts below the screen";
    EXPECT_EQ("", play("tap @cell:0\nexpect dialogs none\nexpect trigger BuildCreate 1\n"));

    QVBuildDlg::shared()->openDialog(QVBuildDlg::LIST_BUILDINGS, 2);
    frameSeconds(0.5);
    QVBuildDlg::shared()->setPositionY(-2000);
    const platform::Vec2 at = ScriptRunner::centreOf(ScriptRunner::findNamed("@cell:0"));
    char where[64];
    std::snprintf(where, sizeof where, "%.0f,%.0f", at.x, at.y);
    EXPECT_EQ(std::string("line 1: tap @cell:0: @cell:0 is off the screen at ") + where, play("tap @cell:0\n"));
    EXPECT_EQ(1u, triggerEvents("BuildCreate"));
}
