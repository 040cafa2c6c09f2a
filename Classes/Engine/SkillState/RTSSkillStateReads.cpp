/*
 * Each read asks the unit for its states of one type and then narrows them down, in most cases by
 * concrete class. The class test is needed because types 1 and 2 can be held by either a plain
 * rate or a rate with an id. Neither class derives from the other, so a caller may add both sums
 * without counting a state twice. A null unit reads as 0 or as no state.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/SkillState/RTSSkillStateAmount.h"
#include "Engine/SkillState/RTSSkillStateRate.h"
#include "Engine/SkillState/RTSSkillStateRateAndID.h"
#include "Engine/Unit/IRTSUnit.h"

// The sums through which damage, healing and unit values read a unit's skill states. Each
// read draws the chances of the states it finds, in list order.

namespace Quarvel {

bool RTSSkillStateAmount::checkId(const std::string& id) const {
    return ids_.empty() || std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

float RTSSkillStateAmount::addAmount(IRTSUnit* unit, int type, const std::string& id) {
    if (!unit) return 0;
    std::vector<IRTSSkillState*> states;
    unit->findSkillStates(type, states);
    float sum = 0;
    for (IRTSSkillState* state : states) {
        const RTSSkillStateAmount* amount = dynamic_cast<RTSSkillStateAmount*>(state);
        if (amount && amount->checkId(id)) sum += amount->getAmount();
    }
    return sum;
}

IRTSSkillState* RTSSkillStateAmount::getStateNotZero(IRTSUnit* unit, int type) {
    if (!unit) return nullptr;
    std::vector<IRTSSkillState*> states;
    unit->findSkillStates(type, states);
    for (IRTSSkillState* state : states) {
        // No class test here: a state qualifies by its amounts map alone. 0.9 truncates to 0 and
        // is passed over, 1.0 counts. The pointer is returned without an extra reference.
        if (state->getSkillStateAmountCount() > 0 && std::trunc(state->getSkillStateAmount(0)) > 0) return state;
    }
    return nullptr;
}

float RTSSkillStateRate::addAmount(IRTSUnit* unit, int type) {
    if (!unit) return 0;
    std::vector<IRTSSkillState*> states;
    unit->findSkillStates(type, states);
    float sum = 0;
    for (IRTSSkillState* state : states) {
        if (const RTSSkillStateRate* rate = dynamic_cast<RTSSkillStateRate*>(state)) sum += rate->getAmount();
    }
    return sum;
}

float RTSSkillStateRateAndID::addAmount(IRTSUnit* unit, int type, const std::string& key) {
    if (!unit) return 0;
    std::vector<IRTSSkillState*> states;
    unit->findSkillStates(type, states);
    float sum = 0;
    for (IRTSSkillState* state : states) {
        const RTSSkillStateRateAndID* rate = dynamic_cast<RTSSkillStateRateAndID*>(state);
        // The match must be exact, unlike checkId, where a state without ids applies to every id.
        if (rate && rate->getId() == key) sum += rate->getAmount();
    }
    return sum;
}

} // namespace Quarvel
