/*
 * Checks the icon a building shows through "expect icon", first on a placed building and then on
 * lines the reader refuses. The building takes its icon up or drops it when it ticks, so each
 * change of the award state is followed by a tick before a script looks.
 */
#include "ScriptEventsEcon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/QVBuilding.h"
#include "Platform/Scene/Director.h"
#include "ScriptReader.h"
#include "ScriptRunner.h"
#include "View/Dlg/QVAwardDlg.h"
#include "support/BaseWorld.h"
#include "support/ScriptPlay.h"

using quarvel_launcher::ScriptLine;
using quarvel_launcher::ScriptReader;
using quarvel_launcher::ScriptRunner;

namespace {

std::string play(const std::string& text) { return testsupport::playScript(text); }

class ScriptIconTest : public testsupport::BaseWorldTest {};

// The map reward store holds up the award icon while a gift waits and drops it once the
// last is received; the expectation names what the building shows instead.
TEST_F(ScriptIconTest, ABuildingsStateIconIsExpectedByItsNumber) {
    Quarvel::QVAwardDlg::shared()->setIsShow(true);
    Quarvel::QVBuilding* store = place(R"({"id": 40, "t": 60, "l": 1})", 30, 10);
    ASSERT_NE(nullptr, store);
    // Without this tick the building would not yet have turned the award state into icon 17.
    store->tick(1);
    EXPECT_EQ("", play("expect icon 40 17\n"));
    EXPECT_EQ("line 1: expect icon 40 none: building 40 shows icon 17", play("expect icon 40 none\n"));

    Quarvel::QVAwardDlg::shared()->setIsShow(false);
    store->tick(1);
    EXPECT_EQ("", play("expect icon 40 none\n"));
    EXPECT_EQ("line 1: expect icon 40 17: building 40 shows no icon", play("expect icon 40 17\n"));
    EXPECT_EQ("line 1: expect icon 99 none: no building 99", play("expect icon 99 none\n"));
}

// Needs no world, since these lines stop in the reader. A bad ID or a missing value gets the usage
// text, while a bad icon word is named itself.
TEST(ScriptIconReadTest, AnIconIsANumberOrNone) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"expect icon 40 award\n", "error: line 1: expect: 'award' is no icon number (or none)"},
        {"expect icon 40\n", "error: line 1: expect: icon takes ID N|none"},
        {"expect icon x 17\n", "error: line 1: expect: icon takes ID N|none"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error, play(c.script)) << c.script;
}

} // namespace
