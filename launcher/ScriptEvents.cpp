/*
 * Holds the table of the commands a script may use and the code behind many of them. Each row
 * pairs a check, which looks at the arguments and answers an empty string or a complaint, with a
 * run function that answers DONE, PENDING or FAILED and puts the reason of a failure in why. A
 * pending line is run again with a larger elapsed time, so the run functions look at the game anew
 * at each call. The check has to pass before the run, which uses the arguments without testing
 * them again. Most waiting goes through one helper that turns a condition and a time limit into a
 * state.
 */
#include "ScriptEvents.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVBuilding.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVChatModel.h"
#include "Platform/App/Application.h"
#include "Platform/Input/EventKeyboard.h"
#include "Platform/Input/KeyboardDispatcher.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Scene/Director.h"
#include "Platform/Web/WebView.h"
#include "ScriptEventsArmy.h"
#include "ScriptEventsDialogs.h"
#include "ScriptEventsEcon.h"
#include "ScriptEventsNotify.h"
#include "ScriptEventsPlacing.h"
#include "ScriptEventsRoad.h"
#include "ScriptEventsSeed.h"
#include "ScriptEventsHeroes.h"
#include "ScriptEventsReports.h"
#include "ScriptEventsUnion.h"
#include "ScriptRunner.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUIDialog.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVChatUI.h"
#include "View/UI/QVGameScene.h"
#include "View/UI/QVMainMenuUI.h"
#include "View/UI/QVMenuBtn.h"
#include "View/UI/QVMenuInfoUI.h"

