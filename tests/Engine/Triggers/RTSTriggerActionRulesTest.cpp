/*
 * Runs small trigger scripts through the real trigger engine and checks how their action lines are
 * counted, evaluated, logged and carried out. Text helpers build the script, the fixture starts it
 * and fires its events, and a counting function shows how many params were evaluated. A variable
 * set by the last action proves that the script survived the lines before it. The remaining tests
 * cover number parsing, prompt targets and the exact sequence of random draws behind unit
 * creation.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/Triggers/IRTSTriggerFunction.h"
#include "Engine/Triggers/RTSTriggerActionParams.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersVariables.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Platform/Core/Log.h"
#include "support/TriggerWorld.h"

using namespace Quarvel;

namespace {

// The text goes between quotes without escaping, so it must hold no quote or backslash of its own.
std::string param(const std::string& text) {
    return "params { type: RTS_TRIGGERS_PARAM_CONSTANT data: \"" + text + "\" } ";
}
// Reading this param calls the registered function, which makes an evaluation visible as a count;
// its value \"7\" also passes as a number.
std::string counted() { return "params { type: RTS_TRIGGERS_PARAM_FUNCTION data: \"Count\" } "; }
std::string line(const std::string& key, std::initializer_list<std::string> params) {
    std::string text = "actions { key: \"" + key + "\" ";
    for (const std::string& p : params) text += p;
    return text + "} ";
}

struct CountFunction : IRTSTriggerFunction {
    int calls = 0;
    std::string getValue(const RTSConfig::RTSCfgTriggerParam*) override {
        ++calls;
        return "7";
    }
};

class RTSTriggerActionRulesTest : public testsupport::TutorialWorldTest {
protected:
    // "lesson" runs the lines on "Go", then marks that the script went on.
    void run(const std::string& lines) {
        // Two stages are needed: \"Startup\" fires \"hello\", which adds \"lesson\", and only then
        // can \"Go\" reach the lines under test. The two notifications below must keep this order.
        startScript("version: 1 triggers { id: \"hello\" events { key: \"Startup\" } "
                    "actions { key: \"AddTrigger\" " + param("lesson") + "} } "
                    "triggers { id: \"lesson\" events { key: \"Go\" } " + lines +
                    line("SetVariable", {param("after"), param("ran")}) + "} ");
        // The engine is given the address of the fixture's own member, so it has to be registered
        // before \"Go\" evaluates any param that names it.
        RTSTriggersConfiguration::shared()->addFunction("Count", &count);
        RTSTriggers::notify("Startup");
        RTSTriggers::notify("Go");
    }
    // Gives each table row a fresh world within one test. The old world is torn down before the
    // process state is reset, and the new one is left standing for the test framework's own final
    // TearDown.
    void restart() {
        TearDown();
        testsupport::resetProcessState();
        SetUp();
        count.calls = 0;
    }
    CountFunction count;
};

} // namespace

// A line the script gets wrong is logged with its trigger's id and skipped; the lines
// after it run. A line with the right count evaluates every param, used or not; a line
// with the wrong count evaluates none.
TEST_F(RTSTriggerActionRulesTest, ABadLineIsLoggedWithItsTriggerAndTheScriptRunsOn) {
    struct Case {
        const char* what;
        std::string lines;
        std::string logged;   // empty: nothing logged
        int evaluated;
    };
    // The count is checked before any param is evaluated, and number checks come after all of
    // them: with \"five\" as param 2, the counted param 4 has still run, hence 1. A pause is
    // exempt from the count check and evaluates nothing.
    const std::vector<Case> cases = {
        {"too few", line("SetVariable", {counted()}), "lesson: SetVariable: takes 2 params, has 1, skipped", 0},
        {"too many", line("CreateUnit", {counted(), counted(), counted(), counted(), counted(), counted()}),
         "lesson: CreateUnit: takes 5 params, has 6, skipped", 0},
        {"none where one is taken", line("ClearAttackerUnits", {counted()}),
         "lesson: ClearAttackerUnits: takes 0 params, has 1, skipped", 0},
        {"a text for a number",
         line("CreateUnit", {param("1"), param("five"), param("302"), counted(), param("0")}),
         "lesson: CreateUnit: param 2 \\\"five\\\" is not a number, skipped", 1},
        {"a number with a tail", line("SetEnergy", {param("1"), param("50%")}),
         "lesson: SetEnergy: param 2 \\\"50%\\\" is not a number, skipped", 0},
        {"an unknown keyword", line("Teleport", {counted()}), "lesson: unknown action \\\"Teleport\\\", skipped", 0},
        {"every param runs though unused", line("RemoveUnit", {counted(), counted(), counted()}), "", 3},
        {"a trace evaluates its value", line("TraceNumber", {param("x"), counted()}), "", 1},
        {"the empty text reads as 0", line("SetEnergy", {param("1"), param("")}), "", 0},
        {"any count for a pause", line("GamePause", {counted(), counted()}), "", 0},
    };
    for (const Case& c : cases) {
        restart();
        // Messages from the previous row or from the restart would otherwise satisfy or spoil the
        // checks below.
        platform::LogBuffer::clear();
        run(c.lines);
        EXPECT_EQ("ran", RTSTriggersVariables::shared()->getVariable("after", "")) << c.what;
        std::string logged = c.logged;
        // The expected texts carry a backslash before each quote, while the log has bare quotes.
        // Each pair is cut to one quote, so the search ends once no pair is left.
        for (size_t at; (at = logged.find("\\\"")) != std::string::npos;) logged.replace(at, 2, "\"");
        if (logged.empty()) {
            EXPECT_FALSE(platform::LogBuffer::contains("skipped")) << c.what;
        } else {
            EXPECT_TRUE(platform::LogBuffer::contains(logged)) << c.what << ": " << logged;
        }
        EXPECT_EQ(c.evaluated, count.calls) << c.what;
    }
}

TEST_F(RTSTriggerActionRulesTest, NumbersAreWholeTextsOfDigits) {
    // Spaces around the number and exponents are accepted, and the empty text counts as a number.
    // The whole text must be used up, and \"nan\" and \"inf\" are refused although the C library's
    // parsers accept them.
    for (const char* yes : {"", "0", "-12", "3.75", " 8", "1e3", "9 "}) {
        EXPECT_TRUE(RTSTriggerActionParams::isNumber(yes)) << yes;
    }
    for (const char* no : {"abc", "12abc", "1,5", "-", "nan", "inf"}) {
        EXPECT_FALSE(RTSTriggerActionParams::isNumber(no)) << no;
    }
}

// The prompt targets come in blocks of 10000 per screen; target 0 is none and hides the
// tutorial pointer.
TEST_F(RTSTriggerActionRulesTest, PromptTargetsAreAskedForByBlock) {
    RTSTriggerActionPromptUI* prompt = RTSTriggerActionPromptUI::shared();
    struct Case {
        int target, kind;
        bool prompted;
    };
    // A target matches when it is above 0 and its quotient by 10000 equals that of the kind asked
    // for: 19999 and 10000 both give 1, 20000 gives 2. Division cuts toward zero, so 5 matches -3
    // in block 0, while -5 fails for not being positive.
    const Case cases[] = {
        {10000, 10000, true}, {19999, 10000, true}, {20000, 10000, false}, {10001, 10000, true},
        {10001, 10999, true}, {30002, 30001, true}, {9999, 10000, false},  {0, 0, false},
        {100002, 100001, true}, {110000, 100000, false}, {5, -3, true},    {-5, -3, false},
    };
    for (const Case& c : cases) {
        prompt->setCurrentTarget(c.target, "");
        EXPECT_EQ(c.prompted, prompt->isPrompt(c.kind)) << c.target << " asked as " << c.kind;
    }
    // The pointer is shown first so that hiding it can be observed; a nonzero target leaves it
    // visible.
    RTSUIPrompt::shared()->show(100, 100, 0);
    prompt->setCurrentTarget(20001, "3");
    EXPECT_TRUE(RTSUIPrompt::shared()->getContainer()->isVisible());
    prompt->setCurrentTarget(0, "");
    EXPECT_FALSE(RTSUIPrompt::shared()->getContainer()->isVisible());
    EXPECT_EQ(0, prompt->getCurrentTarget());
}

// "CreateUnit" draws from the battle generator, for each unit in turn: the side (below 1),
// the type (below 1), then x and y, each -10 up to 9 around the point. A type the battle
// data lacks is logged and its draws are still made, so that a replay keeps in step.
TEST_F(RTSTriggerActionRulesTest, CreateUnitDrawsSideTypeXAndYForEachUnitInTurn) {
    QVRandom* battle = QVGlobals::shared()->battleRandom;
    battle->init(4242);
    // Side 0 and type 0 ask for random choices; the 6 is the number of units, and the last two
    // values are the centre point.
    run(line("CreateUnit", {param("0"), param("6"), param("0"), param("400"), param("-300")}));

    QVRandom reference;
    reference.init(4242);
    const int types[] = {302, 303, 304, 310, 314};
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        // The upper bound is exclusive, so this gives 1 or 2, and the offsets below give -10 to 9.
        // The order of these four draws has to mirror the action's, since swapping two would shift
        // every later value.
        const int side = reference.nextInt(1, 3);
        const int type = types[reference.nextInt(5)];
        const int x = 400 + reference.nextInt(-10, 10);
        const int y = -300 + reference.nextInt(-10, 10);
        // The skip stands after all four draws; moving it up would put the reference out of step
        // with the battle generator.
        if (type == 304 || type == 314) continue;   // not in the battle data
        expected.push_back(std::to_string(type) + (side == 1 ? " attacker " : " defender ") + std::to_string(x) +
                           "," + std::to_string(y));
    }
    std::vector<std::string> made;
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        const platform::Vec2 p = unit->getModel()->getPosition();
        made.push_back(unit->getModel()->getType() +
                       (unit->getOwnerPlayer() == attacker() ? " attacker " : " defender ") +
                       std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    EXPECT_EQ(expected, made);
    // Equal next values show that both generators stand at the same place in their sequence.
    EXPECT_EQ(reference.nextInt(), battle->nextInt());   // no draw more, none fewer

    restart();
    // The generator is fetched again after the restart instead of going through the earlier
    // pointer. A count of 0 must leave it untouched, so its first draw equals that of a fresh one
    // with seed 7.
    QVGlobals::shared()->battleRandom->init(7);
    run(line("CreateUnit", {param("0"), param("0"), param("0"), param("0"), param("0")}));
    QVRandom untouched;
    untouched.init(7);
    EXPECT_EQ(untouched.nextInt(), QVGlobals::shared()->battleRandom->nextInt());
    EXPECT_TRUE(RTSUnitManager::shared()->getUnits().empty());
}
