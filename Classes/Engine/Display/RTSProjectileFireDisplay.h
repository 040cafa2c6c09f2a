#pragma once

#include <cstdint>
#include <map>

#include "Engine/Display/IRTSDisplay.h"

namespace Quarvel {

// The display of fire shots: one flame per firing unit serves all its shots in flight,
// jumping to the newest shot's start and turning with it, until its last shot is gone.
class RTSProjectileFireDisplay : public IRTSDisplay {
public:
    explicit RTSProjectileFireDisplay(IRTSUnit* unit) : IRTSDisplay(unit) {}

    void attach() override;
    void dettach() override;

    // Forgets every unit's flame and shot count (a battle ends).
    static void purge();
    static int getProjectileCount(uint32_t unitId);
    static RTSSprite* getFireDisplay(uint32_t unitId);

private:
    static std::map<uint32_t, int> m_dictProjectileCount;
    static std::map<uint32_t, RTSSprite*> m_dictFireDisplay;   // retained; null when none could be made
};

} // namespace Quarvel
