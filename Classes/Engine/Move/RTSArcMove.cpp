#include "Engine/Move/RTSArcMove.h"

#include <algorithm>
#include <cmath>

#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Unit/IRTSUnit.h"

namespace Quarvel {

float RTSArcMove::getSpeed(float remaining, float total) const {
    if (!model) return 0;
    const float maxSpeed = model->getMaxSpeed();
    if (model->firedFromAir) return maxSpeed;
    // A flight of no length is at its end at once: full speed.
    const float r = total > 0 ? remaining / total : 0.0f;
    const float u = std::fabs(2 * r - 1);
    return std::max(maxSpeed * u * u, maxSpeed * 0.5f);
}

void RTSArcMove::tick(float dt) {
    IRTSTick::tick(dt);
    if (!model) return;
    const float s = model->getSpeed() == 0 ? model->getMaxSpeed() : model->getSpeed();
    float dx = model->getCos() * s;
    float dz = model->getSin() * s;
    float nx = model->getX() + dx;
    float nz = model->getZ() + dz;
    const float lx = model->getEndX() - model->getX();
    const float lz = model->getEndZ() - model->getZ();
    if (lx * lx + lz * lz <= s * s) {
        // A shell ends at its end point: the step that would reach or pass it lands there,
        // and the shell stays until its projectile is done with it. Past the point its
        // speed would grow with the distance without end.
        nx = model->getEndX();
        nz = model->getEndZ();
        dx = lx;
        dz = lz;
    }
    const float ex = model->getEndX() - nx;
    const float ez = model->getEndZ() - nz;
    const float remaining = std::sqrt(ex * ex + ez * ez);
    const float total = model->getTotalDistance();
    model->setTargetDistance(remaining);
    model->setSpeed(getSpeed(remaining, total));
    const float arc = model->getConfig() ? model->getConfig()->arc() : 0.0f;
    const double peak = model->firedFromAir ? arc : arc + total * 0.5;
    const double h = total > 0 ? std::sin(remaining / total * 3.141592653589793) * peak : 0.0;
    const float y = static_cast<float>(-h);
    model->setTangentialAngle(static_cast<int>(-(std::atan2(dz + y - model->getY(), dx) * 57.29578f)));
    model->setX(nx);
    model->setY(y);
    model->setZ(nz);
    placeUnit(nx, nz, y);
}

unsigned RTSArcMove::getPassingFrameByDistance(float distance) {
    if (!model || model->firedFromAir) return IRTSMove::getPassingFrameByDistance(distance);
    // A projectile without speed never gets there: the base answers "never" for it.
    if (!(model->getMaxSpeed() > 0)) return IRTSMove::getPassingFrameByDistance(distance);
    float remaining = distance;
    for (unsigned n = 1; n <= 10000; ++n) {
        remaining -= getSpeed(remaining, distance);
        if (remaining <= 0) return n + 10;
    }
    const unsigned base = IRTSMove::getPassingFrameByDistance(distance);
    return base > 0x7FFFFFFFu ? base : base * 2;
}

} // namespace Quarvel
