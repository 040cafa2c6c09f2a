#pragma once

namespace Quarvel {

// Installs the game world and session into the seams the layers below them declare: the
// signed-in player, the battle clock and recorder (the replay manager), and the world as
// the battle and the configuration see it (its modes, resources, buildings, the attack
// and the tutorial's steps). Called once when the game starts (see
// App/QVGameWiring), and again by the tests' reset; installing twice is harmless.
void installGameSeams();

} // namespace Quarvel
