/*
 * Waits for the base to hold an exact number of heroes: the count is vetted as text before the run
 * step converts it and compares it with the unit manager's hero list.
 */
#include "ScriptEventsHeroes.h"

#include <cstdlib>

#include "Engine/Unit/RTSUnitManager.h"

namespace quarvel_launcher {

namespace {
constexpr double kShowSeconds = 2;

bool wholeNumber(const std::string& text) {
    // Six digits at most, so the largest count, 999999, fits the int that atoi returns.
    if (text.empty() || text.size() > 6) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}
} // namespace

std::string checkHeroes(const std::vector<std::string>& args) {
    return wholeNumber(args[0]) ? "" : "'" + args[0] + "' is not a count of heroes";
}

EventState runHeroes(ScriptRunner&, const ScriptLine& line, double elapsed, std::string& why) {
    const size_t wanted = static_cast<size_t>(std::atoi(line.args[0].c_str()));
    const size_t held = Quarvel::RTSUnitManager::shared()->getHeroes().size();
    // The match is tested before the time, so a count that is right on a late call still passes.
    if (held == wanted) return EventState::DONE;
    if (elapsed < kShowSeconds) return EventState::PENDING;
    why = "the base holds " + std::to_string(held) + " heroes";
    return EventState::FAILED;
}

} // namespace quarvel_launcher
