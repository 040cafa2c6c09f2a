/*
 * Lowers a falling projectile by its configured speed once per tick, whatever the frame time, and
 * mirrors the new height into the move model as remaining distance.
 */
#include "Engine/Move/RTSVerticleAirMove.h"

#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

void RTSVerticleAirMove::tick(float /*dt*/) {
    IRTSUnitModel* unitModel = unit ? unit->getModel() : nullptr;
    if (!model || !unitModel) return;
    platform::Vec3 p = unitModel->getPosition3D();
    p.y -= model->getConfig() ? model->getConfig()->speed() : 0.0f;
    model->setTargetDistance(p.y);
    model->setZ(p.z);
    unitModel->setPosition3D(p);
}

} // namespace Quarvel
