#include "View/UI/QVWorldMap.h"

namespace Quarvel {

QVWorldMap* QVWorldMap::create() {
    return platform::createAutoreleased<QVWorldMap>();
}

void QVWorldMap::refreshForts(QVData* answer, bool) {
    if (answer) ++refreshCount_;
}

} // namespace Quarvel
