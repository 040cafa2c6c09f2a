/*
 * Keeps the timed states of a unit in one list of retained pointers. Adding either refreshes a
 * matching entry in place or appends the new state. The tick compares each end time with the
 * battle clock, removes what has run out through the removal hook and ticks the rest. Lookups by
 * type read the same list without changing it.
 */
#include "Engine/Unit/IRTSSkillStateManager.h"

#include <cmath>

#include "Engine/SkillState/RTSSkillStateAmount.h"
#include "Engine/SkillState/RTSSkillStateRate.h"
#include "Engine/SkillState/RTSSkillStateRateAndID.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVCommUtil.h"

namespace Quarvel {

namespace {

// True only when both states cast to the same Kind, so a rate is not refreshed by a plain amount
// even if type and key agree.
template <class Kind>
bool bothOf(const IRTSSkillState* a, const IRTSSkillState* b) {
    return dynamic_cast<const Kind*>(a) && dynamic_cast<const Kind*>(b);
}

} // namespace

IRTSSkillStateManager::~IRTSSkillStateManager() {
    releaseSkillStates();
}

void IRTSSkillStateManager::releaseSkillStates() {
    std::vector<IRTSSkillState*> states;
    // The list is emptied before the first release, so code reached from a release finds no state
    // that is already let go.
    states.swap(skillStates);
    for (IRTSSkillState* state : states) state->release();
}

void IRTSSkillStateManager::addSkillState(IRTSSkillState* state) {
    if (!state) return;
    for (IRTSSkillState* s : skillStates) {
        if (s->getSkillStateType() != state->getSkillStateType()) continue;
        if (s->getSkillStateKey() != state->getSkillStateKey()) continue;
        if (s->getSkillStateAmountCount() != state->getSkillStateAmountCount()) continue;
        if (!bothOf<RTSSkillStateRate>(s, state) && !bothOf<RTSSkillStateRateAndID>(s, state) &&
            !bothOf<RTSSkillStateAmount>(s, state)) {
            continue;
        }
        // Strength is the size of the first amount, sign ignored: an existing 20 is refreshed by
        // -30 and also by 20. An existing 30 is passed over by a new 20, which is then appended
        // beside it unless another entry matches.
        if (std::fabs(s->getSkillStateAmount(0)) > std::fabs(state->getSkillStateAmount(0))) continue;
        for (int i = 0; i < state->getSkillStateAmountCount(); ++i) {
            s->setSkillStateAmount(i, state->getSkillStateAmount(i));
        }
        // A refresh copies values only; the incoming state is not retained, so its caller still
        // holds the sole claim on it.
        s->setTime(state->getTimeLength());
        return;
    }
    state->retain();
    skillStates.push_back(state);
}

bool IRTSSkillStateManager::existSkillState(int type) const {
    for (const IRTSSkillState* s : skillStates) {
        if (s->getSkillStateType() == type) return true;
    }
    return false;
}

void IRTSSkillStateManager::findSkillStates(int type, std::vector<IRTSSkillState*>& out) const {
    out.clear();
    for (IRTSSkillState* s : skillStates) {
        // The type is tested first, so states of other types draw no chance.
        if (s->getSkillStateType() == type && s->checkProbability()) out.push_back(s);
    }
}

void IRTSSkillStateManager::tickSkillStates(IRTSUnit* unit) {
    if (skillStates.empty()) return;
    const int64_t now = QVCommUtil::millSecondNow();
    for (size_t i = 0; i < skillStates.size();) {
        IRTSSkillState* state = skillStates[i];
        // A state whose end equals the current time still gets its tick.
        if (state->getEndTime() < now) {
            onSkillStateRemove(unit, state);
            // The removal may have changed the list; drop this state wherever it is now.
            for (size_t j = 0; j < skillStates.size(); ++j) {
                // If the hook has already taken the state out, nothing is found here and no second
                // release happens. The index stays put, since erasing moves the next state into
                // this place.
                if (skillStates[j] == state) {
                    skillStates.erase(skillStates.begin() + static_cast<long>(j));
                    state->release();
                    break;
                }
            }
            continue;
        }
        state->tick(unit);
        // A state's tick may kill the unit; the remaining states are then left unticked for this
        // frame.
        if (unit && unit->getModel() && !unit->getModel()->isAlive()) break;
        ++i;
    }
}

} // namespace Quarvel
