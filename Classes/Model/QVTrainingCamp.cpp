#include "Model/QVTrainingCamp.h"

#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Model/QVAcademy.h"

namespace Quarvel {

void QVTrainingCamp::tick(float dt) {
    QVBuilding::tick(dt);
    update(0, nullptr);
}

void QVTrainingCamp::update(unsigned id, void* user) {
    QVBuilding::update(id, user);
}

void QVTrainingCamp::upgradeCheck(QVData*& result) const {
    if (!researching_) {
        QVBuilding::upgradeCheck(result);
        return;
    }
    if (!result) return;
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
