#pragma once

#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

class QVData;

// The model of ordinary units and structures, filled from a unit entity record.
class RTSUnitModel : public IRTSUnitModel {
public:
    ~RTSUnitModel() override = default;

    // Reads the record ("id", "t", "x", "y", "l", "attacker", "h", "c", "s"): type, level
    // within its cap, life from the upgrades of that level, ranges, group and stance.
    virtual void initObject(QVData* record);
    virtual int getCollectFlag() const { return collectFlag; }
    virtual void setCollectFlag(int flag) { collectFlag = flag; }
    // A structure stands lower on the map by its footprint.
    void setPosition(const platform::Vec2& point) override;

    // The type's maximum energy; 0 when its record has none.
    static int getEnergyMax(const RTSConfig::RTSCfgUnit& type);

    int getCarriedAmount() const { return carriedAmount; }
    void setCarriedAmount(int amount) { carriedAmount = amount; }

protected:
    int carriedAmount = 0;
    int collectFlag = -1;
};

} // namespace Quarvel
