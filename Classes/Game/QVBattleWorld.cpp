#include "Game/QVBattleWorld.h"

#include "Engine/Army/RTSAttack.h"
#include "Engine/RTSBattleHash.h"
#include "Game/QVAttack.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"

namespace Quarvel {

QVBattleWorld* QVBattleWorld::shared() {
    // Holds nothing of its own: one for the process.
    static QVBattleWorld world;
    return &world;
}

double QVBattleWorld::getPowerRatio() const { return QVGameWorld::shared()->getPowerRatio(); }

void QVBattleWorld::hashState(RTSBattleHash& hash) const {
    IRTSBattleWorld::hashState(hash);
    const QVGameWorld* world = QVGameWorld::shared();
    hash.add("powerProduced", world->getPowerProduced());
    hash.add("powerUsed", world->getPowerUsed());
    hash.begin("session");
    hash.add("timeLeft", QVAttack::shared()->getRemaining());
    const QVEntityManager* entities = QVEntityManager::shared();
    hash.add("damaged", entities->getPercentDamaged());
    hash.add("destruction", entities->getDamagePercent());
    hash.add("stars", entities->getAttackStar());
    const RESOURCE_DATA_2 loot = RTSAttack::shared()->getLootResources(false, 0);
    hash.add("loot1", loot.r1);
    hash.add("loot2", loot.r2);
    hash.add("loot3", loot.r3);
}

} // namespace Quarvel
