/*
 * Keeps one completed flag in a shared instance. Calling clear resets the flag and keeps the
 * object, while purge deletes it, so pointers from shared() end there.
 */
#include "Engine/Trigger/RTSTriggerFunctionGetTutorialsCompleted.h"

namespace Quarvel {

namespace {
RTSTriggerFunctionGetTutorialsCompleted* instance = nullptr;
}

RTSTriggerFunctionGetTutorialsCompleted* RTSTriggerFunctionGetTutorialsCompleted::shared() {
    if (!instance) instance = new RTSTriggerFunctionGetTutorialsCompleted();
    return instance;
}

void RTSTriggerFunctionGetTutorialsCompleted::purge() {
    delete instance;
    instance = nullptr;
}

void RTSTriggerFunctionGetTutorialsCompleted::clear() {
    completed_ = false;
}

} // namespace Quarvel