namespace quarvel_launcher {

// The condition is tested before the time, so one that comes true exactly at the limit still
// passes. The small allowance makes up for rounding in added frame times: with a limit of 2, an
// elapsed 1.9999999999 counts as 2. why is written only on failure.
EventState within(bool holds, double elapsed, double limit, std::string& why, const std::string& failure) {
    if (holds) return EventState::DONE;
    if (elapsed + 1e-9 < limit) return EventState::PENDING;
    why = failure;
    return EventState::FAILED;
}

// restarted is the caller's mark that the restart was already asked for. It stays set while the
// wait is pending and is cleared on success or failure, so that the next restart begins afresh.
// The first 0.1 s is ignored because the old scene may still be shown and idle then.
EventState awaitRestart(bool& restarted, double elapsed, std::string& why) {
    // The restart replaces the scene at the next frame; then the start-up runs again.
    const bool started = elapsed >= 0.1 && Quarvel::QVGameScene::inDisplay() && ScriptRunner::idle();
    const EventState state = within(started, elapsed, kStartSeconds, why, "the game did not start again");
    if (state != EventState::PENDING) restarted = false;
    return state;
}

namespace {

using Args = std::vector<std::string>;

// How long a wait looks by default, and how long a server's answer may take.
constexpr double kDefaultWaitSeconds = 60;
constexpr double kServerExpectSeconds = 30;

// Text that is no number gives 0, so the checks test the word with isDecimalNumber before a run
// function relies on this.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string topDialogName() { return dialogName(ScriptRunner::topDialog()); }


// --- tap, advance, wait, dump --------------------------------------------------------

// "@NAME" or "@NAME:ROW" with a whole row number.
bool isReference(const std::string& word) {
    std::string name;
    long row = -1;
    // An empty word is allowed: its first character reads as the null character, so it is simply
    // no reference.
    return word[0] == '@' && ScriptRunner::splitReference(word, name, row);
}

// The two forms differ in their number of words, and runTap tells them apart by that alone.
std::string checkTap(const Args& args) {
    if (args.size() == 1 && isReference(args[0])) return "";
    if (args.size() == 2 && isDecimalNumber(args[0]) && isDecimalNumber(args[1])) return "";
    return "expects X Y or @NAME";
}
// Coordinates are tapped at once, wherever they lie. A name is looked up again at each call, so a
// node that appears or slides in later is still found before the time is up.
EventState runTap(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    if (line.args.size() == 2) {
        ScriptRunner::tapAt(platform::Vec2(static_cast<float>(number(line.args[0])), static_cast<float>(number(line.args[1]))));
        return EventState::DONE;
    }
    platform::Node* node = ScriptRunner::findNamed(line.args[0]);
    if (!node) {
        return within(false, elapsed, kExpectSeconds, why, "no " + line.args[0] + " " + ScriptRunner::namesInFront(line.args[0]));
    }
    const platform::Vec2 at = ScriptRunner::centreOf(node);
    // A finger reaches only the screen: a member still sliding in is waited for.
    const platform::Size& win = platform::Director::shared().getWinSize();
    // The borders belong to the screen: a centre at x = 0 or at exactly the window's width can be
    // tapped.
    const bool onScreen = at.x >= 0 && at.y >= 0 && at.x <= win.width && at.y <= win.height;
    if (!onScreen) {
        char where[64];
        std::snprintf(where, sizeof where, "%.0f,%.0f", at.x, at.y);
        return within(false, elapsed, kExpectSeconds, why, line.args[0] + " is off the screen at " + where);
    }
    platform::log("script: %s at %.0f,%.0f", line.args[0].c_str(), at.x, at.y);
    ScriptRunner::tapAt(at);
    return EventState::DONE;
}

// Also checks the optional limit of a wait. Zero is allowed, and "advance 0" is done at its first
// call.
std::string checkSeconds(const Args& args) {
    return isDecimalNumber(args[0]) && number(args[0]) >= 0 ? "" : "'" + args[0] + "' is not a number of seconds";
}
// Does nothing but let the game run on until the line has lasted long enough, with the same
// allowance for rounding as within.
EventState runAdvance(ScriptRunner&, const ScriptLine& line, double elapsed, std::string&) {
    return elapsed + 1e-9 >= number(line.args[0]) ? EventState::DONE : EventState::PENDING;
}

// The conditions a wait knows, each a row.
struct Condition {
    const char* name;
    bool (*holds)();
};
const Condition kConditions[] = {
    {"idle", [] { return ScriptRunner::idle(); }},
    {"game-scene", [] { return Quarvel::QVGameScene::inDisplay(); }},
    {"build", [] { return Quarvel::QVModeManager::shared()->getCurrentModeName() == Quarvel::GAME_MODE_BUILD; }},
    {"view", [] { return Quarvel::QVModeManager::shared()->getCurrentModeName() == Quarvel::GAME_MODE_VIEW; }},
    {"attack", [] { return Quarvel::QVModeManager::shared()->getCurrentModeName() == Quarvel::GAME_MODE_ATTACK; }},
    {"replay", [] { return Quarvel::QVModeManager::shared()->getCurrentModeName() == Quarvel::GAME_MODE_REPLAY; }},
    {"battle-ended", &battleEnded},
    {"replay-ended", &replayEnded},
    {"world-map", &worldMapShown},
};
// The conditions that are modes, for "expect mode".
const char* const kModes[] = {"build", "view", "attack", "replay"};
// Gives nullptr for an unknown name. runWait uses the result untested, which holds only because
// checkWait has refused unknown names.
const Condition* findCondition(const std::string& name) {
    for (const Condition& condition : kConditions) {
        if (name == condition.name) return &condition;
    }
    return nullptr;
}
std::string checkWait(const Args& args) {
    if (!findCondition(args[0])) return "unknown condition '" + args[0] + "'";
    // The limit is handed on as a list of its own, since checkSeconds looks at the first word.
    if (args.size() == 2) return checkSeconds({args[1]});
    return "";
}
EventState runWait(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    const double limit = line.args.size() == 2 ? number(line.args[1]) : kDefaultWaitSeconds;
    const std::string& name = line.args[0];
    char seconds[32];
    // The short format writes 60 as "60" and 2.5 as "2.5", where std::to_string would add six
    // decimals.
    std::snprintf(seconds, sizeof seconds, "%g", limit);
    const bool holds = findCondition(name)->holds();
    // What kept the game busy tells why an idle never came.
    const std::string busy = !holds && name == "idle" ? " (" + ScriptRunner::busyWith() + ")" : "";
    return within(holds, elapsed, limit, why, "timed out after " + std::string(seconds) + " s waiting for " + name + busy);
}

EventState runDump(ScriptRunner&, const ScriptLine&, double, std::string&) {
    platform::log("script: dump\n%s", ScriptRunner::dump().c_str());
    return EventState::DONE;
}

// --- expect --------------------------------------------------------------------------

// Whether the record has a member of that name at any depth.
bool fieldPresent(Quarvel::QVData* record, const std::string& name) {
    // Searches depth first: a list through its items, an object by its own members and then by
    // what they hold. A null record or a plain value has no members and ends the search on that
    // branch.
    if (!record) return false;
    if (record->isArray()) {
        for (int i = 0; i < record->count(); ++i) {
            if (fieldPresent(record->getItem(i), name)) return true;
        }
        return false;
    }
    if (record->getType() != Quarvel::QVData::DATA_TYPE_OBJECT) return false;
    // Asking the object itself first finds a member whatever its value, even one that holds no
    // further record.
    if (record->hasProperty(name.c_str())) return true;
    std::vector<std::string> keys;
    record->getKeys(keys);
    for (const std::string& key : keys) {
        if (fieldPresent(record->getItem(key.c_str()), name)) return true;
    }
    return false;
}

// "mod/act", "name=value" and bare "name" words: whether one of the server's records has
// them all (a bare name: the member is there, whatever its value).
bool recordMatches(Quarvel::QVData* record, const Args& args) {
    const std::string& call = args[1];
    // For "request home/save level=3" the word is cut into mod "home" and act "save". Without a
    // slash the whole word is the mod and the act is not compared.
    const size_t slash = call.find('/');
    if (!fieldMatches(record, "mod", call.substr(0, slash))) return false;
    if (slash != std::string::npos && !fieldMatches(record, "act", call.substr(slash + 1))) return false;
    for (size_t i = 2; i < args.size(); ++i) {
        // The first equals sign divides the word, so "text=a=b" looks for the value "a=b" in text.
        // All words have to match the same record; the first that does not ends the comparison.
        const size_t equals = args[i].find('=');
        if (equals == std::string::npos) {
            if (!fieldPresent(record, args[i])) return false;
            continue;
        }
        if (!fieldMatches(record, args[i].substr(0, equals), args[i].substr(equals + 1))) return false;
    }
    return true;
}

// The table asks for at least two words, so args[1] can be read here without a test of its own. A
// new expectation needs a branch here and one in runExpect; without the latter it would be taken
// for a request.
std::string checkExpect(const Args& args) {
    const std::string& what = args[0];
    if (what == "mode") {
        if (args.size() != 2) return "mode takes one value";
        for (const char* mode : kModes) {
            if (args[1] == mode) return "";
        }
        return "no mode '" + args[1] + "' (build, view, attack, replay)";
    }
    if (what == "tip" || what == "protected") return args.size() == 2 ? "" : what + " takes one value";
    if (what == "dialogs") return checkExpectDialogs(args);
    if (what == "setting") return args.size() == 3 ? "" : "setting takes KEY VALUE";
    if (what == "shown" || what == "hidden") {
        return args.size() == 2 && isReference(args[1]) ? "" : what + " takes @NAME";
    }
    if (what == "text" || what == "text-contains") {
        return args.size() == 3 && isReference(args[1]) ? "" : what + " takes @NAME TEXT";
    }
    if (what == "validation") return checkExpectValidation(args);
    if (what == "no-request") return checkExpectNo(args);
    if (what == "notify") return checkExpectNotify(args);
    if (what == "icon") return checkExpectIcon(args);
    if (what == "replay") return checkExpectReplay(args);
    if (what == "skill") return checkExpectSkill(args);
    if (what == "loot") return checkExpectLoot(args);
    if (what == "trigger") return checkExpectTrigger(args);
    // The words after MOD/ACT are free, as recordMatches takes both a bare name and NAME=VALUE.
    if (what == "request") return args[1].find('/') == std::string::npos ? "'" + args[1] + "' is not MOD/ACT" : "";
    if (what == "upgrading") return args.size() == 2 ? checkEntityId({args[1]}) : "upgrading takes ID";
    if (what == "stored") {
        if (checkEntityId({args[1]}) != "") return "stored takes ID NAME=VALUE...";
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i].find('=') == std::string::npos) return "'" + args[i] + "' is not NAME=VALUE";
        }
        return "";
    }
    // The expectations that took another name when the language became one.
    if (what == "dialog") return "unknown expectation 'dialog' (now 'dialogs', the whole stack)";
    if (what == "presave") return "unknown expectation 'presave' (now 'request', which looks into the saves too)";
    if (what == "no") return "unknown expectation 'no' (now 'no-request')";
    return "unknown expectation '" + what + "'";
}

