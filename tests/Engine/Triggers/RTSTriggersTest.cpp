/*
 * Builds trigger scripts as protobuf text, loads them into the shared trigger registry and raises
 * named events to check which triggers run, in what order, and what state they leave. Small text
 * helpers nest into one another to form a script; the fixture's start() loads it and binds
 * recording objects whose contents the tests read back. Loading comes first, then the "Startup"
 * event arms dispatch, and only then do other events reach active triggers. The active list,
 * pending removals, variables and delayed calls live in singletons that the tests read directly.
 * Delayed calls are driven by hand, by advancing the platform clock and calling tick().
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/Triggers/IRTSTriggerAction.h"
#include "Engine/Triggers/IRTSTriggerFunction.h"
#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggerScriptActions.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Engine/Triggers/RTSTriggersVariables.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVStorage.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "support/TriggerWorld.h"

using namespace Quarvel;

namespace {

// --- scripts written as text ---
std::string constant(const std::string& text) {
    // The text goes between the quotes unescaped, so it must not contain a quote of its own.
    return "params { type: RTS_TRIGGERS_PARAM_CONSTANT data: \"" + text + "\" }";
}
std::string variable(const std::string& name) {
    return "params { type: RTS_TRIGGERS_PARAM_VARIABLE data: \"" + name + "\" }";
}
// Arguments are complete "params { ... }" texts placed inside the outer braces, so a function
// parameter carries its arguments in its own params field and calls can nest to any depth.
std::string function(const std::string& keyword, std::initializer_list<std::string> args = {}) {
    std::string text = "params { type: RTS_TRIGGERS_PARAM_FUNCTION data: \"" + keyword + "\" ";
    for (const std::string& arg : args) text += arg + " ";
    return text + "}";
}
// The kind is the field name in the trigger record: "events", "conditions" or "actions". The
// trailing space lets members be joined with a plain + to form a trigger body.
std::string member(const char* kind, const std::string& key, std::initializer_list<std::string> params) {
    std::string text = std::string(kind) + " { key: \"" + key + "\" ";
    for (const std::string& param : params) text += param + " ";
    return text + "} ";
}
std::string event(const std::string& name) { return member("events", name, {}); }
std::string action(const std::string& key, std::initializer_list<std::string> params = {}) {
    return member("actions", key, params);
}
// The key is fixed to "CheckBool". With the parameters used here, "True" with "True" holds and
// "True" with "False" does not.
std::string condition(std::initializer_list<std::string> params) { return member("conditions", "CheckBool", params); }
// An empty group leaves the field out altogether, which makes the trigger one of those found under
// the empty group name.
std::string trigger(const std::string& id, const std::string& body, const std::string& group = "") {
    std::string text = "triggers { id: \"" + id + "\" ";
    if (!group.empty()) text += "group: \"" + group + "\" ";
    return text + body + "} ";
}
// The version has to be written, because it is a required field and a record without it does not
// count as complete.
std::string script(std::initializer_list<std::string> triggers) {
    std::string text = "version: 1 ";
    for (const std::string& t : triggers) text += t;
    return text;
}
// "Log"(text) writes down that it ran.
std::string logs(const std::string& text) { return action("Log", {constant(text)}); }

// Stand-ins for game code reached through the keyword seam: an action that writes its
// text down, an action that raises an event at once (as opening a dialog does) and a
// function that counts its calls.
struct LogAction : IRTSTriggerAction {
    // Grows through the whole test, so its order is the order in which the actions ran, across
    // nested walks too.
    std::vector<std::string> lines;
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override {
        // The parameter is evaluated, not copied, so a variable or function would be written down
        // as its value. Any other parameter count leaves no line.
        if (member->params_size() == 1) lines.push_back(RTSTriggersUtil::getValue(&member->params(0)));
    }
};
struct RaiseAction : IRTSTriggerAction {
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override {
        // The notify call happens inside the action, so a nested walk finishes before the raising
        // trigger reaches its next action. Parameter 0 is read without a count check, so scripts
        // must pass one.
        RTSTriggers::shared()->notify(RTSTriggersUtil::getValue(&member->params(0)));
    }
};
// The answer is fixed to "True", so the outcome of a condition is decided by its other parameter,
// while the counter tells how many conditions were evaluated at all.
struct CountFunction : IRTSTriggerFunction {
    int calls = 0;
    std::string getValue(const RTSConfig::RTSCfgTriggerParam*) override {
        ++calls;
        return "True";
    }
};

// Keeps the order of the active list, so comparing the result checks the order of activation as
// well as membership.
std::vector<std::string> activeIds() {
    std::vector<std::string> ids;
    for (const RTSConfig::RTSCfgTrigger* t : RTSTriggers::shared()->getActiveTriggers()) ids.push_back(t->id());
    return ids;
}

// The cut runs from the first opening to the last closing brace, so the inner braces of nested
// function arguments stay in the body.
RTSConfig::RTSCfgTriggerParam param(const std::string& text) {
    RTSConfig::RTSCfgTriggerParam parsed;
    // The helpers write "params { ... }"; a lone parameter is its body.
    const std::string body = text.substr(text.find('{') + 1, text.rfind('}') - text.find('{') - 1);
    // A parse failure is reported with the body but does not stop the test; the caller then goes
    // on with whatever was parsed.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(body, &parsed)) << body;
    return parsed;
}

// Loads a script and binds the recording objects. The registry is given the addresses of this
// fixture's members, so those bindings are only good while the fixture of the running test exists.
class RTSTriggersTest : public testsupport::TriggerWorldTest {
protected:
    void start(std::initializer_list<std::string> triggers) {
        startScript(this, script(triggers));
        // Binding follows the loading of the script because the registry answers no lookup before
        // its startup.
        RTSTriggersConfiguration* registry = RTSTriggersConfiguration::shared();
        registry->addAction("Log", &log);
        registry->addAction("Raise", &raise);
        registry->addFunction("Count", &count);
    }
    // Puts a trigger on the active list without an event, so a test can fix the order before
    // "Startup". "hello" needs no such call: it is active as soon as the script is loaded.
    static void activate(const std::string& id) { RTSTriggerActionAddTrigger::shared()->addTrigger(id); }

    LogAction log;
    RaiseAction raise;
    CountFunction count;
};

} // namespace

// The built script: "hello" arms on "Startup", opens the tutorial group and delays the
// first lesson; a later unit death wins the lesson, which removes itself, and the way home
// ends the tutorial.
TEST_F(RTSTriggersTest, FixtureScriptArmsOnStartupAndALaterEventRunsItsActions) {
    RTSTriggersConfiguration::shared()->startup();
    ASSERT_NE(nullptr, RTSTriggersConfiguration::shared()->getTrigger("tut_done"));
    EXPECT_EQ(std::vector<std::string>{"hello"}, activeIds());

    RTSTriggers::shared()->notify("Startup");
    EXPECT_TRUE(RTSTriggers::shared()->isArmed());
    // "hello" keeps its place at the front, and the group's triggers follow in ascending order of
    // id.
    EXPECT_EQ((std::vector<std::string>{"hello", "tut_attack", "tut_battle", "tut_deploy", "tut_done", "tut_first_kill",
                                        "tut_talked"}),
              activeIds());
    RTSTriggerActionDelayCallTrigger* delayed = RTSTriggerActionDelayCallTrigger::shared();
    ASSERT_EQ(std::vector<std::string>{"tut_deploy"}, delayed->getTriggerIds());
    // The exact comparison relies on the clock standing still between the notify above and this
    // line.
    EXPECT_EQ(QVCommUtil::millSecondNow() + 2000, delayed->getDueTimes()[0]);   // 2.5 s waits 2 s

    RTSTriggers::shared()->notify("onUnitDie");
    // "tut_first_kill" has taken itself off the list, and "tut_home", activated in the same event,
    // stands at the end and not in id order.
    EXPECT_EQ((std::vector<std::string>{"hello", "tut_attack", "tut_battle", "tut_deploy", "tut_done", "tut_talked",
                                        "tut_home"}),
              activeIds());
    EXPECT_EQ("", RTSTriggersVariables::shared()->getVariable("tutorial_state", ""));
    RTSTriggers::shared()->notify("onHome");
    EXPECT_EQ((std::vector<std::string>{"hello", "tut_attack", "tut_battle", "tut_deploy", "tut_done", "tut_talked"}),
              activeIds());
    EXPECT_EQ("done", RTSTriggersVariables::shared()->getVariable("tutorial_state", ""));
}

// A player past the first lesson (cookie 1 or more) gets no tutorial.
TEST_F(RTSTriggersTest, FixtureScriptSkipsTheTutorialByItsCookie) {
    // The value has to be in storage before "Startup" is raised, because the group is opened, or
    // not, during that event.
    QVStorage::shared()->setValue("COOKIE_tutorial_step", "1.000000");
    RTSTriggersConfiguration::shared()->startup();
    RTSTriggers::shared()->notify("Startup");
    EXPECT_EQ(std::vector<std::string>{"hello"}, activeIds());
    EXPECT_TRUE(RTSTriggerActionDelayCallTrigger::shared()->getTriggerIds().empty());
}

// Traced: "E" before arming logs nothing, the first "Startup" arms and runs "hello" once, the
// second does nothing, and the next "E" gives the second line.
TEST_F(RTSTriggersTest, NothingRunsBeforeStartupAndASecondStartupIsIgnored) {
    start({trigger("hello", event("Startup") + event("E") + logs("hello"))});
    RTSTriggers::shared()->notify("E");
    EXPECT_TRUE(log.lines.empty());
    RTSTriggers::shared()->notify("Startup");
    RTSTriggers::shared()->notify("Startup");
    RTSTriggers::shared()->notify("E");
    EXPECT_EQ((std::vector<std::string>{"hello", "hello"}), log.lines);
    // A restart disarms; "hello" comes back and the next "Startup" is dispatched again.
    RTSTriggers::shared()->rset();
    // Both singletons are reset: one holds the armed state and the active list, the other the
    // loaded script. The "E" below adds no line, and "Startup" adds the third.
    RTSTriggersConfiguration::shared()->reset();
    RTSTriggers::shared()->notify("E");
    RTSTriggers::shared()->notify("Startup");
    EXPECT_EQ((std::vector<std::string>{"hello", "hello", "hello"}), log.lines);
}

// A removed trigger still runs in the walk that removed it; one activated during the walk
// runs after every trigger that was active before it; a trigger runs once per event.
TEST_F(RTSTriggersTest, TheWalkRunsInActivationOrderAndRemovesAtItsEnd) {
    start({trigger("hello", event("E") + event("E") + logs("hello") + action("RemoveTrigger", {constant("b")}) +
                                action("AddTrigger", {constant("c")})),
           trigger("b", event("E") + logs("b")), trigger("c", event("E") + logs("c"))});
    activate("b");
    RTSTriggers::shared()->notify("Startup");
    RTSTriggers::shared()->notify("E");
    // Traced: "hello" at index 0 requests the removal of "b" and appends "c". "b" at index 1 still
    // runs because its removal is only pending, then "c" at index 2 is reached in the same walk.
    // "hello" lists "E" twice but logs one line.
    EXPECT_EQ((std::vector<std::string>{"hello", "b", "c"}), log.lines);
    EXPECT_EQ((std::vector<std::string>{"hello", "c"}), activeIds());
    EXPECT_TRUE(RTSTriggers::shared()->getPendingRemovals().empty());
}

// An action that raises an event starts a nested walk, which applies the removals the
// outer walk requested; the outer walk goes on at its next index of the changed list.
TEST_F(RTSTriggersTest, ANestedWalkAppliesEveryPendingRemoval) {
    start({trigger("hello", event("E") + action("RemoveTrigger", {constant("x")}) +
                                action("Raise", {constant("inner")}) + logs("hello")),
           trigger("x", event("E") + logs("x")), trigger("y", event("inner") + logs("y"))});
    // The order matters: "x" must stand directly after "hello", so that its removal moves "y" into
    // the index the outer walk visits next.
    activate("x");
    activate("y");
    RTSTriggers::shared()->notify("Startup");
    RTSTriggers::shared()->notify("E");
    // Traced: the outer walk is at index 0 when "hello" requests the removal of "x" and raises
    // "inner". The nested walk runs "y", and its end takes "x" off the list. "hello" then logs,
    // and index 1 now holds "y", which does not listen to "E", so "x" never runs.
    EXPECT_EQ((std::vector<std::string>{"y", "hello"}), log.lines);
    EXPECT_EQ((std::vector<std::string>{"hello", "y"}), activeIds());
}

TEST_F(RTSTriggersTest, AnEventWithNoActiveTriggerLeavesRemovalsPending) {
    start({trigger("hello", event("E"))});
    RTSTriggers::shared()->notify("Startup");
    // With true the trigger leaves the active list at once; with false the id only waits for the
    // end of a walk.
    RTSTriggers::shared()->removeTrigger("hello", true);
    RTSTriggers::shared()->removeTrigger("later", false);
    // The list is empty by now, so this event ends before the step that applies removals, and
    // "later" stays in the set.
    RTSTriggers::shared()->notify("E");
    EXPECT_EQ(1u, RTSTriggers::shared()->getPendingRemovals().count("later"));
}

TEST_F(RTSTriggersTest, TheFirstFalseConditionStopsTheTrigger) {
    start({trigger("hello", event("E") + condition({function("Count"), constant("False")}) +
                                condition({function("Count"), constant("True")}) + logs("ran")),
           trigger("unbound", event("E") + member("conditions", "NoSuchCondition", {}) + logs("unbound")),
           trigger("holds", event("E") + condition({function("Count"), constant("True")}) + logs("holds"))});
    // Its condition key has no binding. That counts as not met, so the trigger stays silent
    // instead of running unguarded.
    activate("unbound");
    activate("holds");
    RTSTriggers::shared()->notify("Startup");
    RTSTriggers::shared()->notify("E");
    EXPECT_EQ(std::vector<std::string>{"holds"}, log.lines);
    // One call comes from the first condition of "hello", which fails, and one from "holds". A
    // third would mean evaluation went on after a failure.
    EXPECT_EQ(2, count.calls) << "the second condition of the first trigger is never evaluated";
}

TEST_F(RTSTriggersTest, OnlyTheTextTrueIsTrue) {
    // Truth travels through scripts as text, so the spelling is part of the contract: case
    // matters, numbers do not count, and a trailing space is not trimmed.
    const struct {
        const char* text;
        bool truth;
    } cases[] = {{"True", true}, {"true", false}, {"TRUE", false}, {"1", false}, {"", false}, {"True ", false}};
    for (const auto& c : cases) EXPECT_EQ(c.truth, RTSTriggersUtil::isTrue(std::string(c.text))) << c.text;
}

TEST_F(RTSTriggersTest, ParametersEvaluateConstantsVariablesAndNestedFunctions) {
    // The trigger does nothing; a script is loaded only so that the built-in functions are bound
    // and can be looked up.
    start({trigger("hello", "")});
    RTSTriggersVariables::shared()->setVariable("v", "4");
    // Each row reads one parameter as text, integer and float. The nested row works from the
    // inside out: 2 * 3.5 = 7, plus the variable's 4 is 11, written with six decimals. Numbers are
    // taken from the leading digits ("12abc" is 12), integers drop the fraction towards zero (-3.7
    // is -3), and a value too large for the integer stops at 2147483647 while the float keeps its
    // size.
    const struct {
        const char* label;
        std::string param;
        std::string value;
        int integer;
        float number;
    } cases[] = {
        {"constant", constant("12abc"), "12abc", 12, 12.0f},
        {"set variable", variable("v"), "4", 4, 4.0f},
        {"unset variable", variable("unset"), "", 0, 0.0f},
        {"nested functions",
         function("NumberAddition",
                  {function("NumberMultiplication", {constant("2"), constant("3.5")}), variable("v")}),
         "11.000000", 11, 11.0f},
        {"unbound function", function("NoSuchFunction", {constant("1")}), "", 0, 0.0f},
        {"negative fraction", constant("-3.7"), "-3.7", -3, -3.7f},
        {"no digits", constant("abc"), "abc", 0, 0.0f},
        {"beyond 32 bits", constant("99999999999"), "99999999999", 2147483647, 1.0e11f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const RTSConfig::RTSCfgTriggerParam p = param(c.param);
        EXPECT_EQ(c.value, RTSTriggersUtil::getValue(&p));
        EXPECT_EQ(c.integer, RTSTriggersUtil::getInteger(&p));
        EXPECT_FLOAT_EQ(c.number, RTSTriggersUtil::getFloat(&p));
    }
    // A null parameter reads as empty text, the same as an unset variable.
    EXPECT_EQ("", RTSTriggersUtil::getValue(nullptr));
}

TEST_F(RTSTriggersTest, VariableActionsSetDeleteAndClear) {
    start({trigger("hello", event("E") + action("SetVariable", {constant("a"), constant("1")}) +
                                action("SetVariable", {constant("b"), variable("a")}) +
                                action("SetVariable", {constant("c")}) +   // wrong count: nothing
                                action("DeleteVariable", {constant("a")})),
           trigger("wipe", event("W") + action("ClearVariable", {constant("x"), constant("y"), constant("z")}))});
    activate("wipe");
    RTSTriggers::shared()->notify("Startup");
    RTSTriggers::shared()->notify("E");
    // "b" was given the value of "a" at the moment its action ran, so deleting "a" afterwards does
    // not touch it. "c" is absent because SetVariable ignores a call with one parameter.
    EXPECT_EQ((std::map<std::string, std::string>{{"b", "1"}}), RTSTriggersVariables::shared()->getVariables());
    RTSTriggers::shared()->notify("W");
    // The three parameters do not name "b", yet it is gone: the action empties the whole map.
    EXPECT_TRUE(RTSTriggersVariables::shared()->getVariables().empty());
}

TEST_F(RTSTriggersTest, GroupsAreFoundByNameAndActivatedAndRemovedWhole) {
    // The group name comes from a variable that is read when the action runs, so it is enough to
    // set it after the script is loaded, as long as that is before "E".
    start({trigger("hello", event("E") + action("AddTriggerGroup", {variable("group")})),
           trigger("g2", event("R") + logs("g2"), "lesson"), trigger("g1", event("R") + logs("g1"), "lesson"),
           trigger("loose", event("R") + logs("loose")),
           trigger("remover", event("X") + action("RemoveTriggerGroup", {constant("lesson")}) + logs("remover"))});
    std::vector<const RTSConfig::RTSCfgTrigger*> found;
    RTSTriggersConfiguration::shared()->getTriggers("", found);
    ASSERT_EQ(3u, found.size()) << "the empty group is the triggers without one";
    EXPECT_EQ("hello", found[0]->id());
    EXPECT_EQ("loose", found[1]->id());
    EXPECT_EQ("remover", found[2]->id());

    RTSTriggersVariables::shared()->setVariable("group", "lesson");
    activate("remover");
    RTSTriggers::shared()->notify("Startup");
    RTSTriggers::shared()->notify("E");
    // The script lists "g2" before "g1", so their order here shows that a group is activated by id
    // and not by position in the file.
    EXPECT_EQ((std::vector<std::string>{"hello", "remover", "g1", "g2"}), activeIds()) << "ascending ids";
    RTSTriggers::shared()->notify("R");
    EXPECT_EQ((std::vector<std::string>{"g1", "g2"}), log.lines);
    // "remover" belongs to no group, so it survives its own action; the two lessons are gone once
    // notify returns.
    RTSTriggers::shared()->notify("X");
    EXPECT_EQ((std::vector<std::string>{"hello", "remover"}), activeIds());
}

// Two triggers with one id leave the later; an event member matches on its key alone;
// a trigger the script does not hold is not activated.
TEST_F(RTSTriggersTest, LaterTriggersReplaceEarlierOnesOfTheSameId) {
    start({trigger("hello", event("E") + logs("first")),
           trigger("hello", member("events", "E", {constant("ignored")}) + logs("second"))});
    activate("nobody");
    RTSTriggers::shared()->notify("Startup");
    RTSTriggers::shared()->notify("E");
    // One line settles both rules: a surviving earlier record would have logged "first", and an
    // event that also compared its parameters would have logged nothing.
    EXPECT_EQ(std::vector<std::string>{"second"}, log.lines);
    EXPECT_EQ(std::vector<std::string>{"hello"}, activeIds());
}

TEST_F(RTSTriggersTest, NotifyTriggerRunsATriggerAtOnceArmedOrNot) {
    start({trigger("hello", event("E") + action("NotifyTrigger", {constant("t")})),
           trigger("t", condition({constant("True"), constant("True")}) + logs("t"))});
    // "t" is not active and has no event member, so only this direct call by id can run it here.
    RTSTriggerActionNotifyTrigger::shared()->notifyTrigger("t");
    EXPECT_EQ(std::vector<std::string>{"t"}, log.lines);
    // Running a trigger directly does not arm dispatch; that is left to the "Startup" event.
    EXPECT_FALSE(RTSTriggers::shared()->isArmed());
}

// A script whose triggers run each other without end stops at the depth limit, logged,
// and the game goes on.
TEST_F(RTSTriggersTest, TriggersRunningEachOtherWithoutEndStop) {
    start({trigger("hello", event("E") + action("NotifyTrigger", {constant("ping")})),
           trigger("ping", logs("ping") + action("NotifyTrigger", {constant("pong")})),
           trigger("pong", action("NotifyTrigger", {constant("ping")}))});
    RTSTriggers::notify("Startup");
    RTSTriggers::notify("E");
    // "hello" takes one level and "ping" every second level after it, so a limit of 64 leaves 32
    // lines. Changing the chain of triggers changes this share.
    EXPECT_EQ(static_cast<size_t>(RTSTriggers::kMaxExecuteDepth / 2), log.lines.size());
    EXPECT_TRUE(platform::LogBuffer::contains("deeper than 64, stopped"));
    // Cleared so that the second count stands alone and is not added to the first.
    log.lines.clear();
    RTSTriggers::notify("E");   // the depth is back to 0 for the next event
    EXPECT_EQ(static_cast<size_t>(RTSTriggers::kMaxExecuteDepth / 2), log.lines.size());
}

TEST_F(RTSTriggersTest, BeforeStartupTheRegistryAnswersNothing) {
    RTSTriggersConfiguration* registry = RTSTriggersConfiguration::shared();
    registry->addAction("Log", &log);
    // The binding was made just above, yet lookups return null until startup has run, for built-in
    // keys as well as for added ones.
    EXPECT_EQ(nullptr, registry->getAction("Log"));
    EXPECT_EQ(nullptr, registry->getFunction("NumberAddition"));
    EXPECT_EQ(nullptr, registry->getCondition("CheckBool"));
    EXPECT_EQ(nullptr, registry->getTrigger("hello"));
    registry->startup();
    EXPECT_NE(nullptr, registry->getFunction("GetUnitCountByAttribute"));
    EXPECT_NE(nullptr, registry->getFunction("checkDialogType"));
    EXPECT_NE(nullptr, registry->getCondition("CheckBool"));
    // The registry hands out the singleton itself, so calls delayed by a script can be seen and
    // ticked through shared().
    EXPECT_EQ(RTSTriggerActionDelayCallTrigger::shared(), registry->getAction("DelayCallTrigger"));
}

// A bad script file is named in the log with what failed; the game runs on without a
// script, or with the triggers of a file whose records only lack required fields.
TEST_F(RTSTriggersTest, MissingAndCorruptScriptsLoadAsEmpty) {
    const std::string good = wire<RTSConfig::RTSCfgTriggerData>(script({trigger("hello", event("E"))}));
    // Partial serialization skips the check for required fields, which makes it possible to write
    // a record without its version.
    RTSConfig::RTSCfgTriggerData lacking;
    lacking.add_triggers()->set_id("hello");   // no version
    const struct {
        const char* label;
        bool present;
        std::string bytes;
        const char* logged;
        bool hello;
    } cases[] = {
        {"missing", false, "", "the file is missing", false},
        {"empty", true, "", "the file is empty", false},
        {"garbage", true, std::string("\xff\xff\xff\xff\xff\xff", 6), "the file is truncated or corrupt", false},
        {"truncated", true, good.substr(0, good.size() - 3), "the file is truncated or corrupt", false},
        {"lacks required fields", true, lacking.SerializePartialAsString(), "triggers lack required fields", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row starts the registry anew, so the state of the row before must go first.
        resetCase();
        // Two rows expect the same message; without clearing, the later one could pass on the
        // earlier one's log line.
        platform::LogBuffer::clear();
        if (c.present) {
            installAsset(RTSTriggersConfiguration::kDataFile, c.bytes);
        } else {
            // Installs an unrelated asset, so that assets exist but the trigger data file does
            // not.
            installAsset("config/other.pb", "");
        }
        RTSTriggersConfiguration::shared()->startup();
        EXPECT_TRUE(platform::LogBuffer::contains(std::string("config/tutorials.triggers.pb: ") + c.logged));
        EXPECT_EQ(c.hello, RTSTriggersConfiguration::shared()->getTrigger("hello") != nullptr);
        EXPECT_EQ(c.hello ? 1u : 0u, RTSTriggers::shared()->getActiveTriggers().size());
        // Nothing is asserted after these events: they only have to return, even with no script
        // loaded.
        RTSTriggers::shared()->notify("Startup");
        RTSTriggers::shared()->notify("E");
    }
}

TEST_F(RTSTriggersTest, DelayedCallsFireOnTheClockLatestFirst) {
    start({trigger("hello", event("E") + action("DelayCallTrigger", {constant("0.5"), constant("a")}) +
                                action("DelayCallTrigger", {constant("1.9"), constant("b")}) +
                                action("DelayCallTrigger", {constant("1"), constant("c")})),
           trigger("a", logs("a")), trigger("b", logs("b")), trigger("c", logs("c"))});
    RTSTriggers::shared()->notify("Startup");
    RTSTriggers::shared()->notify("E");
    RTSTriggerActionDelayCallTrigger* delayed = RTSTriggerActionDelayCallTrigger::shared();
    // "a" is due at the present time, and a call fires only once the clock has passed its due
    // time, so this tick runs nothing.
    delayed->tick();
    EXPECT_TRUE(log.lines.empty()) << "due is not yet past";
    platform::Clock::advance(0.001);
    delayed->tick();
    EXPECT_EQ(std::vector<std::string>{"a"}, log.lines) << "0.5 s truncates to 0 s";
    platform::Clock::advance(1.0);
    delayed->tick();
    // 1.9 s and 1 s both come to 1 s, so at 1.001 s "b" and "c" are due together. The queue is
    // walked from its end, which puts "c", queued last, before "b".
    EXPECT_EQ((std::vector<std::string>{"a", "c", "b"}), log.lines) << "the later call first";
    EXPECT_TRUE(delayed->getTriggerIds().empty());
}

// Traced: the queue is "a", "nobody" and is walked from its end. "nobody" is taken off, found to
// be unknown and ends the walk, so "a" stays queued although it is due. The next tick runs it
// without the clock having moved.
TEST_F(RTSTriggersTest, ADelayedCallToAnUnknownTriggerEndsThatFramesWalk) {
    start({trigger("hello", event("E") + action("DelayCallTrigger", {constant("0"), constant("a")}) +
                                action("DelayCallTrigger", {constant("0"), constant("nobody")})),
           trigger("a", logs("a"))});
    RTSTriggers::shared()->notify("Startup");
    RTSTriggers::shared()->notify("E");
    platform::Clock::advance(0.001);
    RTSTriggerActionDelayCallTrigger::shared()->tick();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(std::vector<std::string>{"a"}, RTSTriggerActionDelayCallTrigger::shared()->getTriggerIds());
    RTSTriggerActionDelayCallTrigger::shared()->tick();
    EXPECT_EQ(std::vector<std::string>{"a"}, log.lines);
}
