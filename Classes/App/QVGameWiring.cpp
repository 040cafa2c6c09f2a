#include "App/QVGameWiring.h"

#include "View/QVViewSeams.h"

namespace Quarvel {

void installGameWiring() {
    installViewSeams();
}

} // namespace Quarvel
