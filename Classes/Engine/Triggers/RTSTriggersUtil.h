#pragma once

#include <cstdint>
#include <string>

#include "triggers.pb.h"

namespace Quarvel {

// Evaluation of the trigger scripts' arguments: a constant's text, a variable's text or a
// function's result, and their readings as numbers and truth values. Everything is text;
// only "True" is true.
class RTSTriggersUtil {
public:
    static std::string getValue(const RTSConfig::RTSCfgTriggerParam* param);
    static int32_t getInteger(const RTSConfig::RTSCfgTriggerParam* param);
    static float getFloat(const RTSConfig::RTSCfgTriggerParam* param);
    static bool isTrue(const RTSConfig::RTSCfgTriggerParam* param);
    static bool isTrue(const std::string& text);

    // The readings of a text already evaluated: the C library's conversions, leading
    // digits only ("12abc" is 12, "3.7" is 3, "abc" and "" are 0). Integers beyond the
    // 32-bit range stop at its ends.
    static int32_t toInteger(const std::string& text);
    static float toFloat(const std::string& text);

    // The texts of results.
    static std::string fromBool(bool value) { return value ? "True" : "False"; }
    static std::string fromInteger(int32_t value);   // "%d"
    static std::string fromFloat(float value);       // "%f"

    // A unit type for scripts that ask for any: one of 302, 303, 304, 310 and 314, drawn
    // from the battle generator so that replays repeat it.
    static int32_t getRandUnitId();
};

} // namespace Quarvel
