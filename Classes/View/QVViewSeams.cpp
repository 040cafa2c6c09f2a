#include "View/QVViewSeams.h"

#include "Foundation/IQVUIFacade.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

void installViewSeams() {
    // Messages, popups and loading screens asked for by the game below the UI.
    IQVUIFacade::install(QVUIFacade::shared());
}

} // namespace Quarvel
