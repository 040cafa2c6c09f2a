#include "Engine/Move/RTSGroundMove.h"

#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

namespace {
constexpr float kWaypointReach = 20;   // a waypoint this close counts as passed
}

void RTSGroundMove::tick(float dt) {
    IRTSTick::tick(dt);
    if (!model || model->pathPending) return;   // waiting for the path
    followWay();
}

void RTSGroundMove::followWay() {
    if (!model->stopped) {
        std::vector<platform::Vec2>& way = model->getWaypoints();
        size_t passed = 0;
        while (passed < way.size()) {
            const float dx = way[passed].x - model->getX();
            const float dz = way[passed].y - model->getZ();
            if (dx * dx + dz * dz >= kWaypointReach * kWaypointReach) break;
            ++passed;
        }
        way.erase(way.begin(), way.begin() + static_cast<long>(passed));
        const platform::Vec2 next = way.empty() ? platform::Vec2(model->getEndX(), model->getEndZ()) : way.front();
        // The heading is aimed at the next point every frame, not only when that point
        // changes: a unit that turns slowly drifts off its first line while turning and,
        // aimed once, would walk past its end point for ever.
        model->setTargetAngle(heading(model->getX(), model->getZ(), next.x, next.y));
        model->setNextX(static_cast<int>(next.x));
        model->setNextZ(static_cast<int>(next.y));
    }
    move();
}

bool RTSGroundMove::moveTo(const platform::Vec2& point, bool isAutomatic) {
    if (!IRTSMove::moveTo(point, isAutomatic)) return false;
    model->getWaypoints().clear();
    model->setNextX(static_cast<int>(model->getEndX()));
    model->setNextZ(static_cast<int>(model->getEndZ()));
    planWay(unit->getModel()->getPosition(), point);
    return true;
}

void RTSGroundMove::planWay(const platform::Vec2& start, const platform::Vec2& point) {
    RTSPathing* pathing = RTSPathing::shared();
    if (!RTSPathing::isInsight(start, point) && pathing->getPath(start, point, unit)) {
        model->setAcceptedPathSerial(model->getPathSerial());
        model->setPathSerial(model->getPathSerial() + 1);
        model->pathPending = true;
        return;
    }
    model->pathPending = false;
    model->stopped = false;
    pathing->clearPath(unit);
}

void RTSGroundMove::stop() {
    if (!model || model->stopped) return;
    model->getWaypoints().clear();
    model->stopped = true;
}

} // namespace Quarvel
