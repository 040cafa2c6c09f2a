#pragma once

namespace Quarvel {

// Fills every seam that a lower layer of the game declares with what a higher layer
// provides, layer by layer from the bottom up. The game calls it once, before the
// application starts; a restart keeps what it installed.
void installGameWiring();

} // namespace Quarvel
