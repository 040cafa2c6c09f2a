/*
 * Runs the tower's fast tick, then the mover again and, with a target, the display; building or
 * upgrading skips it all, lack of power just the extras.
 */
#include "Model/QVSentryTower.h"

#include "Engine/Display/IRTSDisplay.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"

namespace Quarvel {

void QVSentryTower::tickFast() {
    if (countdownBuild_ > 0 || countdownUpgrade_ > 0) return;
    QVBuildingTower::tickFast();
    if (lacksPower()) return;
    if (IRTSMove* mover = getMover()) mover->tick(0);
    IRTSWeapon* weapon = getWeapon();
    if (weapon && weapon->getModel() && weapon->getModel()->getTarget() && display_) display_->tick(0);
}

} // namespace Quarvel
