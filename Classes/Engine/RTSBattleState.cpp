/*
 * Feeds the battle's state into one hash by visiting its parts one after another. The clock and
 * the generator are written here; the world, the army, the units and the effect services each add
 * their own share through the same hash object. Two runs can be compared only if both walk the
 * parts in the same order, so moving a call changes the value even when the battle is the same.
 */
#include "Engine/RTSBattleState.h"

#include "Engine/Army/RTSAttack.h"
#include "Engine/Effect/RTSDotEffectFactory.h"
#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Effect/RTSOrderTargetEffectFactory.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/Move/RTSWorkerMove.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/RTSWeaponFireDot.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"

namespace Quarvel {

void RTSBattleState::hash(RTSBattleHash& hash) {
    hash.begin("battle");
    hash.add("clock", QVCommUtil::millSecondNow());
    // With no battle generator its three entries are left out, and the walk goes on with the
    // world.
    if (const QVRandom* random = QVGlobals::shared()->battleRandom) {
        hash.add("seed", random->getSeed());
        hash.add("draws", random->getDrawCount());
        // Looks at a table word without drawing one, so hashing does not disturb the battle. The
        // index wraps into 1..55: 54 gives 55, and 55 gives 1.
        hash.add("nextWord", random->getTableWord(random->getNextIndex() % 55 + 1));
    }
    IRTSBattleWorld::shared()->hashState(hash);
    RTSAttack::shared()->hashState(hash);
    RTSUnitManager::shared()->hashState(hash);
    RTSHerosUtility::shared()->hashState(hash);
    RTSDotEffectFactory::shared()->hashState(hash);
    RTSOrderTargetEffectFactory::shared()->hashState(hash);
    RTSWeaponFireDot::shared()->hashState(hash);
    RTSEffectFactory::shared()->hashState(hash);
    RTSMoveUtil::hashState(hash);
    RTSWorkerMove::hashMiningPositions(hash);
}

uint64_t RTSBattleState::hashNow() {
    // A fresh hash for each call, so nothing carries over from an earlier one.
    RTSBattleHash battle;
    hash(battle);
    return battle.value();
}

} // namespace Quarvel
