#pragma once

#include "Game/QVAbstractMode.h"

namespace Quarvel {

class QVBuilding;

// The touch input mode while one building is being placed or moved: touches on that
// building drag it.
class QVPlaceMode : public QVAbstractMode {
public:
    static QVPlaceMode* create(QVBuilding* building);   // autoreleased
    explicit QVPlaceMode(QVBuilding* building);
    ~QVPlaceMode() override;

    QVBuilding* getBuilding() const { return building_; }

private:
    QVBuilding* building_;   // retained
};

} // namespace Quarvel
