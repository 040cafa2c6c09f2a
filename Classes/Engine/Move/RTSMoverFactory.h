#pragma once

namespace Quarvel {

class IRTSMove;
class IRTSUnit;

// Gives each unit the mover its type's mover record asks for.
class RTSMoverFactory {
public:
    static RTSMoverFactory* shared();   // created on first use
    static void purge();

    // A new mover with a fresh move model for the unit, or null for a unit without type.
    IRTSMove* createMover(IRTSUnit* unit);

private:
    RTSMoverFactory() = default;
};

} // namespace Quarvel