// Picks the expectation by its first word. "request" has no branch of its own: it is the one
// accepted word left when the others have returned, and the rest of the function deals with it.
EventState runExpect(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    const Args& args = line.args;
    const std::string& what = args[0];
    if (what == "dialogs") return runExpectDialogs(runner, line, elapsed, why);
    if (what == "setting") return runExpectSetting(runner, line, elapsed, why);
    if (what == "protected") return runExpectProtected(runner, line, elapsed, why);
    if (what == "mode") {
        const Condition* mode = findCondition(args[1]);
        return runner.settle(mode && mode->holds(), elapsed, kExpectSeconds, why, "not in mode " + args[1]);
    }
    if (what == "shown" || what == "hidden") {
        platform::Node* node = ScriptRunner::findNamed(args[1]);
        bool visible = node != nullptr;
        // A node is on show only if it and all its parents are visible, so the walk goes up to the
        // root and stops at the first hidden one. A missing node counts as not visible.
        for (platform::Node* at = node; visible && at; at = at->getParent()) visible = at->isVisible();
        const std::string failure =
            node || what == "hidden" ? args[1] + " is not " + what : "no " + args[1] + " " + ScriptRunner::namesInFront(args[1]);
        // For "hidden" the condition is that visible is false, so a name that is not there at all
        // meets it too.
        return runner.settle(visible == (what == "shown"), elapsed, kExpectSeconds, why, failure);
    }
    if (what == "text" || what == "text-contains") {
        // A label's text, or a button's title.
        platform::Node* node = ScriptRunner::findNamed(args[1]);
        auto* label = dynamic_cast<platform::Label*>(node);
        auto* button = dynamic_cast<platform::ControlButton*>(node);
        const bool hasText = label || button;
        const std::string shown = label    ? label->getString()
                                  : button ? button->getTitleForState(platform::ControlButton::NORMAL)
                                           : "";
        // hasText has to be part of the condition. A missing node and one without text both leave
        // shown empty, which an expected empty text could otherwise match.
        const bool holds = hasText && (what == "text" ? textEquals(shown, args[2]) : textContains(shown, args[2]));
        return runner.settle(holds, elapsed, kExpectSeconds, why,
                             hasText ? args[1] + " shows \"" + shown + "\""
                             : node  ? args[1] + " is neither a label nor a button"
                                     : "no " + args[1] + " " + ScriptRunner::namesInFront(args[1]));
    }
    if (what == "notify") return runExpectNotify(line, elapsed, why);
    if (what == "icon") return runExpectIcon(runner, line, elapsed, why);
    if (what == "replay") return runExpectReplay(runner, line, elapsed, why);
    if (what == "skill") return runExpectSkill(runner, line, elapsed, why);
    if (what == "loot") return runExpectLoot(runner, line, elapsed, why);
    if (what == "trigger") return runExpectTrigger(runner, line, elapsed, why);
    if (what == "tip") return runExpectTip(runner, line, elapsed, why);
    if (what == "upgrading") return runExpectUpgrading(runner, line, elapsed, why);
    if (what == "stored") return runExpectStored(runner, line, elapsed, why);
    if (what == "validation") return runExpectValidation(runner, line, elapsed, why);
    if (what == "no-request") return runExpectNo(runner, line, elapsed, why);
    // On the server: once the game is idle, in what the server saw.
    if (!ScriptRunner::idle()) {
        // Waiting for idle and looking for the request share one elapsed time, so 20 s spent
        // becoming idle leave 10 of the 30 for the server to see it.
        return within(false, elapsed, kServerExpectSeconds, why,
                      "the game did not become idle (" + ScriptRunner::busyWith() + ")");
    }
    // The requests the server was sent, then those a base save carried in its log.
    std::string body;
    // A server that does not answer fails the line at once, without waiting for the limit.
    if (!runner.serverExchange("/_requests", nullptr, &body)) {
        why = "the server does not answer";
        return EventState::FAILED;
    }
    // The decoded tree is held by its root. The items compared below belong to it, so it is
    // released only after the loop; null, when the body could not be decoded, skips both.
    Quarvel::QVData* seen = Quarvel::QVJson::decode(body);
    bool found = false;
    for (int i = 0; seen && i < seen->count() && !found; ++i) found = recordMatches(seen->getItem(i)->getItem("fields"), args);
    if (seen) seen->release();
    // The saves are looked into only when the direct requests had no match, which spares the
    // second exchange otherwise.
    if (!found && runner.serverExchange("/_players", nullptr, &body)) {
        Quarvel::QVData* players = Quarvel::QVJson::decode(body);
        std::vector<std::string> puids;
        if (players) players->getKeys(puids);
        for (const std::string& puid : puids) {
            // Each player's record may carry a list of the requests its save brought along; a
            // player without one is passed over.
            Quarvel::QVData* requests = players->getItem(puid.c_str())->getItem("presave");
            for (int i = 0; requests && i < requests->count() && !found; ++i) found = recordMatches(requests->getItem(i), args);
        }
        if (players) players->release();
    }
    // While this is pending, the next call asks the server again, so a request that arrives late
    // is still found.
    return within(found, elapsed, kServerExpectSeconds, why, "the server saw no request " + args[1]);
}

