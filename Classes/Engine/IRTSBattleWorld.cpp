/*
 * Keeps the pointer to the world in use, with an empty world standing in while it is null, and
 * feeds the world's power ratio into the battle hash.
 */
#include "Engine/IRTSBattleWorld.h"

#include "Engine/RTSBattleHash.h"

namespace Quarvel {

namespace {

IRTSBattleWorld*& installed() {
    static IRTSBattleWorld* world = nullptr;
    return world;
}

} // namespace

IRTSBattleWorld* IRTSBattleWorld::shared() {
    static IRTSBattleWorld none;
    IRTSBattleWorld* world = installed();
    return world ? world : &none;
}

void IRTSBattleWorld::install(IRTSBattleWorld* world) {
    installed() = world;
}

void IRTSBattleWorld::hashState(RTSBattleHash& hash) const {
    hash.begin("world");
    hash.add("powerRatio", getPowerRatio());
}

} // namespace Quarvel
