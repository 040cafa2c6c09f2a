#include "View/UI/QVWorldMapUI.h"

namespace Quarvel {

QVWorldMapUI* QVWorldMapUI::create() {
    return platform::createAutoreleased<QVWorldMapUI>();
}

} // namespace Quarvel
