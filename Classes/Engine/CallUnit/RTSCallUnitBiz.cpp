/*
 * Ends the stay of called units whose shots or time run out. onFire() spends shots and refuses
 * fire, while onTick() counts time, notices an empty counter and starts the departure. Both work
 * on one amount in the unit's model, and the removing flag there marks a unit on its way out.
 */
#include "Engine/CallUnit/RTSCallUnitBiz.h"

#include <cmath>

#include "Engine/Display/IRTSDisplay.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/IQVMap.h"
#include "Foundation/QVMapManager.h"

namespace Quarvel {

namespace {

constexpr int kLimitShots = 1;   // QV_ENGINE_CALL_UNIT_LIMIT
constexpr int kLimitTime = 2;

// The flag is set first, so later ticks only wait for the unit to cross the map's edge and do not
// start the departure again.
void startDeparture(IRTSUnit* unit, int mapWidth, int mapHeight) {
    unit->getModel()->setCallUnitRemoving(true);
    if (unit->isAir()) {
        // An aircraft flies off the map; one that cannot brake just keeps the flag.
        IRTSMoveModel* moveModel = unit->getMover() ? unit->getMover()->getModel() : nullptr;
        if (moveModel && moveModel->hasBrake()) {
            unit->order(platform::Vec2(static_cast<float>(-mapWidth), static_cast<float>(-mapHeight)), true);
        }
        return;
    }
    unit->adjustHealth(-1e9f, false);
}

} // namespace

// A time limit of 10 becomes 400, which onTick() lowers by one per call.
float RTSCallUnitBiz::convertAmount(int limitType, float amount) {
    return limitType == kLimitTime ? amount * 40 : amount;
}

bool RTSCallUnitBiz::onFire(IRTSUnit* unit) {
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    if (!model || !model->isCallUnit()) return false;
    if (model->getCallUnitRemoving()) return true;
    if (model->getCallUnitLimitType() != kLimitShots) return false;
    // With 3 shots the counter goes 2, 1, 0 and the fourth attempt is refused.
    const int shots = static_cast<int>(std::trunc(model->getCallUnitLimitAmount()));
    if (shots <= 0) return true;
    model->setCallUnitLimitAmount(static_cast<float>(shots - 1));
    return false;
}

void RTSCallUnitBiz::onTick(IRTSUnit* unit) {
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    IRTSDisplay* display = unit ? unit->getDisplay() : nullptr;
    if (!model || !model->isCallUnit() || !display || !display->isAttached() || !model->isAlive()) return;
    IQVMap* map = QVMapManager::shared()->currentMap();
    const int mapWidth = map ? map->getMapWidth() : 0;
    const int mapHeight = map ? map->getMapHeight() : 0;
    if (model->getCallUnitRemoving()) {
        RTSSprite* sprite = display->getDisplaySprite();
        if (!sprite) return;
        const platform::Vec3 p = sprite->getPosition3D();
        const int w = static_cast<int>(mapWidth * 0.5);
        const int h = static_cast<int>(mapHeight * 0.5);
        // The map is centred on the origin, so half its size is the edge; the aircraft's goal at
        // the full size lies beyond it.
        if (p.x < -w || p.x > w || p.z < -h || p.z > h) {
            model->setAlive(false);
            display->dettach();
        }
        return;
    }
    if (model->getCallUnitLimitType() == kLimitShots) {
        if (model->getCallUnitLimitAmount() < 1) startDeparture(unit, mapWidth, mapHeight);
    } else if (model->getCallUnitLimitType() == kLimitTime) {
        // An amount of 400 reaches 1 on tick 399, and the unit departs on tick 400.
        const float left = model->getCallUnitLimitAmount() - 1;
        if (left < 1) {
            startDeparture(unit, mapWidth, mapHeight);
        } else {
            model->setCallUnitLimitAmount(left);
        }
    }
}

} // namespace Quarvel
