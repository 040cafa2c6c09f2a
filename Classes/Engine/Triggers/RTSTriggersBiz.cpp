#include "Engine/Triggers/RTSTriggersBiz.h"

namespace Quarvel {

namespace {
RTSTriggersBiz* instance = nullptr;
}

RTSTriggersBiz* RTSTriggersBiz::shared() {
    if (!instance) instance = new RTSTriggersBiz();
    return instance;
}

void RTSTriggersBiz::purge() {
    delete instance;
    instance = nullptr;
}

void RTSTriggersBiz::clear() {
    gameIsPaused_ = false;
    dialogType_ = 0;
}

} // namespace Quarvel
