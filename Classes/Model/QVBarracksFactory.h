#pragma once

#include "Model/QVWeaponFactory.h"

namespace Quarvel {

// The barracks: trains the army of one unit type and lines up its units in formation in
// front of it.
class QVBarracksFactory : public QVWeaponFactory {
public:
    explicit QVBarracksFactory(QVData* record) : QVWeaponFactory(record) { type_ = 56; }

    // The units kept in the barracks and their item, for the army dialog.
    void open() override;
    // Puts the kept units in formation: walking there, or placed at once.
    void setUnitsPosition(bool walk);
    void placed(bool moved) override;
    // The army loaded with the base stands in formation in front of its barracks.
    void onBaseLoaded() override { setUnitsPosition(false); }

    // Counts the units kept in the barracks again, with the item of the first of them.
    void recountUnits();
    int getCurrUnitCount() const { return currUnitCount_; }
    QVItem* getUnitItem() const { return unitItem_; }

protected:
    void onProduced(IRTSUnit* unit) override;

private:
    int currUnitCount_ = 0;
    QVItem* unitItem_ = nullptr;   // not owned
};

} // namespace Quarvel
