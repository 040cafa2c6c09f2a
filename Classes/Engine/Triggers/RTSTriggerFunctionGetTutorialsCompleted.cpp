#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"

#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Game/QVLoginUser.h"

namespace Quarvel {

std::string RTSTriggerFunctionGetTutorialsCompleted::getValue(const RTSConfig::RTSCfgTriggerParam*) {
    return RTSTriggersUtil::fromBool(tutorialsIsCompleted());
}

bool RTSTriggerFunctionGetTutorialsCompleted::tutorialsIsCompleted() {
    return !QVLoginUser::shared()->isInTutorial();
}

} // namespace Quarvel
