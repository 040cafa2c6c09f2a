#include "Engine/IRTSBattleWorld.h"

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

} // namespace Quarvel
