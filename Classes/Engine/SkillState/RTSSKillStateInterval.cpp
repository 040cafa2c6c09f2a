#include "Engine/SkillState/RTSSKillStateInterval.h"

#include <cmath>

#include "Engine/SkillState/RTSSkillStateRate.h"
#include "Engine/SkillState/RTSSkillStateRateAndID.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Foundation/QVCommUtil.h"

namespace Quarvel {

namespace {
constexpr int kStateArmour = 1;   // QV_ENGINE_SKILL_STATE
constexpr int kStateLife = 5;
constexpr int kStateEnergy = 6;
} // namespace

void RTSSKillStateInterval::tick(IRTSUnit* unit) {
    if (!unit || !checkProbability()) return;
    const int64_t now = QVCommUtil::millSecondNow();
    if (now - last_ < interval_) return;
    last_ = now;
    if (type_ == kStateLife) {
        const float k = 1 + RTSSkillStateRate::addAmount(unit, kStateArmour) +
                        RTSSkillStateRateAndID::addAmount(unit, kStateArmour, key_);
        const float v = amount_ * k;
        if (v < 0 && unit->isInvincible()) return;
        unit->adjustHealth(v, false);
    } else if (type_ == kStateEnergy) {
        unit->adjustEnergy(static_cast<int>(std::trunc(amount_)));
    }
}

} // namespace Quarvel
