#pragma once

namespace Quarvel {

// Installs the game world and session into the seams the layers below them declare: the
// signed-in player, among others. Called once when the game starts (see
// App/QVGameWiring), and again by the tests' reset; installing twice is harmless.
void installGameSeams();

} // namespace Quarvel
