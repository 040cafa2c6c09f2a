#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// The events of building and the army: the placing icons, a relaunch of the game, and
// what the server kept of the base saves' resource log.
std::string checkPlace(const std::vector<std::string>& args);
EventState runPlace(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
EventState runRelaunch(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
// "expect validation KIND [NAME=VALUE...]": the arguments after "expect".
std::string checkExpectValidation(const std::vector<std::string>& args);
EventState runExpectValidation(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

} // namespace quarvel_launcher
