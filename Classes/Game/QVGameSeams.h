#pragma once

namespace Quarvel {

// Fills the seams that the battle engine declares with the game's side: the world a
// battle reads.
void installGameSeams();

} // namespace Quarvel
