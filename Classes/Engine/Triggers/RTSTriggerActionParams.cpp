/*
 * Turns the params of one script line into text and checks them against the kinds string. The
 * constructor tests the count, evaluates every param, then tests the numeric kinds, and isValid()
 * gives the outcome. The accessors convert the stored text on each call, so reading a value twice
 * does not run its script function twice.
 */
#include "Engine/Triggers/RTSTriggerActionParams.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

RTSTriggerActionParams::RTSTriggerActionParams(const char* keyword, const RTSConfig::RTSCfgTriggerMember* member,
                                               const char* kinds) {
    // A null member leaves the object invalid and empty, without a log entry.
    if (!member) return;
    const int count = static_cast<int>(std::strlen(kinds));
    if (member->params_size() != count) {
        logSkipped(keyword, "takes " + std::to_string(count) + " params, has " +
                                std::to_string(member->params_size()));
        return;
    }
    // Every parameter runs, even one whose value goes unused: functions inside may count.
    values_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) values_.push_back(RTSTriggersUtil::getValue(&member->params(i)));
    valid_ = true;
    // The loop does not stop at the first bad value, so a line with two bad numbers is logged
    // twice.
    for (int i = 0; i < count; ++i) {
        const char kind = kinds[i];
        if ((kind == 'i' || kind == 'f') && !isNumber(values_[static_cast<size_t>(i)])) {
            logSkipped(keyword, "param " + std::to_string(i + 1) + " \"" + values_[static_cast<size_t>(i)] +
                                    "\" is not a number");
            valid_ = false;
        }
    }
}

const std::string& RTSTriggerActionParams::text(int index) const {
    static const std::string none;
    // After a wrong param count the list is empty, and each index gives the static empty text.
    return index >= 0 && static_cast<size_t>(index) < values_.size() ? values_[static_cast<size_t>(index)] : none;
}

int32_t RTSTriggerActionParams::integer(int index) const { return RTSTriggersUtil::toInteger(text(index)); }

float RTSTriggerActionParams::number(int index) const { return RTSTriggersUtil::toFloat(text(index)); }

bool RTSTriggerActionParams::flag(int index) const { return RTSTriggersUtil::isTrue(text(index)); }

bool RTSTriggerActionParams::isNumber(const std::string& text) {
    if (text.empty()) return true;
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod leaves end at begin when it finds no number. It also accepts "inf" and "nan", which
    // the finite test turns down.
    if (end == begin || !std::isfinite(value)) return false;
    while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // "12 " passes, "12x" does not.
    return *end == '\0';
}

void RTSTriggerActionParams::logSkipped(const char* keyword, const std::string& why) {
    platform::log("RTSTriggers: %s: %s: %s, skipped", RTSTriggers::shared()->getRunningTriggerId().c_str(), keyword,
                  why.c_str());
}

} // namespace Quarvel
