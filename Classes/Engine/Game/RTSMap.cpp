/*
 * Holds the two forces by number and answers questions about the grid of building cells. The
 * forces live in a dictionary retained for the map's lifetime, and players are reached through
 * their force's list. The building grid is not stored: saveGridInfo works it out from the unit
 * manager's current units at each call.
 */
#include "Engine/Game/RTSMap.h"

#include <algorithm>

#include "Engine/Game/IRTSForce.h"
#include "Engine/Game/IRTSPlayer.h"
#include "Engine/Unit/IRTSBuilding.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Platform/Core/Array.h"

namespace Quarvel {

RTSMap* RTSMap::create() {
    return platform::createAutoreleased<RTSMap>();
}

bool RTSMap::init() {
    if (!platform::Layer::init()) return false;
    forces_ = platform::IntDictionary::create();
    forces_->retain();
    initMap();
    return true;
}

RTSMap::~RTSMap() {
    platform::releaseAndNull(forces_);
}

void RTSMap::initMap() {
    // The base area is 40 x 40 building cells.
    buildingCellSize_ = platform::Size(40, 40);
}

void RTSMap::saveGridInfo(std::vector<IRTSBuilding*>& out) {
    const int width = static_cast<int>(buildingCellSize_.width);
    const int height = static_cast<int>(buildingCellSize_.height);
    // A negative width or height counts as 0 and gives an empty grid.
    out.assign(static_cast<size_t>(std::max(0, width) * std::max(0, height)), nullptr);
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        IRTSBuilding* building = unit->isStructure() ? dynamic_cast<IRTSBuilding*>(unit) : nullptr;
        if (!building || !unit->getModel() || !unit->getModel()->isAlive() || building->getGridFlag() == 0) {
            continue;
        }
        const int side = building->getFootprintSize();
        const platform::Vec2 cell = building->getGridCellPosition();
        for (int j = static_cast<int>(cell.y); j < static_cast<int>(cell.y) + side; ++j) {
            for (int i = static_cast<int>(cell.x); i < static_cast<int>(cell.x) + side; ++i) {
                // Cells beyond the grid cover nothing.
                if (i < 0 || j < 0 || i >= width || j >= height) continue;
                // A building of side 3 at cell (38, 5) on the 40-wide grid fills indices 238 and
                // 239 in row 5 and loses its third column. Where two buildings overlap, the later
                // unit wins.
                out[static_cast<size_t>(j * width + i)] = building;
            }
        }
    }
}

// The far edges may touch the border: 3 cells from 37 end at 40 and fit, from 38 they do not.
bool RTSMap::inBuildingRange(const platform::Rect& rect) const {
    return rect.origin.x >= 0 && rect.origin.y >= 0 && rect.origin.x + rect.size.width <= buildingCellSize_.width &&
           rect.origin.y + rect.size.height <= buildingCellSize_.height;
}

void RTSMap::clearForces() {
    if (forces_) forces_->removeAllObjects();
}

// A null force is ignored, so this cannot take a force out; clearForces empties them all.
void RTSMap::setForce(int force, IRTSForce* value) {
    if (forces_ && value) forces_->setObject(value, force);
}

IRTSForce* RTSMap::getForce(int force) const {
    return forces_ ? forces_->get<IRTSForce>(force) : nullptr;
}

void RTSMap::setPlayerToForce(int force, IRTSPlayer* player) {
    IRTSForce* target = getForce(force);
    if (!target || !player || !target->getPlayers()) return;
    target->getPlayers()->addObject(player);
    player->setOwnerForce(target);
}

int RTSMap::getPlayerCount(int force) const {
    const IRTSForce* target = getForce(force);
    return target && target->getPlayers() ? static_cast<int>(target->getPlayers()->count()) : 0;
}

IRTSPlayer* RTSMap::getPlayer(int force, int index) const {
    // A missing force counts 0 players, so any index fails here and getForce below is not null.
    if (index < 0 || index >= getPlayerCount(force)) return nullptr;
    return getForce(force)->getPlayers()->at<IRTSPlayer>(static_cast<unsigned>(index));
}

} // namespace Quarvel
