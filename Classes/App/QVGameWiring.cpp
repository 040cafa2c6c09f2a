#include "App/QVGameWiring.h"

#include "Model/QVModelSeams.h"
#include "View/QVViewSeams.h"

namespace Quarvel {

void installGameWiring() {
    installModelSeams();
    installViewSeams();
}

} // namespace Quarvel