// --- the server's side ---------------------------------------------------------------

std::string checkAnswer(const Args& args) {
    if (args[0].find('/') == std::string::npos) return "'" + args[0] + "' is not MOD/ACT";
    // Decoded here only to learn whether the text is an object. runAnswer decodes it again and
    // uses the result without a null test, relying on this check.
    Quarvel::QVData* answer = Quarvel::QVJson::decode(args[1]);
    const bool object = answer && answer->getType() == Quarvel::QVData::DATA_TYPE_OBJECT;
    if (answer) answer->release();
    if (!object) return "the answer is not a JSON object";
    if (args.size() == 3 && !(isDecimalNumber(args[2]) && number(args[2]) >= 1)) return "'" + args[2] + "' is not a count";
    return "";
}
// The server's next answers to MOD/ACT: the JSON, N times.
EventState runAnswer(ScriptRunner& runner, const ScriptLine& line, double, std::string& why) {
    std::string match = line.args[0];
    // The server is given the call with an underscore for its first slash: "home/save" becomes
    // "home_save". checkAnswer has made sure that there is a slash to replace.
    match[match.find('/')] = '_';
    const int times = line.args.size() == 3 ? static_cast<int>(number(line.args[2])) : 1;
    Quarvel::QVData* answer = Quarvel::QVJson::decode(line.args[1]);
    // The match travels inside the answer itself, so each copy says which call it is meant for.
    answer->set("match", match);
    const std::string one = answer->toString();
    answer->release();
    std::string answers;
    // The same text is repeated with commas between: N = 3 gives a list of three equal answers,
    // and without N there is one.
    for (int i = 0; i < times; ++i) answers += (i ? ", " : "") + one;
    const std::string body = "{\"answers\": [" + answers + "]}";
    if (!runner.serverExchange("/_script", &body, nullptr)) {
        why = "the server refused the answer";
        return EventState::FAILED;
    }
    return EventState::DONE;
}

