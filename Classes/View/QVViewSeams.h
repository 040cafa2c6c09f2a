#pragma once

namespace Quarvel {

// Installs the screens into the seams the layers below them declare: the UI facade, the
// screens of the modes, the pictures of the battle. Called once when the game starts
// (see App/QVGameWiring), and again by the tests' reset; installing twice is harmless.
void installViewSeams();

} // namespace Quarvel
