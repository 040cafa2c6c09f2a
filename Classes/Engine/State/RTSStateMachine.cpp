/*
 * Turns a requested state number into one of the shared behaviour objects and hands it to the
 * unit. changeState first decides whether the unit may leave its present behaviour, then picks the
 * new one by number, stance and game mode. A request that leads to no behaviour is dropped without
 * a report, and the unit goes on as before.
 */
#include "Engine/State/RTSStateMachine.h"

#include "Engine/State/IRTSState.h"
#include "Engine/State/RTSStates.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/IRTSBattleWorld.h"

namespace Quarvel {

namespace {
RTSStateMachine* instance = nullptr;
constexpr int kMove = 1;      // RTS_ENGINE_UNIT_STATE
constexpr int kAttack = 5;
constexpr int kModeBuild = 1;   // GAME_MODE
}

RTSStateMachine* RTSStateMachine::shared() {
    if (!instance) instance = new RTSStateMachine();
    return instance;
}

// Behaviour pointers taken earlier dangle after this call, so no unit may tick on one; the next
// shared() builds new objects without the old ones' data.
void RTSStateMachine::purge() {
    delete instance;
    instance = nullptr;
    RTSStateIdle::purge();
    RTSStateAggressiveIdle::purge();
    RTSStateDefendIdle::purge();
    RTSStateNone::purge();
    RTSStateMove::purge();
    RTSStateRetreat::purge();
    RTSStateFlee::purge();
    RTSStateAttack::purge();
    RTSStateWander::purge();
    RTSStateCollect::purge();
    RTSStateTransportCar::purge();
}

RTSStateMachine::RTSStateMachine() = default;
RTSStateMachine::~RTSStateMachine() = default;

IRTSState* RTSStateMachine::getState(int state, unsigned stance) const {
    // A stance of 101 therefore idles aggressively, while 3 to 100 yield no idle behaviour.
    if (stance > 100) stance = 1;
    switch (state) {
    case 0:
        if (IRTSBattleWorld::shared()->getCurrentModeName() == kModeBuild) {
            return nullptr;   // chosen by changeState, which knows the unit
        }
        if (stance == 0) return RTSStateIdle::shared();
        if (stance == 1) return RTSStateAggressiveIdle::shared();
        if (stance == 2) return RTSStateDefendIdle::shared();
        return nullptr;
    case 1: return RTSStateMove::shared();
    case 3: return RTSStateRetreat::shared();
    case 4: return stance == 2 ? nullptr : RTSStateFlee::shared();
    case 5: return RTSStateAttack::shared();
    case 6: return RTSStateWander::shared();
    case 7: return RTSStateCollect::shared();
    default: return nullptr;   // 2 has no state of its own
    }
}

void RTSStateMachine::changeState(IRTSUnit* unit, int state, bool force) {
    if (!unit || !unit->getModel()) return;
    IRTSState* current = unit->getState();
    // A moving or attacking unit keeps its behaviour unless forced.
    if (current && !force && (current->getState() == kMove || current->getState() == kAttack)) return;
    IRTSState* chosen = nullptr;
    // This must come before getState, which answers null for idle in this mode. The stance plays
    // no part here.
    if (state == 0 && IRTSBattleWorld::shared()->getCurrentModeName() == kModeBuild) {
        // In the own base idle workers go collecting and everyone else rests.
        chosen = unit->isWorker() ? static_cast<IRTSState*>(RTSStateCollect::shared())
                                  : static_cast<IRTSState*>(RTSStateNone::shared());
    } else {
        chosen = getState(state, unit->getModel()->getStance());
    }
    // With null the old behaviour stays; for example, a flee request under stance 2 changes
    // nothing.
    if (chosen) unit->setState(chosen);
}

} // namespace Quarvel