// --- menus and dialog stand-ins -------------------------------------------------------

std::string checkMenu(const Args& args) {
    if (args[0] != "main" && args[0] != "chat" && !isDecimalNumber(args[0])) return "expects main, chat or a building id";
    return isDecimalNumber(args[1]) ? "" : "'" + args[1] + "' is not a button code";
}
// What pressing a menu button may change: the dialogs, the tips, the screen's mode, map and
// HUD, the stocks and credits, the base's unsaved changes and requests, a web page, the
// building's state. A press after which none of it changes did nothing.
std::string effectsNow(const ScriptRunner& runner, unsigned buildingId) {
    // The result is only compared with an earlier one, so its form does not matter as long as
    // equal states give equal texts. The separators keep neighbouring numbers apart: without them,
    // stocks of 1 and 23 would read like 12 and 3.
    const Quarvel::RESOURCE_DATA_2& own = Quarvel::QVGameWorld::shared()->getOwnResources();
    Quarvel::QVModeManager* modes = Quarvel::QVModeManager::shared();
    Quarvel::QVUIManager* huds = Quarvel::QVUIManager::shared();
    // A node counts as shown only while it hangs in a parent, so a menu taken out of the scene
    // differs from one that is visible there.
    auto shown = [](platform::Node* node) { return node && node->getParent() && node->isVisible() ? "1" : "0"; };
    std::string state = ScriptRunner::dialogStackNames() + "|" + std::to_string(runner.shownTips().size()) + "|" +
                        std::to_string(modes->getCurrentModeName()) + (worldMapShown() ? "|map" : "|") +
                        shown(huds->getMainMenuUI()) + shown(huds->getChatUI()) +
                        (platform::WebView::newestShown() ? "|web|" : "||");
    for (const int stock : {own.r1, own.r2, own.r3, own.r4, own.r5, Quarvel::QVLoginUser::shared()->getCredits()}) {
        state += std::to_string(stock) + ",";
    }
    state += "|" + std::to_string(modes->getChangeCounter()) + "," + std::to_string(modes->isSaveInFlight()) + "," +
             std::to_string(ScriptRunner::busyWith().empty());
    // An id without a building adds nothing, so a building that is removed or comes into being
    // changes the text as well. The main and chat menus pass 0 as their id.
    if (Quarvel::QVBuilding* building = Quarvel::QVEntityManager::shared()->getBuilding(buildingId)) {
        // Its state, not its countdowns, which move on by themselves.
        state += "|" + std::to_string(building->getLevel()) + (building->getCountdownUpgrade() > 0 ? "u" : "") +
                 (building->getCountdownBuild() > 0 ? "b" : "") + (building->isRepairing() ? "r" : "");
    }
    return state;
}

