#pragma once

#include <string>
#include <vector>

#include "ScriptReader.h"

namespace quarvel_launcher {

class ScriptRunner;

// What an event answers each frame it runs.
enum class EventState { DONE, PENDING, FAILED };

// How long an expectation on screen may take to come true (a dialog opens a frame late,
// a member slides in).
constexpr double kExpectSeconds = 2;

// How many frames in a row an expectation on the screen must hold before it passes: a
// tenth of a second at 40 frames a second.
constexpr int kSettleFrames = 4;

// An expectation that may take a moment: pending while false and young, failed when old.
EventState within(bool holds, double elapsed, double limit, std::string& why, const std::string& failure);

// How long the game may take to start, or to start again.
constexpr double kStartSeconds = 60;

// The second half of a restart begun by an event: pending until the new scene has come and
// the game is idle on it. RESTARTED, the event's own flag, is false again once this is done
// or failed, so that the event's next line begins a restart of its own.
EventState awaitRestart(bool& restarted, double elapsed, std::string& why);

// One event the script format knows: a table row. The reader checks the argument count
// and the arguments' form with check; the runner calls run every frame until it is no
// longer pending (waits and advances run over many frames). Adding an event is adding a
// row to scriptEvents().
struct ScriptEvent {
    const char* name;
    int minArgs;
    int maxArgs;   // -1: any number
    const char* usage;
    // The arguments' form; an empty answer is fine, else the reason they are refused.
    std::string (*check)(const std::vector<std::string>& args);
    // Runs the event: elapsed is the virtual time since it began; a failure sets why.
    EventState (*run)(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
};

const std::vector<ScriptEvent>& scriptEvents();
const ScriptEvent* findScriptEvent(const std::string& name);

} // namespace quarvel_launcher
