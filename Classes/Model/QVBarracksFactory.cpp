/*
 * Lines up the units kept in a barracks and reports them to the interface. Formation and counts
 * both start from the same query, the units the unit manager lists under this building's id_, so
 * no list of units is held between calls. A finished training, a loaded base and a moved barracks
 * all lead to setUnitsPosition; only the move makes the units walk, the other two put them in
 * place at once. recountUnits and open refresh currUnitCount_ and unitItem_, and the getters
 * return what the last refresh found.
 */
#include "Model/QVBarracksFactory.h"

#include <vector>

#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/RTSAudio.h"
#include "Engine/State/RTSStateMachine.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Display/IRTSDisplay.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "config.pb.h"

namespace Quarvel {

namespace {
// The army stands this far from the barracks, in grid units.
const platform::Vec2 kRallyOffset(120, 190);
constexpr int kMostInFormation = 32;
constexpr int kUnitStateMove = 1;

std::vector<IRTSUnit*> keptUnits(unsigned id) {
    std::vector<IRTSUnit*> units;
    RTSUnitManager::shared()->getUnitsByContainer(id, false, units);
    return units;
}

// An item set on the model wins; otherwise the model's type text is read as a number and looked up
// in the configs. A null unit or a unit without a model gives null.
QVItem* itemOf(IRTSUnit* unit) {
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    if (!model) return nullptr;
    if (model->getConfig2()) return model->getConfig2();
    return QVConfigs::shared()->getItem(std::atoi(model->getType().c_str()));
}
} // namespace

void QVBarracksFactory::onProduced(IRTSUnit* unit) {
    setUnitsPosition(false);
    IRTSUnitModel* model = unit->getModel();
    const std::string type = model ? model->getType() : std::string();
    RTSAudio::shared()->notify(type, RTSConfig::RTS_AUDIO_EVENT_CREATE);
    RTSAudio::shared()->play("snd_soldier_ready");
    RTSTriggers::notify("TrainingEnd");
}

void QVBarracksFactory::setUnitsPosition(bool walk) {
    std::vector<IRTSUnit*> units = keptUnits(id_);
    if (units.empty()) return;
    const int population = item_ ? item_->get("population", static_cast<int>(getLevel()) - 1) : 0;
    QVItem* unitItem = itemOf(units.front());
    const int storage = unitItem ? unitItem->storage : 0;
    // The formation is laid out only for 1 to 32 places: population 40 with storage 5 gives 8 and
    // goes on, storage 50 gives 0 and leaves the units where they are. Storage 0 skips the check
    // and so the division.
    if (storage != 0) {
        const int places = population / storage;
        if (places < 1 || places > kMostInFormation) return;
    }
    IRTSUnitModel* first = units.front()->getModel();
    const int unitType = first ? std::atoi(first->getType().c_str()) : 0;
    std::vector<platform::Vec2> offsets;
    RTSMoveUtil::regroup(offsets, static_cast<int>(units.size()), unitType, false);
    // Offsets are in grid units, so the barracks position is converted to the grid, the sums are
    // made there, and each place is converted back to the layer.
    const platform::Vec2 grid = QVCommUtil::layer2Grid(platform::Vec2(x_, y_));
    const platform::Vec2 rally(grid.x + kRallyOffset.x, grid.y + kRallyOffset.y);
    for (size_t i = 0; i < units.size(); ++i) {
        IRTSUnit* unit = units[i];
        // Units beyond the offsets that regroup returned stand on the rally point itself.
        const platform::Vec2 offset = i < offsets.size() ? offsets[i] : platform::Vec2();
        const platform::Vec2 place = QVCommUtil::grid2Layer(platform::Vec2(rally.x + offset.x, rally.y + offset.y));
        if (walk) {
            if (IRTSMove* mover = unit->getMover()) {
                if (mover->getModel()) mover->getModel()->setTarget(nullptr);
                mover->moveTo(place, true);
            }
            if (IRTSWeapon* weapon = unit->getWeapon()) weapon->targetGone(false);
            RTSStateMachine::shared()->changeState(unit, kUnitStateMove, true);
            continue;
        }
        if (IRTSUnitModel* model = unit->getModel()) {
            model->setPosition(place);
            model->setPosition3D(platform::Vec3(place.x, 0, place.y));
        }
        if (IRTSDisplay* display = unit->getDisplay()) display->setPosition3D(platform::Vec3(place.x, 0, place.y));
        // A unit in front of the barracks draws just below the barracks when it would
        // otherwise cover it.
        const int own = static_cast<int>(y_ + 100000);
        const int unitOrder = static_cast<int>(place.y + 100000);
        // With the barracks at y 300, own is 100300: a unit at 350 gets 100299, a unit at 250
        // keeps 100250.
        unit->reorder(unitOrder > own ? own - 1 : unitOrder);
    }
}

void QVBarracksFactory::placed(bool moved) {
    QVWeaponFactory::placed(moved);
    // The formation is measured from x_ and y_, so it waits until the base class has finished the
    // move.
    if (moved) setUnitsPosition(true);
}

void QVBarracksFactory::recountUnits() {
    std::vector<IRTSUnit*> units = keptUnits(id_);
    unitItem_ = units.empty() ? nullptr : itemOf(units.front());
    currUnitCount_ = static_cast<int>(units.size());
}

void QVBarracksFactory::open() {
    std::vector<IRTSUnit*> units = keptUnits(id_);
    // With no units the earlier item stays, unlike in recountUnits, which clears it.
    if (!units.empty()) unitItem_ = itemOf(units.front());
    currUnitCount_ = static_cast<int>(units.size());
    IQVUIFacade* ui = IQVUIFacade::shared();
    if (!units.empty() && unitItem_) ui->setBarracksArm(static_cast<int>(id_), unitItem_);
    ui->showArmy(this);
}

} // namespace Quarvel
