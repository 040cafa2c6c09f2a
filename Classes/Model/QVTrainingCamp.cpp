/*
 * Keeps the research badge of a building in step with the unit QVAcademy has in upgrade, and
 * blocks the building's own upgrade meanwhile. Each tick ends in the view refresh, which asks
 * QVAcademy for the times anew; just the researching flag is kept here.
 */
#include "Model/QVTrainingCamp.h"

#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Model/QVAcademy.h"
#include "Game/QVModeManager.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

void QVTrainingCamp::tick(float dt) {
    QVBuilding::tick(dt);
    update(0, nullptr);
}

void QVTrainingCamp::update(unsigned id, void* user) {
    QVBuilding::update(id, user);
    QVItem* unit = QVAcademy::shared()->getUpgradingUnit();
    // The flag belongs to this building, the unit to QVAcademy; the badge needs both, and build
    // mode.
    if (!researching_ || !unit || !QVModeManager::shared()->isBuildMode()) {
        removeTrainingIcon();
        return;
    }
    // The arrows of a building being moved take the badge's place.
    if (isDirectionArrowShowed()) {
        if (platform::Node* badge = getTrainingIcon()) badge->setVisible(false);
        return;
    }
    showTrainingBadge(unit->id, getTrainingTime(), getTotalTime());
}

void QVTrainingCamp::upgradeCheck(QVData*& result) const {
    if (!researching_) {
        QVBuilding::upgradeCheck(result);
        return;
    }
    if (!result) return;
    // The refusal travels in result, so a null result refuses without a message.
    result->set("error", true);
    result->set("errorMsg", QVLanguage::shared()->getGame("base_upper_not_allow_when_training"));
}

int QVTrainingCamp::getTrainingTime() const {
    QVItem* unit = QVAcademy::shared()->getUpgradingUnit();
    return unit ? QVAcademy::shared()->getTime(unit->id) : 0;
}

int QVTrainingCamp::getTotalTime() const {
    QVItem* unit = QVAcademy::shared()->getUpgradingUnit();
    return unit ? QVAcademy::shared()->getTotalTime(unit->id) : 0;
}

} // namespace Quarvel
