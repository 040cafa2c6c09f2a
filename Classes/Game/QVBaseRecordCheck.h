#pragma once

#include <string>

namespace Quarvel {

class QVData;

// Checks the numbers of a base answer's records before the base is built from them. A
// base answer may hold another player's base (a rival's comes from the rival's own saves),
// so every number that places something on the map (grid cells and footprints, levels,
// countdowns, stored amounts, queued units, unit positions and kinds) must lie in the
// range its reader takes. A record that does not is refused whole, never moved or cut
// into range: the server keeps it as it is, and the rest of the base loads.
class QVBaseRecordCheck {
public:
    static constexpr int MAX_LEVEL = 1000;
    static constexpr int MAX_COUNTDOWN_SECONDS = 365 * 24 * 3600;
    static constexpr int MAX_QUEUE_PAIRS = 100;
    static constexpr int MAX_QUEUED_UNITS = 10000;
    // A unit of a base stands within this many layer units of the map's centre; the map's
    // grid spans about 1131 each way, the deploy points and drones lie a little outside.
    static constexpr double MAX_GROUND_DISTANCE = 10000;

    // Why the building record (its "x", "y" still grid cells) cannot be placed as it
    // stands; empty when every number is in range. With fixedPlace the building stands
    // where the game puts it, whatever its cell says.
    static std::string buildingFault(QVData* record, bool fixedPlace);
    // The same for a unit or hero record of the base: a unit's type, not a building's, and
    // "x", "y" (layer units) near the map when given.
    static std::string unitFault(QVData* record);
};

} // namespace Quarvel
