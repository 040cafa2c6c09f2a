#include "View/UI/v2/dlg/barracks/QVSpeedArmyDlg.h"

#include <algorithm>
#include <vector>

#include "Foundation/QVGlobals.h"
#include "Game/QVEntityManager.h"
#include "Game/QVLoginUser.h"
#include "Model/QVBuilding.h"
#include "Model/QVStore.h"
#include "Model/QVWeaponFactory.h"

namespace Quarvel {

namespace {

QVSpeedArmyDlg* instance = nullptr;
constexpr int kBarracks = 56;
constexpr int kCreditsPerBarracks = 2;
constexpr int kSkipLimit = 1000;

std::vector<QVWeaponFactory*> producingBarracks() {
    std::vector<QVWeaponFactory*> out;
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        auto* factory = dynamic_cast<QVWeaponFactory*>(entry.second);
        if (factory && factory->getType() == kBarracks && factory->getRemainingQueueTime() > 0) out.push_back(factory);
    }
    return out;
}

} // namespace

QVSpeedArmyDlg* QVSpeedArmyDlg::shared() {
    if (!instance) instance = new QVSpeedArmyDlg();
    return instance;
}

void QVSpeedArmyDlg::purge() {
    delete instance;
    instance = nullptr;
}

void QVSpeedArmyDlg::clear() {
    notificationCount_ = 0;
    openCount_ = 0;
    cost_ = 0;
    skipToday_ = false;
}

bool QVSpeedArmyDlg::isCreatingUnits() {
    const std::vector<QVWeaponFactory*> producing = producingBarracks();
    int seconds = 0;
    for (QVWeaponFactory* factory : producing) seconds += factory->getRemainingQueueTime();
    const int byTime = static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(seconds), 0));
    cost_ = producing.empty() ? 0 : std::max(byTime, kCreditsPerBarracks * static_cast<int>(producing.size()));
    return !producing.empty();
}

bool QVSpeedArmyDlg::skipDlg() {
    if (!skipToday_ || !isCreatingUnits() || cost_ > kSkipLimit) return false;
    if (QVLoginUser::shared()->getCredits() < cost_) return false;
    // Through the store, so that the purchase travels with the next save.
    QVStore::shared()->instantUnitProduction(producingBarracks(), nullptr, nullptr);
    return true;
}

void QVSpeedArmyDlg::dealNotification() {
    ++notificationCount_;
}

} // namespace Quarvel
