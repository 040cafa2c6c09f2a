#pragma once

namespace Quarvel {

// Drops every singleton of the screens, so that its next shared() builds a fresh one, as
// at the first start of the process; the restart's list of the whole game
// (App/QVGameSingletons) calls every layer's, from the top down, and the tests of a layer
// call those of the layers they link. A new singleton is one more line in its list.
void purgeViewSingletons();

// Puts the process-wide values of the screens outside its singletons back to their start
// values.
void resetViewProcessValues();

} // namespace Quarvel
