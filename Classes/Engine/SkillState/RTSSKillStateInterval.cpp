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
        // Each read draws the chances of the states it finds: one a statement, so that a
        // replay draws in the recorded order whatever the compiler.
        const float rate = RTSSkillStateRate::addAmount(unit, kStateArmour);
        const float keyed = RTSSkillStateRateAndID::addAmount(unit, kStateArmour, key_);
        const float k = 1 + rate + keyed;
        const float v = amount_ * k;
        if (v < 0 && unit->isInvincible()) return;
        unit->adjustHealth(v, false);
    } else if (type_ == kStateEnergy) {
        unit->adjustEnergy(static_cast<int>(std::trunc(amount_)));
    }
}

} // namespace Quarvel
