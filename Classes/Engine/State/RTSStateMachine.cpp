#include "Engine/State/RTSStateMachine.h"

#include "Engine/State/IRTSState.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Game/QVModeManager.h"

namespace Quarvel {

namespace {
RTSStateMachine* instance = nullptr;
constexpr int kMove = 1;
constexpr int kNoState = 2;
constexpr int kFlee = 4;
constexpr int kAttack = 5;
constexpr int kCollect = 7;
constexpr int kModeBuild = 1;   // GAME_MODE
constexpr unsigned kDefendStance = 2;
}

RTSStateMachine* RTSStateMachine::shared() {
    if (!instance) instance = new RTSStateMachine();
    return instance;
}

void RTSStateMachine::purge() {
    delete instance;
    instance = nullptr;
}

RTSStateMachine::RTSStateMachine() {
    for (int i = 0; i < kStates; ++i) {
        if (i == kNoState) continue;
        states_[i] = new IRTSState();
        states_[i]->setState(i);
    }
}

RTSStateMachine::~RTSStateMachine() {
    for (IRTSState* state : states_) delete state;
}

IRTSState* RTSStateMachine::getState(int state) const {
    return state >= 0 && state < kStates ? states_[state] : nullptr;
}

void RTSStateMachine::changeState(IRTSUnit* unit, int state, bool force) {
    if (!unit || !unit->getModel()) return;
    IRTSState* current = unit->getState();
    if (current && !force && (current->getState() == kMove || current->getState() == kAttack)) return;
    unsigned stance = unit->getModel()->getStance();
    if (stance > 100) stance = 1;
    // In the own base idle workers go collecting.
    if (state == 0 && QVModeManager::shared()->getCurrentModeName() == kModeBuild) {
        if (unit->isWorker()) state = kCollect;
    } else if (state == 0 && stance > kDefendStance) {
        return;
    }
    if (state == kFlee && stance == kDefendStance) return;
    IRTSState* chosen = getState(state);
    if (chosen) unit->setState(chosen);
}

} // namespace Quarvel
