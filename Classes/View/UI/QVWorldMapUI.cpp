#include "View/UI/QVWorldMapUI.h"

namespace Quarvel {

QVWorldMapUI* QVWorldMapUI::create() {
    return platform::createAutoreleased<QVWorldMapUI>();
}

void QVWorldMapUI::setRefreshNumber() {
    ++refreshNumberCount_;
}

} // namespace Quarvel
