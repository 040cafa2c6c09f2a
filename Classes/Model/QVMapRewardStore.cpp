/*
 * Links a map building to the award dialog: a tap opens it, and the icon shows in build mode,
 * outside the tutorial, while the UI facade reports waiting awards.
 */
#include "Model/QVMapRewardStore.h"

#include "Foundation/IQVUIFacade.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"

namespace Quarvel {

void QVMapRewardStore::onClick() {
    IQVUIFacade::shared()->showAwards();
}

BUILDING::STATE_ICON QVMapRewardStore::getStateIcon() {
    if (!QVModeManager::shared()->isBuildMode()) return BUILDING::STATE_ICON_NONE;
    QVLoginUser* user = QVLoginUser::shared();
    if (user && user->isInTutorial()) return BUILDING::STATE_ICON_NONE;
    return IQVUIFacade::shared()->hasAwardsWaiting() ? BUILDING::STATE_ICON_AWARD : BUILDING::STATE_ICON_NONE;
}

} // namespace Quarvel
