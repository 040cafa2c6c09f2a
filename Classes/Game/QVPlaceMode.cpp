#include "Game/QVPlaceMode.h"

#include "Model/QVBuilding.h"

namespace Quarvel {

QVPlaceMode* QVPlaceMode::create(QVBuilding* building) {
    QVPlaceMode* mode = new QVPlaceMode(building);
    mode->autorelease();
    return mode;
}

QVPlaceMode::QVPlaceMode(QVBuilding* building) : QVAbstractMode(INPUT_MODE_PLACE), building_(building) {
    if (building_) building_->retain();
}

QVPlaceMode::~QVPlaceMode() {
    if (building_) building_->release();
}

} // namespace Quarvel
