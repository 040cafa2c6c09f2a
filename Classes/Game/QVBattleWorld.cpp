/*
 * Feeds the battle's state hash with the base's power, the time left and the session's results.
 * Each hashState call first builds a digest of the target's first three resources and of every
 * structure's life. The results are kept in session_ together with the digest they were worked out
 * from, and are asked for again only when the digest differs or the cache was cleared.
 */
#include "Game/QVBattleWorld.h"

#include <cstring>

#include "Engine/Army/RTSAttack.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVAttack.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"

namespace Quarvel {

QVBattleWorld* QVBattleWorld::shared() {
    static QVBattleWorld world;
    return &world;
}

uint64_t QVBattleWorld::buildingsDigest() const {
    uint64_t digest = 1469598103934665603ull;
    const auto mix = [&digest](uint64_t word) {
        digest = (digest ^ word) * 1099511628211ull;
        // Multiplying carries a change only towards the higher bits; this shift folds them back
        // into the lower ones. Since each word acts on the digest so far, the order of the words
        // counts too.
        digest ^= digest >> 29;
    };
    const QVBaseObject* target = QVAttack::shared()->getTarget();
    // Marks whether there is a target, so that no target and a target with empty stores give
    // different words.
    mix(target ? 1 : 0);
    for (int r = 0; r < 3 && target; ++r) mix(static_cast<uint64_t>(target->getResource(r)));
    // The base's buildings are the structures among the battle's units.
    for (const IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        const IRTSUnitModel* model = unit->getModel();
        if (!model || !unit->isStructure()) continue;
        mix(model->getId());
        uint32_t life = 0;
        uint32_t most = 0;
        const float l = model->getLife();
        const float m = model->getMaxLife();
        // The floats' bits are copied, not rounded to integers, so that even a fraction of a life
        // point changes the digest.
        std::memcpy(&life, &l, sizeof life);
        std::memcpy(&most, &m, sizeof most);
        mix(life);
        mix(most);
        mix(model->isAlive() ? 1 : 0);
    }
    return digest;
}

void QVBattleWorld::hashState(RTSBattleHash& hash) const {
    const QVGameWorld* world = QVGameWorld::shared();
    hash.add("powerProduced", world->getPowerProduced());
    hash.add("powerUsed", world->getPowerUsed());
    hash.begin("session");
    hash.add("timeLeft", QVAttack::shared()->getRemaining());
    // Destruction, stars and loot follow from the base's buildings alone: worked out again
    // only when one of them changed.
    const uint64_t digest = buildingsDigest();
    // A fresh Session holds digest 0, which alone could pass for a real one; known tells the two
    // apart.
    if (!session_.known || session_.digest != digest) {
        const QVEntityManager* entities = QVEntityManager::shared();
        session_.damaged = entities->getPercentDamaged();
        session_.destruction = entities->getDamagePercent();
        session_.stars = entities->getAttackStar();
        session_.loot = RTSAttack::shared()->getLootResources(false, 0);
        session_.digest = digest;
        session_.known = true;
    }
    hash.add("damaged", session_.damaged);
    hash.add("destruction", session_.destruction);
    hash.add("stars", session_.stars);
    hash.add("loot1", session_.loot.r1);
    hash.add("loot2", session_.loot.r2);
    hash.add("loot3", session_.loot.r3);
}

} // namespace Quarvel