// The codes of the building menu's buttons, in their order.
std::string menuButtons(Quarvel::QVMenuInfoUI* menu) {
    // For the failure message of runMenu, so that a script's writer sees which codes would have
    // worked.
    std::string codes;
    for (platform::Node* child : menu->getBtnContinar()->getChildren()) {
        if (auto* button = dynamic_cast<Quarvel::QVMenuBtn*>(child)) {
            codes += (codes.empty() ? "" : ", ") + std::to_string(button->getData());
        }
    }
    return codes.empty() ? "none" : codes;
}

// A menu press, then frames until it has had an effect (see effectsNow): the press of one
// line, what the game looked like before it, and which button it was.
struct MenuPress {
    bool pressed = false;
    std::string before;
    std::string button;
};

// A building menu's button by its click code, as the menu's own button hands it over
// (1 upgrade, 3 speed up, 5 repair all, 7 information; a barracks' produce, speed-up and
// cancel of production). Where two buttons of a menu share a code (a barracks' upgrade
// and produce are both 1, a factory's upgrade and collect too), the later one, the
// building's own, is taken. A press that changes nothing within 2 s fails the line.
EventState runMenu(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    // Outlives the single call, because a press and the wait for its effect fall in different
    // calls. An elapsed time of 0 marks the first call of a line and wipes what the line before
    // left.
    static MenuPress press;
    if (elapsed == 0) press = MenuPress();
    const bool own = !isDecimalNumber(line.args[0]);
    const unsigned id = own ? 0 : static_cast<unsigned>(number(line.args[0]));
    // Once pressed, the line only watches. Without this branch each further call would press the
    // button again.
    if (press.pressed) {
        if (effectsNow(runner, id) != press.before) return EventState::DONE;
        return within(false, elapsed, kExpectSeconds, why,
                      press.button + " changed nothing: no dialog, tip, mode, stock, building or base change came");
    }
    const int code = static_cast<int>(number(line.args[1]));
    if (own) {
        // The own base's bottom menu and chat buttons take their click codes as their
        // buttons hand them over.
        Quarvel::QVUIManager* huds = Quarvel::QVUIManager::shared();
        const bool main = line.args[0] == "main";
        // Fails at once rather than waiting, and keeps the click below from going through a null
        // menu.
        if (main ? !huds->getMainMenuUI() : !huds->getChatUI()) {
            why = "the " + line.args[0] + " menu is not on this screen";
            return EventState::FAILED;
        }
        // The state has to be read before the click, which may change the game at once; read
        // afterwards, such a change would be missed.
        press.before = effectsNow(runner, id);
        press.button = "the " + line.args[0] + " menu's code " + line.args[1];
        press.pressed = true;
        if (main) {
            huds->getMainMenuUI()->onMenuClick(code);
        } else {
            huds->getChatUI()->onMenuClick(code);
        }
        return EventState::PENDING;
    }
    Quarvel::QVBuilding* building = Quarvel::QVEntityManager::shared()->getBuilding(id);
    if (!building) {
        return within(false, elapsed, kExpectSeconds, why, "no building " + line.args[0]);
    }
    Quarvel::QVUIManager* ui = Quarvel::QVUIManager::shared();
    Quarvel::QVMenuInfoUI* menu = Quarvel::QVMenuInfoUI::shared();
    // The menu is brought up only if it is not already showing this building, which both the
    // manager and the menu itself are asked.
    if (ui->getMenuBuilding() != building || menu->getBuilding() != building || !menu->isShow()) ui->showMenu(building);
    Quarvel::QVMenuBtn* button = nullptr;
    int sharing = 0;   // the buttons of that code
    for (platform::Node* child : menu->getBtnContinar()->getChildren()) {
        auto* candidate = dynamic_cast<Quarvel::QVMenuBtn*>(child);
        // The loop goes on after a match: of two buttons with code 1 the second is kept and
        // sharing ends at 2, which the message of a failed press then mentions.
        if (candidate && candidate->getData() == code) {
            button = candidate;
            ++sharing;
        }
    }
    // The menu is up by now, so a missing code fails at once and the codes it does have are
    // listed.
    if (!button) {
        why = "the menu of building " + line.args[0] + " has no button " + line.args[1] + " (its buttons' codes: " +
              menuButtons(menu) + ")";
        return EventState::FAILED;
    }
    // Taken after the menu was shown, so that nothing its opening changed passes for an effect of
    // the press.
    press.before = effectsNow(runner, id);
    const std::string which = sharing > 1 ? " (the last of " + std::to_string(sharing) + " of that code)" : "";
    press.button = "the button " + line.args[1] + which + " of building " + line.args[0];
    press.pressed = true;
    button->onTouchClick(button, nullptr);
    return EventState::PENDING;
}

