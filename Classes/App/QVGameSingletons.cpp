#include "App/QVGameSingletons.h"

#include "Engine/RTSEngineSingletons.h"
#include "Foundation/QVFoundationSingletons.h"
#include "Game/QVWorldSingletons.h"
#include "Model/QVModelSingletons.h"
#include "View/QVViewSingletons.h"

namespace Quarvel {

// Each layer's list, from the top down: what a layer holds lies below it, so a purge
// drops the holder before what it holds.
void purgeGameSingletons() {
    purgeViewSingletons();
    purgeModelSingletons();
    purgeWorldSingletons();
    purgeEngineSingletons();
    purgeFoundationSingletons();
}

void resetGameProcessValues() {
    resetViewProcessValues();
    resetModelProcessValues();
    resetWorldProcessValues();
    resetEngineProcessValues();
    resetFoundationProcessValues();
}

} // namespace Quarvel
