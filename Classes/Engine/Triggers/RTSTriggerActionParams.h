#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "triggers.pb.h"

namespace Quarvel {

// The parameters of one action line, evaluated once, in order, before the action acts.
// The kinds are written as one letter each: 't' text, 'i' int, 'f' float, 'b' truth
// value. A line with another number of parameters, or with a text where a number belongs,
// is logged with the running trigger's id and the keyword, and the action skips it: a
// script mistake must not stop the tutorial.
class RTSTriggerActionParams {
public:
    RTSTriggerActionParams(const char* keyword, const RTSConfig::RTSCfgTriggerMember* member, const char* kinds);

    bool isValid() const { return valid_; }
    const std::string& text(int index) const;
    int32_t integer(int index) const;
    float number(int index) const;
    bool flag(int index) const;

    // True when the text reads as a number as a whole (the empty text reads as 0).
    static bool isNumber(const std::string& text);
    // Logs a skipped line: "RTSTriggers: <trigger>: <keyword>: <why>, skipped".
    static void logSkipped(const char* keyword, const std::string& why);

private:
    std::vector<std::string> values_;
    bool valid_ = false;
};

} // namespace Quarvel
