#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// "pay ok|fail": the payment channel's result for the pending credit pack.
std::string checkPay(const std::vector<std::string>& args);
EventState runPay(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

} // namespace quarvel_launcher

namespace quarvel_launcher {

// "expect no-request MOD/ACT [NAME=VALUE...]": once idle, the server saw no such request
// since the last action of the script began (its start before the first), as "expect tip"
// looks only at the tips since then: an earlier request does not answer for a later step.
std::string checkExpectNo(const std::vector<std::string>& args);
EventState runExpectNo(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
// An action begins: later "expect no-request" look only at what the server sees from now on.
void rememberSeenRequests(ScriptRunner& runner);
// A script starts: "expect no-request" before its first action looks at everything.
void forgetSeenRequests();

} // namespace quarvel_launcher

namespace quarvel_launcher {

// "restart [DEVICE]": the game starts again on the same folder as after a new launch;
// with DEVICE, as the player the server holds for that device (made on first sight).
std::string checkRestart(const std::vector<std::string>& args);
EventState runRestart(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

} // namespace quarvel_launcher
