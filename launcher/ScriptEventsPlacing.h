#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// "expect trigger EVENT [N]": the game raised the trigger event EVENT (such as
// "BuildCreate") since it last started, N times when N is given.
std::string checkExpectTrigger(const std::vector<std::string>& args);
EventState runExpectTrigger(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

} // namespace quarvel_launcher
