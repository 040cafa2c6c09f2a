/*
 * Turns a script argument into text and reads that text as an integer, a float or a truth value.
 * getValue() picks the source by the argument's type, and the typed getters pass its result to the
 * matching text reader, so an unset variable or unbound function ends as 0 or false. Nothing is
 * cached: each call evaluates the argument again.
 */
#include "Engine/Triggers/RTSTriggersUtil.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Engine/Triggers/IRTSTriggerFunction.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersVariables.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"

namespace Quarvel {

std::string RTSTriggersUtil::getValue(const RTSConfig::RTSCfgTriggerParam* param) {
    if (!param) return std::string();
    switch (param->type()) {
    case RTSConfig::RTS_TRIGGERS_PARAM_CONSTANT:
        return param->data();
    case RTSConfig::RTS_TRIGGERS_PARAM_VARIABLE:
        return RTSTriggersVariables::shared()->getVariable(param->data(), std::string());
    case RTSConfig::RTS_TRIGGERS_PARAM_FUNCTION:
        if (IRTSTriggerFunction* function = RTSTriggersConfiguration::shared()->getFunction(param->data())) {
            return function->getValue(param);
        }
        return std::string();
    }
    // Reached when the type matches none of the cases.
    return std::string();
}

int32_t RTSTriggersUtil::getInteger(const RTSConfig::RTSCfgTriggerParam* param) {
    return toInteger(getValue(param));
}

float RTSTriggersUtil::getFloat(const RTSConfig::RTSCfgTriggerParam* param) {
    return toFloat(getValue(param));
}

bool RTSTriggersUtil::isTrue(const RTSConfig::RTSCfgTriggerParam* param) {
    return isTrue(getValue(param));
}

bool RTSTriggersUtil::isTrue(const std::string& text) {
    return text == "True";
}

int32_t RTSTriggersUtil::toInteger(const std::string& text) {
    if (text.empty()) return 0;
    // strtol rather than atoi: a number out of range must not be undefined behaviour.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // For example, "3000000000" becomes 2147483647.
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

float RTSTriggersUtil::toFloat(const std::string& text) {
    if (text.empty()) return 0;
    // Exponents count here but not in toInteger(): "1e3" is 1000 as a float and 1 as an integer.
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

std::string RTSTriggersUtil::fromInteger(int32_t value) {
    // The longest result, "-2147483648", takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string RTSTriggersUtil::fromFloat(float value) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    // snprintf returns the full length without the terminator even when it cuts the text, so 63
    // characters still fit.
    if (length >= 0 && static_cast<size_t>(length) < sizeof text) return text;
    // The largest floats need more than 39 digits.
    std::vector<char> wide(static_cast<size_t>(length) + 1);
    std::snprintf(wide.data(), wide.size(), "%f", static_cast<double>(value));
    return wide.data();
}

int32_t RTSTriggersUtil::getRandUnitId() {
    static const std::vector<int32_t> unitTypes = {302, 303, 304, 310, 314};
    // Each call takes a draw from the shared battle generator, so an added or dropped call shifts
    // later draws. The order of the list matters too: index 3 gives 310.
    const int32_t index = QVGlobals::shared()->battleRandom->nextInt(static_cast<int32_t>(unitTypes.size()));
    return unitTypes[static_cast<size_t>(index)];
}

} // namespace Quarvel