// A button of the dialog in front, by its member name.
EventState runDialog(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    const std::string& name = line.args[0];
    const std::string& button = line.args[1];
    // A dialog may still be on its way, so another one in front is waited out. A missing button
    // below is not: it fails at once with the members that do exist.
    if (topDialogName() != name) {
        return within(false, elapsed, kExpectSeconds, why, "the dialog in front is " + topDialogName());
    }
    platform::Node* node = ScriptRunner::findNamed(button);
    if (!node) {
        std::string members;
        for (const std::string& member : ScriptRunner::topDialog()->boundMemberNames()) {
            members += (members.empty() ? "" : ", ") + member;
        }
        why = name + " has no " + button + " (it has " + (members.empty() ? "no members" : members) + ")";
        return EventState::FAILED;
    }
    // Unlike "dialog", "tap" checks that the centre is on the screen; here the tap goes to it as
    // it is.
    ScriptRunner::tapAt(ScriptRunner::centreOf(node));
    return EventState::DONE;
}

// --- keys, the app's life, chat ------------------------------------------------------

std::string checkKey(const Args& args) { return args[0] == "back" ? "" : "only the back key is known"; }
EventState runKey(ScriptRunner&, const ScriptLine&, double, std::string&) {
    // The argument need not be looked at, since checkKey lets only "back" through. The release of
    // the key alone is sent.
    platform::KeyboardDispatcher::shared().keyReleased(platform::EventKeyboard::KeyCode::KEY_BACK);
    return EventState::DONE;
}

// The phone sends the app to the background and brings it back.
EventState runLife(ScriptRunner&, const ScriptLine& line, double, std::string& why) {
    platform::Application* application = platform::Application::getInstance();
    if (!application) {
        why = "no application runs";
        return EventState::FAILED;
    }
    if (line.event == "background") {
        application->applicationDidEnterBackground();
    } else {
        application->applicationWillEnterForeground();
    }
    return EventState::DONE;
}

