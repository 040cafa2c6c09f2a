#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// The union centre's union button of building ID: the join dialog for a player in no
// union, the information dialog otherwise.
std::string checkUnionMenu(const std::vector<std::string>& args);
EventState runUnionMenu(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
// Taps island N of the union battle, or the scout or attack button of its box.
std::string checkIsland(const std::vector<std::string>& args);
EventState runIsland(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

} // namespace quarvel_launcher
