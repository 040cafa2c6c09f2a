/*
 * Compares how often the game has raised a trigger event with what the script line asks, holding
 * the line pending until the count fits or the time for expectations is up.
 */
#include "ScriptEventsPlacing.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/Triggers/RTSTriggers.h"

namespace quarvel_launcher {

namespace {

bool count(const std::string& text) {
    return !text.empty() && text.size() <= 6 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string checkExpectTrigger(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3) return "trigger takes EVENT [N]";
    if (args.size() == 3 && !count(args[2])) return "'" + args[2] + "' is not a count";
    return "";
}

EventState runExpectTrigger(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    const unsigned raised = Quarvel::RTSTriggers::shared()->getNotifyCount(line.args[1]);
    const bool exact = line.args.size() == 3;
    // Without N, one raise is enough and more do no harm; with N the count must be equal, so 3
    // raises satisfy "trigger EVENT" but not "trigger EVENT 2".
    const unsigned wanted = exact ? static_cast<unsigned>(std::atol(line.args[2].c_str())) : 1;
    // An N of 0 is done on the first call if the event has not been raised by then.
    if (exact ? raised == wanted : raised >= wanted) return EventState::DONE;
    if (elapsed < kExpectSeconds) return EventState::PENDING;
    why = "the trigger event " + line.args[1] + " was raised " + std::to_string(raised) + (raised == 1 ? " time" : " times") +
          " since the start";
    return EventState::FAILED;
}

} // namespace quarvel_launcher
