/*
 * Gives the base centre's power figures per level, reacts to its death and opens the rate dialog.
 */
#include "Model/QVBaseCenter.h"

#include "Foundation/IQVUIFacade.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"

namespace Quarvel {

// Levels count from 1, entries from 0: level 3 of 10 reads entries 2, 3 and 9.
std::vector<int> QVBaseCenter::byLevel(const QVItem* item, const char* property, int level, int maxLevel) {
    if (!item) return {0, 0, 0};
    return {item->get(property, level - 1), item->get(property, level), item->get(property, maxLevel - 1)};
}

void QVBaseCenter::getDescription(std::map<std::string, std::vector<int>>& out) {
    out["power_produce"] = byLevel(item_, "produce", static_cast<int>(getLevel()), getMaxLevel());
}

void QVBaseCenter::adjustHealth(float delta, bool showDebris) {
    const bool wasAlive = model_ && model_->isAlive();
    IRTSUnit::adjustHealth(delta, showDebris);
    // Comparing life before and after the hit runs the update only for the hit that kills.
    if (wasAlive && model_ && !model_->isAlive()) QVGameWorld::shared()->update(nullptr);
}

void QVBaseCenter::showRateDialog() {
    if (QVLoginUser::shared()->getConfigAsInteger("Rated") == 1) return;
    IQVUIFacade::shared()->showRateDialog();
}

} // namespace Quarvel
