/*
 * Flies a unit with the frame step of IRTSMove and adds two things: a moving target is aimed at
 * again at intervals, and a flyer without brakes that is too far from its end point is put at
 * another point equally far away, heading back. That check comes first in the tick, so move()
 * already starts from the new point.
 */
#include "Engine/Move/RTSAirMove.h"

#include <cmath>

#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Foundation/IQVMap.h"
#include "Foundation/QVMapManager.h"

namespace Quarvel {

namespace {
constexpr int kReaimFrames = 40;        // a moving target is re-aimed once a second
constexpr float kDefaultMapSide = 4000;   // the default map, when none is loaded
}

void RTSAirMove::tick(float dt) {
    adjustDirection();
    IRTSTick::tick(dt);
    if (!model) return;
    IRTSUnit* target = model->getTarget();
    if (tickCount % kReaimFrames == 0 && !model->stopped && target && !target->isStructure()) {
        // Calls the base order directly, so next x and z stay as the first order set them.
        IRTSMove::moveTo(RTSMoveUtil::regroup(target, unit), automatic);
    }
    move();
}

bool RTSAirMove::moveTo(const platform::Vec2& point, bool isAutomatic) {
    if (!IRTSMove::moveTo(point, isAutomatic)) return false;
    model->setNextX(static_cast<int>(model->getEndX()));
    model->setNextZ(static_cast<int>(model->getEndZ()));
    // The base order does not clear this flag, and a mover at rest would otherwise not set off.
    model->stopped = false;
    return true;
}

void RTSAirMove::adjustDirection() {
    if (!model || model->hasBrake()) return;
    // Worked out once and then kept: a map of 3000 by 4000 gives its diagonal, 5000.
    if (returnRadius < 1) {
        IQVMap* map = QVMapManager::shared()->currentMap();
        float w = map ? static_cast<float>(map->getMapWidth()) : 0.0f;
        float h = map ? static_cast<float>(map->getMapHeight()) : 0.0f;
        if (w <= 0 || h <= 0) w = h = kDefaultMapSide;
        returnRadius = std::sqrt(w * w + h * h);
    }
    const float ex = model->getEndX();
    const float ez = model->getEndZ();
    const float cx = model->getX();
    const float cz = model->getZ();
    const float d = std::sqrt((ex - cx) * (ex - cx) + (ez - cz) * (ez - cz));
    if (d > returnRadius) {
        outsideReturnRadius = true;
        const double theta = std::atan2(cx - ex, cz - ez) * 57.29577951308232;
        QVRandom* random = QVGlobals::shared()->battleRandom;
        // Both draws come from the battle's random source, so their number and order shift what
        // later draws from it give.
        int r = random->nextInt(60, 90);
        if (random->nextInt(1, 10) % 2 == 0) r = -r;
        const double radians = (theta + r) * 0.017453292519943295;
        const float px = static_cast<float>(ex + d * std::cos(radians));
        const float pz = static_cast<float>(ez + d * std::sin(radians));
        // Only the model's point jumps here; the unit follows when move() next places it.
        model->setX(px);
        model->setZ(pz);
        model->setTargetAngle(heading(px, pz, ex, ez));
    } else if (d < returnRadius) {
        outsideReturnRadius = false;
    }
}

void RTSAirMove::hashState(RTSBattleHash& hash) const {
    IRTSMove::hashState(hash);
    hash.begin("airMover");
    hash.add("returnRadius", returnRadius);
    hash.add("outsideReturnRadius", outsideReturnRadius);
}

} // namespace Quarvel
