/*
 * Lets battle code read the world around it through one pointer, which falls back to a built-in
 * world so that shared never returns null.
 */
#include "Engine/Game/IRTSBattleWorld.h"

#include "Engine/RTSBattleHash.h"

namespace Quarvel {

namespace {
IRTSBattleWorld fullPower;
IRTSBattleWorld* installed = nullptr;
} // namespace

IRTSBattleWorld* IRTSBattleWorld::shared() { return installed ? installed : &fullPower; }

void IRTSBattleWorld::install(IRTSBattleWorld* world) { installed = world; }

void IRTSBattleWorld::hashState(RTSBattleHash& hash) const {
    hash.begin("world");
    hash.add("powerRatio", getPowerRatio());
}

} // namespace Quarvel
