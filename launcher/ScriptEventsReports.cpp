#include "ScriptEventsReports.h"

#include <cctype>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVRechargeProc.h"
#include "View/UI/QVGameScene.h"
#include "ScriptEventsArmy.h"
#include "ScriptRunner.h"

namespace quarvel_launcher {

std::string checkPay(const std::vector<std::string>& args) {
    return args[0] == "ok" || args[0] == "fail" ? "" : "expects ok or fail";
}

// The phone's payment screen ends: paid, or left without paying. The purchase flow then
// asks the server whether the order is paid, or waits for another try.
EventState runPay(ScriptRunner&, const ScriptLine& line, double, std::string&) {
    auto* result = new Quarvel::QVData(Quarvel::QVData::DATA_TYPE_OBJECT);
    result->set("result", line.args[0] == "ok");
    Quarvel::QVRechargeProc::shared()->onPlatformBuyCallBack(result);
    result->release();
    return EventState::DONE;
}

namespace {

constexpr double kServerExpectSeconds = 30;

// How many game requests the server had seen when the last action began.
int& seenAtAction() {
    static int seen = 0;
    return seen;
}

// The server's game requests as a JSON array, or null.
Quarvel::QVData* serverRequests(ScriptRunner& runner) {
    std::string body;
    if (!runner.serverExchange("/_requests", nullptr, &body)) return nullptr;
    return Quarvel::QVJson::decode(body);
}

} // namespace

std::string checkExpectNo(const std::vector<std::string>& args) {
    if (args[1].find('/') == std::string::npos) return "'" + args[1] + "' is not MOD/ACT";
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i].find('=') == std::string::npos) return "'" + args[i] + "' is not NAME=VALUE";
    }
    return "";
}

EventState runExpectNo(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    if (!ScriptRunner::idle()) {
        if (elapsed < kServerExpectSeconds) return EventState::PENDING;
        why = "the game did not become idle (" + ScriptRunner::busyWith() + ")";
        return EventState::FAILED;
    }
    Quarvel::QVData* seen = serverRequests(runner);
    if (!seen) {
        why = "the server does not answer";
        return EventState::FAILED;
    }
    const std::vector<std::string>& args = line.args;
    const std::string& call = args[1];
    const size_t slash = call.find('/');
    bool found = false;
    for (int i = seenAtAction(); i < seen->count() && !found; ++i) {
        Quarvel::QVData* fields = seen->getItem(i)->getItem("fields");
        bool match = fieldMatches(fields, "mod", call.substr(0, slash)) &&
                     (slash == std::string::npos || fieldMatches(fields, "act", call.substr(slash + 1)));
        for (size_t k = 2; match && k < args.size(); ++k) {
            const size_t equals = args[k].find('=');
            match = fieldMatches(fields, args[k].substr(0, equals), args[k].substr(equals + 1));
        }
        found = match;
    }
    seen->release();
    if (!found) return EventState::DONE;
    why = "the server saw " + call;
    return EventState::FAILED;
}

void rememberSeenRequests(ScriptRunner& runner) {
    Quarvel::QVData* seen = serverRequests(runner);
    seenAtAction() = seen ? seen->count() : 0;
    if (seen) seen->release();
}

void forgetSeenRequests() { seenAtAction() = 0; }

std::string checkRestart(const std::vector<std::string>& args) {
    if (args.empty()) return "";
    for (const char c : args[0]) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return "a device is a plain name";
    }
    return "";
}

// The handshake names the player by the device, so the start-up that follows the new
// launch signs in as the device's player.
EventState runRestart(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    static bool named = false;
    if (!line.args.empty() && !named && Quarvel::QVGameScene::inDisplay() && ScriptRunner::idle()) {
        Quarvel::QVGlobals::setDeviceIdentify(line.args[0]);
        named = true;
    }
    const EventState state = runRelaunch(runner, line, elapsed, why);
    if (state != EventState::PENDING) named = false;
    return state;
}

} // namespace quarvel_launcher
