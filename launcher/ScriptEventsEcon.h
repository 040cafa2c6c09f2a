#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// "expect icon ID N|none": building ID shows its state icon N (the number of the icon,
// such as 17 the award waiting at the map reward store), or shows no state icon.
std::string checkExpectIcon(const std::vector<std::string>& args);
EventState runExpectIcon(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

} // namespace quarvel_launcher
