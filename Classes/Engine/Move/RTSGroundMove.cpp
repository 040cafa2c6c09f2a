#include "Engine/Move/RTSGroundMove.h"

#include "Engine/Move/IRTSMoveModel.h"

namespace Quarvel {

bool RTSGroundMove::moveTo(const platform::Vec2& point, bool isAutomatic) {
    if (!IRTSMove::moveTo(point, isAutomatic)) return false;
    model->getWaypoints().clear();
    model->setNextX(static_cast<int>(model->getEndX()));
    model->setNextZ(static_cast<int>(model->getEndZ()));
    model->pathPending = false;
    model->stopped = false;
    return true;
}

void RTSGroundMove::stop() {
    if (!model || model->stopped) return;
    model->getWaypoints().clear();
    model->stopped = true;
}

} // namespace Quarvel
