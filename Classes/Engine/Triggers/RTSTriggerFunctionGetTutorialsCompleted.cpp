#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"

namespace Quarvel {

namespace {
RTSTriggerFunctionGetTutorialsCompleted* s_function = nullptr;
}

RTSTriggerFunctionGetTutorialsCompleted* RTSTriggerFunctionGetTutorialsCompleted::shared() {
    if (!s_function) s_function = new RTSTriggerFunctionGetTutorialsCompleted();
    return s_function;
}

void RTSTriggerFunctionGetTutorialsCompleted::purge() {
    platform::releaseAndNull(s_function);
}

} // namespace Quarvel
