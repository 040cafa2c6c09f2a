#include "Engine/Game/RTSMap.h"

#include "Engine/Game/IRTSForce.h"
#include "Engine/Game/IRTSPlayer.h"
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

void RTSMap::saveGridInfo(std::vector<QVBuilding*>& out) {
    // The base's buildings are not battle units yet, so no cell is covered.
    out.assign(static_cast<size_t>(buildingCellSize_.width * buildingCellSize_.height), nullptr);
}

bool RTSMap::inBuildingRange(const platform::Rect& rect) const {
    return rect.origin.x >= 0 && rect.origin.y >= 0 && rect.origin.x + rect.size.width <= buildingCellSize_.width &&
           rect.origin.y + rect.size.height <= buildingCellSize_.height;
}

void RTSMap::clearForces() {
    if (forces_) forces_->removeAllObjects();
}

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
    if (index < 0 || index >= getPlayerCount(force)) return nullptr;
    return getForce(force)->getPlayers()->at<IRTSPlayer>(static_cast<unsigned>(index));
}

} // namespace Quarvel
