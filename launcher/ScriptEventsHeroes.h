#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// "heroes N": the own base holds N heroes (within 2 s of frames).
std::string checkHeroes(const std::vector<std::string>& args);
EventState runHeroes(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

} // namespace quarvel_launcher
