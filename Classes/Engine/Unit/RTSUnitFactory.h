#pragma once

#include <string>

#include "config.pb.h"

namespace Quarvel {

class IRTSPlayer;
class QVData;
class RTSUnit;

// Builds units and heroes from a unit type or a unit entity record and registers them
// with the unit manager.
class RTSUnitFactory {
public:
    static RTSUnitFactory* shared();   // created on first use
    static void purge();

    // A registered unit of the type, without id or position; null without player or type.
    RTSUnit* create(IRTSPlayer* player, RTSConfig::RTSCfgUnit* type);
    RTSUnit* create(IRTSPlayer* player, const std::string& typeName);
    // A unit or hero from its record. A record without "id" gets the manager's next free
    // id written into it. With attach the unit enters the battle and is registered;
    // otherwise the caller does both. Null for a missing player or record, an empty or
    // unknown type.
    RTSUnit* create(IRTSPlayer* player, QVData* record, bool attach, int limitType, float limitAmount);

private:
    RTSUnitFactory() = default;
};

} // namespace Quarvel
