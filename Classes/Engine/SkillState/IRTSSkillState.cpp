#include "Engine/SkillState/IRTSSkillState.h"

#include <cmath>
#include <limits>

#include "Engine/RTSBattleHash.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"

namespace Quarvel {

void IRTSSkillState::setTime(float seconds) {
    const int64_t now = QVCommUtil::millSecondNow();
    beginTime_ = now;
    const float product = seconds * 1000.0f;
    const double limit = static_cast<double>(std::numeric_limits<int64_t>::max());
    // A length that no clock reading can add up to means "until removed".
    if (!(std::fabs(static_cast<double>(product)) < limit)) {
        endTime_ = product < 0 ? now : std::numeric_limits<int64_t>::max();
        return;
    }
    const int64_t length = static_cast<int64_t>(product);
    if (length > 0 && now > std::numeric_limits<int64_t>::max() - length) {
        endTime_ = std::numeric_limits<int64_t>::max();
    } else {
        endTime_ = now + length;
    }
}

float IRTSSkillState::getSkillStateAmount(int index) const {
    auto it = amounts_.find(static_cast<unsigned>(index));
    return it == amounts_.end() ? 0.0f : it->second;
}

float IRTSSkillState::getTimeLength() const {
    return static_cast<float>(static_cast<float>(endTime_ - beginTime_) * 0.001);
}

bool IRTSSkillState::checkProbability() const {
    if (probability_ >= 1) return true;
    if (probability_ <= 0) return false;
    QVRandom* random = QVGlobals::shared()->battleRandom;
    return random && random->getProbability(static_cast<int32_t>(probability_ * 100), 100);
}

void IRTSSkillState::hashState(RTSBattleHash& hash) const {
    hash.begin("skillState");
    hash.add("type", type_);
    hash.add("key", key_);
    // A state that never ends (the base's power shortage, put on when the base loads,
    // before the battle clock runs) is told by that alone; the others by their times on
    // the battle clock.
    const bool forever = endTime_ == std::numeric_limits<int64_t>::max();
    hash.add("forever", forever);
    if (!forever) {
        hash.add("begin", beginTime_);
        hash.add("end", endTime_);
    }
    hash.add("probability", probability_);
    hash.add("accumulative", amountAccumulative_);
    hash.add("amounts", static_cast<int32_t>(amounts_.size()));
    for (const auto& amount : amounts_) {
        hash.add("index", amount.first);
        hash.add("amount", amount.second);
    }
}

} // namespace Quarvel
