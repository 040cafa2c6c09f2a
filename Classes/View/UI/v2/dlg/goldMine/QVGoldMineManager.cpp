#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"

namespace Quarvel {

namespace {
QVGoldMineManager* s_goldMine = nullptr;
}

QVGoldMineManager* QVGoldMineManager::shared() {
    if (!s_goldMine) s_goldMine = new QVGoldMineManager();
    return s_goldMine;
}

void QVGoldMineManager::purge() {
    platform::releaseAndNull(s_goldMine);
}

void QVGoldMineManager::dealAnimation(int kind, int amount) {
    animations_.emplace_back(kind, amount);
}

} // namespace Quarvel
