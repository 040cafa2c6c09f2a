#pragma once

#include <string>

namespace Quarvel {

class IRTSEffectModel;
class IRTSUnit;

// Level queries of older call sites, each one property of a record at a level.
class RTSLegacyConfigUtil {
public:
    static int getMaxAttackRange(const std::string& id, int level);
    static int getFireRate(const std::string& id, int level);
    static int getReloadTime(const std::string& id, int level);
    static float getMaxSpeed(const std::string& id, int level);
    static int getRepairTime(const std::string& id, int level);

    // Does nothing; the unit factory calls it for every unit it makes.
    static void updateModules(IRTSUnit* unit);
    // Upgrades the effect model's record for the unit that applies it.
    static void updateEffect(IRTSUnit* unit, IRTSEffectModel* effectModel);
};

} // namespace Quarvel
