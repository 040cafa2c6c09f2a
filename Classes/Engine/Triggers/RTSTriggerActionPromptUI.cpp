/*
 * Holds the one shared prompt target; after purge, the next shared() starts again with target 0
 * and empty data.
 */
#include "Engine/Triggers/RTSTriggerActionPromptUI.h"

namespace Quarvel {

namespace {
RTSTriggerActionPromptUI* instance = nullptr;
}

RTSTriggerActionPromptUI* RTSTriggerActionPromptUI::shared() {
    if (!instance) instance = new RTSTriggerActionPromptUI();
    return instance;
}

void RTSTriggerActionPromptUI::purge() {
    delete instance;
    instance = nullptr;
}

} // namespace Quarvel
