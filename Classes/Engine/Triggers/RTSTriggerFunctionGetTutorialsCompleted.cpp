/*
 * Answers whether the tutorial is over by negating the login user's isInTutorial() on every call,
 * so no result is kept here.
 */
#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"

#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Foundation/IQVLoginUser.h"

namespace Quarvel {

std::string RTSTriggerFunctionGetTutorialsCompleted::getValue(const RTSConfig::RTSCfgTriggerParam*) {
    return RTSTriggersUtil::fromBool(tutorialsIsCompleted());
}

bool RTSTriggerFunctionGetTutorialsCompleted::tutorialsIsCompleted() {
    return !IQVLoginUser::shared()->isInTutorial();
}

} // namespace Quarvel
