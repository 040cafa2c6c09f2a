#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// "expect notify KEY [NAME=VALUE...]": a local notification the Java layer holds for the
// key, with "message", "title", "extra" and "delay" (seconds) as given.
std::string checkExpectNotify(const std::vector<std::string>& args);
EventState runExpectNotify(const ScriptLine& line, double elapsed, std::string& why);

} // namespace quarvel_launcher
