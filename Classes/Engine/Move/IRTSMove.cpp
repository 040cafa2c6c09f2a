#include "Engine/Move/IRTSMove.h"

#include <cmath>

#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

namespace {
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kDegreesPerRadian = 57.29578f;
}

IRTSMove::~IRTSMove() {
    delete model;
}

void IRTSMove::setModel(IRTSMoveModel* moveModel) {
    if (moveModel == model) return;
    delete model;
    model = moveModel;
}

bool IRTSMove::moveTo(const platform::Vec2& point, bool isAutomatic) {
    if (!model || !unit || !unit->getModel()) return false;
    const float dx = model->getEndX() - point.x;
    const float dz = model->getEndZ() - point.y;
    if (dx * dx + dz * dz < kEpsilon && !model->stopped) return false;
    automatic = isAutomatic;
    const platform::Vec2 start = unit->getModel()->getPosition();
    model->setStartX(start.x);
    model->setStartZ(start.y);
    model->setEndX(point.x);
    model->setEndZ(point.y);
    const float ox = point.x - start.x;
    const float oz = point.y - start.y;
    const float distance = std::sqrt(ox * ox + oz * oz);
    model->setTotalDistance(distance);
    model->setTargetDistance(distance);
    model->shortMove = distance <= model->getBrakeDistance();
    model->setX(start.x);
    model->setY(0);
    model->setZ(start.y);
    model->setTargetAngle(std::atan2(oz, ox) * kDegreesPerRadian);
    model->finalApproach = false;
    model->turning = true;
    return true;
}

bool IRTSMove::moveTo(IRTSUnit* target, bool isAutomatic) {
    if (!target || !target->getDisplay() || !model || target == model->getTarget()) return false;
    if (!target->getModel() || !unit || !unit->getModel()) return false;
    model->setTarget(target);
    platform::Vec2 end = target->getModel()->getPosition();
    if (!unit->isStructure()) end = RTSMoveUtil::regroup(target, unit);
    const platform::Vec2 own = unit->getModel()->getPosition();
    if (end.x == own.x && end.y == own.y) return false;
    return moveTo(end, isAutomatic);
}

unsigned IRTSMove::getPassingFrameByDistance(float distance) {
    const float maxSpeed = model ? model->getMaxSpeed() : 0.0f;
    // A unit that cannot move never gets there; the largest count stands for "never".
    if (!(maxSpeed > kEpsilon)) return 0xFFFFFFFFu;
    const float a = model->getConfig() ? model->getConfig()->acceleration() : 0.0f;
    float n = 0;
    float covered = 0;
    if (a > 0) {
        n = std::floor(maxSpeed / a);
        covered = a * (n + 1) * n * 0.5f;
    }
    const float frames = n + std::ceil((distance - covered) / maxSpeed);
    return frames > 0 ? static_cast<unsigned>(frames) : 0u;
}

void IRTSMove::hashState(RTSBattleHash& hash) const {
    hash.begin("mover");
    hash.add("type", type);
    hash.add("tick", tickCount);
    hash.add("automatic", automatic);
    if (model) model->hashState(hash);
}

} // namespace Quarvel
