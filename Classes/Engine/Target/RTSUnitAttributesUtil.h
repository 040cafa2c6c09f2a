#pragma once

#include <cstdint>
#include <string>

namespace Quarvel {

class IRTSPlayer;
class IRTSUnit;

// The attribute tests through which every choice of whom to hit goes: static attribute
// words of unit types against required and excluded filters, and the dynamic attributes
// of a unit as one player sees it (own, friendly or enemy; alive, wounded or dead).
class RTSUnitAttributesUtil {
public:
    // Every required bit is set (a required word of 0 always passes).
    static bool doVerify(uint32_t attributes, uint32_t required);
    // Every required bit is set and no excluded one.
    static bool doVerify(uint32_t attributes, uint32_t required, uint32_t excluded);
    // The unit's static attributes pass the required and excluded words and its dynamic
    // attributes as the player sees them hold every dynamic required bit.
    static bool doVerify(IRTSPlayer* player, IRTSUnit* unit, uint32_t staticRequired, uint32_t staticExcluded,
                         uint32_t dynamicRequired);
    static uint32_t getDynamicAttributes(IRTSPlayer* player, IRTSUnit* unit);

    // Type tests by unit type id; an unknown id gives false.
    static bool isHeroic(const std::string& id);
    static bool isStructure(const std::string& id);
    static bool isMilitaryUnit(const std::string& id);
    static bool isPathable(const std::string& id);
    static bool isDamagable(const std::string& id);
    static bool isMechanical(const std::string& id);
};

} // namespace Quarvel
