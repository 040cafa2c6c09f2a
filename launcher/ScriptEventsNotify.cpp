/*
 * Checks a notification held by the Java bridge against a script line: the check step vets the
 * field names through the same lookup that the run step later uses to read the values, so both
 * accept the same names.
 */
#include "ScriptEventsNotify.h"

#include "Foundation/QVStringUtil.h"
#include "Platform/Android/JavaBridge.h"

namespace quarvel_launcher {

namespace {

// A notification may be scheduled a frame after the event that leads to it.
constexpr double kNotifySeconds = 2;

// Gives the field as text to compare with the script's; known tells an unknown name from a field
// that is merely empty, as both return "".
std::string fieldOf(const platform::JavaNotification& notification, const std::string& name, bool& known) {
    known = true;
    if (name == "message") return notification.message;
    if (name == "title") return notification.title;
    if (name == "extra") return notification.extra;
    if (name == "delay") return std::to_string(notification.delaySeconds);
    known = false;
    return "";
}

} // namespace

std::string checkExpectNotify(const std::vector<std::string>& args) {
    if (args.size() < 2) return "notify takes KEY [NAME=VALUE...]";
    for (size_t i = 2; i < args.size(); ++i) {
        const size_t equals = args[i].find('=');
        if (equals == std::string::npos) return "'" + args[i] + "' is not NAME=VALUE";
        bool known = false;
        // An empty notification will do here, since only the name decides whether known is set.
        fieldOf(platform::JavaNotification(), args[i].substr(0, equals), known);
        if (!known) return "a notification has no " + args[i].substr(0, equals) + " (message, title, extra, delay)";
    }
    return "";
}

EventState runExpectNotify(const ScriptLine& line, double elapsed, std::string& why) {
    const std::vector<std::string>& args = line.args;
    const auto& held = platform::JavaBridge::shared().notifications();
    // The bridge keeps its notifications under the hash of the key, so the script's key is hashed
    // the same way before the lookup.
    auto found = held.find(Quarvel::QVStringUtil::calcHashKey(args[1]));
    std::string failure = "no notification " + args[1];
    bool matches = found != held.end();
    // With no notification found, matches is false from the start and found is never dereferenced.
    for (size_t i = 2; matches && i < args.size(); ++i) {
        const size_t equals = args[i].find('=');
        bool known = false;
        const std::string value = fieldOf(found->second, args[i].substr(0, equals), known);
        // Only the first '=' splits the pair: "extra=a=b" compares the extra with "a=b".
        if (value != args[i].substr(equals + 1)) {
            matches = false;
            failure = "notification " + args[1] + " has " + args[i].substr(0, equals) + " \"" + value + "\"";
        }
    }
    if (matches) return EventState::DONE;
    if (elapsed + 1e-9 < kNotifySeconds) return EventState::PENDING;
    why = failure;
    return EventState::FAILED;
}

} // namespace quarvel_launcher
