/*
 * Handles the confirmed builder-busy dialog by storing the waiting command, having the store buy
 * out the worker's current job, and running the command when the store calls back. Target and
 * handler are held in the shared instance between the two steps, so a second confirmation before
 * the callback replaces the first.
 */
#include "View/Core/QVDialogCallbackFuns.h"

#include "Foundation/QVGlobals.h"
#include "Game/QVEntityManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVBuilding.h"
#include "Model/QVStore.h"
#include "Game/QVWorker.h"

namespace Quarvel {

namespace {
QVDialogCallbackFuns* instance = nullptr;

// What finishing a building's construction, upgrade and repair costs.
int finishPrice(const QVBuilding* building) {
    const int seconds = building->getCountdownBuild() + building->getCountdownUpgrade() + building->getRepairTime();
    // Clamped because a negative sum cast to unsigned would become huge: -1 would price as
    // 4294967295 seconds.
    return static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(seconds > 0 ? seconds : 0),
                                                     static_cast<uint32_t>(building->getTotalTime())));
}
} // namespace

QVDialogCallbackFuns* QVDialogCallbackFuns::shared() {
    if (!instance) instance = new QVDialogCallbackFuns();
    return instance;
}

void QVDialogCallbackFuns::purge() {
    platform::releaseAndNull(instance);
}

void QVDialogCallbackFuns::showDozerBusy_CallBackAdapter(platform::Ref* target, Handler handler) {
    target_ = target;
    handler_ = handler;
    QVWorker* worker = QVEntityManager::shared()->getWorker();
    QVBuilding* busy = worker ? worker->getBuilding() : nullptr;
    auto* placing = dynamic_cast<QVBuilding*>(target);
    // Checked before the purchase, while the credits are still whole. Credits equal to the price
    // keep the new building.
    if (placing && !placing->isPlaced() && busy && QVLoginUser::shared()->getCredits() < finishPrice(busy)) {
        // The player cannot pay for both: the new building is given up.
        placing->recycle();
        placing->setPlacing(false);
    }
    // With no job to finish nothing is bought, and the command stays stored without running.
    if (!busy) return;
    QVStore::shared()->speedupDozer(busy, this, [this](int result, void* data) { showDozerBusy_CallBack(result, data); });
}

void QVDialogCallbackFuns::showDozerBusy_CallBack(int, void* data) {
    if (!target_ || !handler_) return;
    (target_->*handler_)(data);
}

} // namespace Quarvel
