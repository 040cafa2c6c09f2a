#pragma once

namespace Quarvel {

// Drops every singleton of the game, so that its next shared() builds a fresh one, as at
// the first start of the process. The scenes go first (platform::Director::reset), since
// their exit hooks may still reach the singletons; objects released by the purge may ask
// for a singleton on their way out, so a caller drains the autorelease pool and purges
// once more. Each layer keeps the list of its own (Foundation/QVFoundationSingletons,
// Engine/RTSEngineSingletons, Game/QVWorldSingletons, Model/QVModelSingletons,
// View/QVViewSingletons); a new singleton is one more line in its layer's list.
void purgeGameSingletons();

// Puts the game's process-wide values outside the singletons (touch stamps, the loading
// scene's restart flag, the battle's map and coordinate system, the code-built widget
// factory) back to their start values.
void resetGameProcessValues();

} // namespace Quarvel
