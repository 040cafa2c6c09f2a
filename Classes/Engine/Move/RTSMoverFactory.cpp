#include "Engine/Move/RTSMoverFactory.h"

#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSAirMove.h"
#include "Engine/Move/RTSArcMove.h"
#include "Engine/Move/RTSGroundMove.h"
#include "Engine/Move/RTSStandStill.h"
#include "Engine/Move/RTSVerticleAirMove.h"
#include "Engine/Move/RTSWorkerMove.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {
RTSMoverFactory* instance = nullptr;
constexpr float kEpsilon = 1.1920929e-7f;
}

RTSMoverFactory* RTSMoverFactory::shared() {
    if (!instance) instance = new RTSMoverFactory();
    return instance;
}

void RTSMoverFactory::purge() {
    delete instance;
    instance = nullptr;
}

IRTSMove* RTSMoverFactory::createMover(IRTSUnit* unit) {
    if (!unit || !unit->getModel() || !unit->getModel()->getConfig()) return nullptr;
    RTSCfgUnit* type = unit->getModel()->getConfig();
    // A type without a mover record gets an empty one, which stands still.
    const RTSCfgMover& record = *type->mutable_mover();
    IRTSMove* mover = nullptr;
    const RTS_MOVER_TYPE kind = unit->getMoverType();
    switch (kind) {
    case RTS_MOVER_TYPE_FLY:
        if (record.arc() > kEpsilon) {
            mover = new RTSArcMove(unit, kind);
        } else {
            mover = new RTSAirMove(unit, kind);
        }
        break;
    case RTS_MOVER_TYPE_FLY_Y:
        mover = new RTSVerticleAirMove(unit, kind);
        break;
    case RTS_MOVER_TYPE_WALK:
        if (unit->isWorker()) {
            mover = new RTSWorkerMove(unit, kind);
        } else {
            mover = new RTSGroundMove(unit, kind);
        }
        break;
    default:
        mover = new RTSStandStill(unit, kind);
        break;
    }
    RTSMoveModel* model = new RTSMoveModel();
    model->setConfig(&record);
    // The mover starts where its unit stands: a unit that never gets an order keeps its
    // place when a recording resets every unit onto its mover's end point.
    const platform::Vec2& position = unit->getModel()->getPosition();
    model->setX(position.x);
    model->setZ(position.y);
    model->setStartX(position.x);
    model->setStartZ(position.y);
    model->setEndX(position.x);
    model->setEndZ(position.y);
    mover->setModel(model);
    return mover;
}

} // namespace Quarvel