// What the chat dialog sends for the text, on the world channel.
EventState runChat(ScriptRunner&, const ScriptLine& line, double, std::string&) {
    // Goes straight to the model, so no chat dialog has to be open. The line is done once the text
    // is handed over; whether the server saw it is for a later expect to tell.
    Quarvel::QVChatModel::shared()->send(line.args[0], Quarvel::QV_CHAT_CHANNEL_WORLD, nullptr, nullptr);
    return EventState::DONE;
}

} // namespace

// A row holds the name, the fewest and the most arguments (-1 sets no upper limit), the usage
// text, the check and the run function. Several checks read args[0] or args[1] without a size
// test, so the counts have to be enforced before a check is called. A null check means there is
// nothing to test beyond the count. The list is built at the first call and stays unchanged.
const std::vector<ScriptEvent>& scriptEvents() {
    static const std::vector<ScriptEvent> events = {
        {"tap", 1, 2, "X Y or @NAME[:ROW]", &checkTap, &runTap},
        {"advance", 1, 1, "S (seconds)", &checkSeconds, &runAdvance},
        {"wait", 1, 2, "CONDITION [S]", &checkWait, &runWait},
        {"expect", 2, -1,
         "dialogs|shown|hidden|text|text-contains|tip|mode|request|no-request|validation|upgrading|stored|notify|icon|"
         "setting|protected|replay|skill|loot|trigger ...",
         &checkExpect, &runExpect},
        {"dump", 0, 0, "nothing", nullptr, &runDump},
        {"seed", 1, 1, "FILE (a .json path from the script's folder)", &checkSeed, &runSeed},
        {"server", 2, 3, "MOD/ACT JSON [N]", &checkAnswer, &runAnswer},
        {"menu", 2, 2, "main|chat|ID CODE", &checkMenu, &runMenu},
        {"dialog", 2, 2, "NAME BUTTON", nullptr, &runDialog},
        {"key", 1, 1, "back", &checkKey, &runKey},
        {"background", 0, 0, "nothing", nullptr, &runLife},
        {"foreground", 0, 0, "nothing", nullptr, &runLife},
        {"chat", 1, 1, "TEXT (quoted when it has blanks)", nullptr, &runChat},
        {"tap-building", 1, 1, "ID", &checkEntityId, &runTapBuilding},
        {"tap-fort", 1, 1, "ID", &checkEntityId, &runTapFort},
        {"tap-bubble", 0, 0, "nothing", nullptr, &runTapBubble},
        {"drag", 5, 5, "X1 Y1 X2 Y2 MS", &checkDrag, &runDrag},
        {"pinch", 0, 2, "[FACTOR [MS]]", &checkPinch, &runPinch},
        {"new-player", 1, 1, "tutorial|returning", &checkNewPlayer, &runNewPlayer},
        {"heroes", 1, 1, "N (the own base's heroes)", &checkHeroes, &runHeroes},
        {"place", 1, 1, "yes|no", &checkPlace, &runPlace},
        {"restart", 0, 1, "[DEVICE]", &checkRestart, &runRestart},
        {"pay", 1, 1, "ok|fail", &checkPay, &runPay},
        {"union", 1, 1, "ID (a union centre)", &checkUnionMenu, &runUnionMenu},
        {"type", 2, 2, "@NAME TEXT", &checkType, &runType},
        {"island", 1, 1, "N|scout|attack", &checkIsland, &runIsland},
        {"open", 1, 2, "NAME [ARG]", &checkOpen, &runOpen},
        {"clock", 1, 1, "+S (seconds)", &checkClock, &runClock},
        {"web", 2, 2, "navigate|finish URL", &checkWeb, &runWeb},
    };
    return events;
}

// Names have to match exactly, capitals included, and an unknown one gives nullptr. The pointer
// leads into the static table, so it can be kept while the program runs.
const ScriptEvent* findScriptEvent(const std::string& name) {
    for (const ScriptEvent& event : scriptEvents()) {
        if (name == event.name) return &event;
    }
    return nullptr;
}

} // namespace quarvel_launcher
