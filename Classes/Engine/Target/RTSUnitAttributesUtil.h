#pragma once

#include <cstdint>

namespace Quarvel {

class IRTSPlayer;
class IRTSUnit;

// The attribute tests of the battle: the static attribute word of a unit's type and the
// dynamic attributes of a unit as one player sees it (own, friendly or enemy; alive,
// wounded or dead).
class RTSUnitAttributesUtil {
public:
    // Every required bit is set (a required word of 0 always passes).
    static bool doVerify(uint32_t attributes, uint32_t required);
    static uint32_t getDynamicAttributes(IRTSPlayer* player, IRTSUnit* unit);
};

} // namespace Quarvel
