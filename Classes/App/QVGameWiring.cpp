/*
 * Runs the seam installers of three layers in one fixed order.
 */
#include "App/QVGameWiring.h"

#include "Game/QVGameSeams.h"
#include "Model/QVModelSeams.h"
#include "View/QVViewSeams.h"

namespace Quarvel {

void installGameWiring() {
    installGameSeams();
    installModelSeams();
    installViewSeams();
}

} // namespace Quarvel
