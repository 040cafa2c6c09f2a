/*
 * Rescales one unit value, movement speed, fire rate or range, by the summed rates of the unit's
 * acting states of that type. The base is read afresh from the configuration for the unit's type
 * and level and the product goes into the weapon or mover model, so repeated calls do not
 * compound. When the last state of a type has gone the sum is 0 and the plain base is written
 * back.
 */
#include "Engine/SkillState/RTSAdditionUtil.h"

#include <cmath>

#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/SkillState/RTSSkillStateRate.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Upgrade/RTSLegacyConfigUtil.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"

namespace Quarvel {

namespace {
constexpr int kStateMoveSpeed = 9;     // QV_ENGINE_SKILL_STATE
constexpr int kStateFireRate = 10;
constexpr int kStateRange = 11;
} // namespace

void RTSAdditionUtil::updateUnitModel(IRTSUnit* unit, int type) {
    if (!unit || !unit->getModel()) return;
    if (type != kStateMoveSpeed && type != kStateFireRate && type != kStateRange) return;
    IRTSUnitModel* model = unit->getModel();
    const std::string& typeId = model->getType();
    const int level = static_cast<int>(std::trunc(model->getLevel()));
    // Rates add up before they multiply: 0.5 and -0.3 give a factor of 1.2, not 1.5 times 0.7.
    const float k = 1 + RTSSkillStateRate::addAmount(unit, type);
    // A rate of -100 % would stop the unit for good: the values stay as they were.
    if (k == 0) return;

    IRTSWeaponModel* weaponModel = unit->getWeapon() ? unit->getWeapon()->getModel() : nullptr;
    const RTSConfig::RTSCfgWeapon* weapon = weaponModel ? weaponModel->getConfig() : nullptr;
    if (type == kStateFireRate && weaponModel) {
        float fireRate = static_cast<float>(RTSLegacyConfigUtil::getFireRate(typeId, level));
        float reload = static_cast<float>(RTSLegacyConfigUtil::getReloadTime(typeId, level));
        // A level value of 1 or less counts as not configured. Fire rate and reload are then
        // replaced together, even if only one was low, so that both come from the same source.
        if ((fireRate <= 1 || reload <= 1) && weapon) {
            fireRate = static_cast<float>(weapon->projectilerate());
            reload = static_cast<float>(weapon->rate());
        }
        weaponModel->setProjectileRate(std::trunc(fireRate * k));
        weaponModel->setRate(std::trunc(reload * k));
    } else if (type == kStateRange && weaponModel) {
        float range = static_cast<float>(RTSLegacyConfigUtil::getMaxAttackRange(typeId, level));
        if (range <= 1 && weapon) range = static_cast<float>(weapon->maxrange());
        weaponModel->setMaxRange(std::trunc(range * k));
    } else if (type == kStateMoveSpeed && unit->getMover() && unit->getMover()->getModel()) {
        // Speed keeps its fraction, while the weapon values above are truncated to whole numbers.
        float speed = RTSLegacyConfigUtil::getMaxSpeed(typeId, level);
        if (speed <= 1 && model->getConfig()) speed = model->getConfig()->mover().speed();
        unit->getMover()->getModel()->setMaxSpeed(speed * k);
    }
}

} // namespace Quarvel
