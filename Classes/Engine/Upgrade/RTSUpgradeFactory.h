#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class IRTSUnit;

// Answers upgraded capacities of buildings. No capacity is upgraded in battle data, so
// the answer is always 0 and callers read the capacity from the item tables.
class RTSUpgradeFactory : public platform::Ref {
public:
    static RTSUpgradeFactory* shared();
    static void purge();

    int getCapacity(IRTSUnit* unit, int kind) const;

private:
    RTSUpgradeFactory() = default;
    static RTSUpgradeFactory* instance_;
};

} // namespace Quarvel
