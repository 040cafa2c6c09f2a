/*
 * Picks the display class for a unit from the display type in its type record, creates the display
 * and configures it. The factory keeps no pointer to what it returns.
 */
#include "Engine/Display/RTSDisplayFactory.h"

#include "Engine/Display/RTSAirUnitDisplay.h"
#include "Engine/Display/RTSDisplayNone.h"
#include "Engine/Display/RTSProjectileFireDisplay.h"
#include "Engine/Display/RTSProjectileLaserDisplay.h"
#include "Engine/Display/RTSProjectileMissileDisplay.h"
#include "Engine/Display/RTSUnitDisplay.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {
RTSDisplayFactory* instance = nullptr;
}

RTSDisplayFactory* RTSDisplayFactory::shared() {
    if (!instance) instance = new RTSDisplayFactory();
    return instance;
}

void RTSDisplayFactory::purge() {
    delete instance;
    instance = nullptr;
}

IRTSDisplay* RTSDisplayFactory::createDisplay(IRTSUnit* unit) {
    if (!unit || !unit->getModel() || !unit->getModel()->getConfig()) return nullptr;
    RTSCfgUnit* type = unit->getModel()->getConfig();
    IRTSDisplay* display = nullptr;
    switch (type->display().displaytype()) {
    case RTS_DISPLAY_TYPE_UNIT:
        // Aircraft need the subclass that sets the flight height on each tick.
        display = unit->isAir() ? new RTSAirUnitDisplay(unit) : new RTSUnitDisplay(unit);
        break;
    case RTS_DISPLAY_TYPE_PROJECTILE_MISSILE:
        display = new RTSProjectileMissileDisplay(unit);
        break;
    case RTS_DISPLAY_TYPE_PROJECTILE_LASER:
        display = new RTSProjectileLaserDisplay(unit);
        break;
    case RTS_DISPLAY_TYPE_PROJECTILE_FIRE:
        display = new RTSProjectileFireDisplay(unit);
        break;
    case RTS_DISPLAY_TYPE_NONE:
        display = new RTSDisplayNone(unit);
        break;
    default:
        return nullptr;
    }
    RTSCfgDisplay* record = type->mutable_display();
    // An empty id falls back to the unit's type, such as "310". It is written into the type record
    // itself, not a copy, so it stays there for later readers. This has to precede setConfig(),
    // which looks up the item by this id.
    if (record->displayid().empty()) record->set_displayid(unit->getModel()->getType());
    display->setConfig(record);
    return display;
}

} // namespace Quarvel
