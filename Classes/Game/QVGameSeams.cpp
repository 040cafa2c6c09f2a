#include "Game/QVGameSeams.h"

#include "Engine/Game/IRTSBattleWorld.h"
#include "Game/QVBattleWorld.h"

namespace Quarvel {

void installGameSeams() { IRTSBattleWorld::install(QVBattleWorld::shared()); }

} // namespace Quarvel
