#include "Model/QVMapRewardStore.h"

#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "View/Dlg/QVAwardDlg.h"

namespace Quarvel {

void QVMapRewardStore::onClick() {
    QVAwardDlg::shared()->openDialog();
}

BUILDING::STATE_ICON QVMapRewardStore::getStateIcon() {
    if (!QVModeManager::shared()->isBuildMode()) return BUILDING::STATE_ICON_NONE;
    QVLoginUser* user = QVLoginUser::shared();
    if (user && user->isInTutorial()) return BUILDING::STATE_ICON_NONE;
    return QVAwardDlg::shared()->getIsShow() ? BUILDING::STATE_ICON_AWARD : BUILDING::STATE_ICON_NONE;
}

} // namespace Quarvel
