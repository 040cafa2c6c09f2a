#include "Model/QVStore.h"

#include "Foundation/QVGlobals.h"
#include "Game/QVLoginUser.h"
#include "Model/QVBuilding.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {
QVStore* instance = nullptr;
}

QVStore* QVStore::shared() {
    if (!instance) instance = new QVStore();
    return instance;
}

void QVStore::purge() {
    delete instance;
    instance = nullptr;
}

void QVStore::clear() {
    speedups_ = 0;
}

void QVStore::speedupDozer(QVBuilding* building, platform::Ref*, Callback callback) {
    if (!building) return;
    const int seconds = building->getCountdownBuild() + building->getCountdownUpgrade() + building->getRepairTime();
    const int cost = static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(seconds > 0 ? seconds : 0),
                                                               static_cast<uint32_t>(building->getTotalTime())));
    if (QVLoginUser::shared()->getCredits() < cost) {
        QVUIFacade::showGetCredits();
        return;
    }
    ++speedups_;
    if (callback) callback(cost, nullptr);
}

} // namespace Quarvel
