#pragma once

namespace Quarvel {

class IRTSDisplay;
class IRTSUnit;

// Gives each unit the display its type's display record asks for.
class RTSDisplayFactory {
public:
    static RTSDisplayFactory* shared();   // created on first use
    static void purge();

    // A new display for the unit by its display type; null for an unknown type or a
    // unit without type.
    IRTSDisplay* createDisplay(IRTSUnit* unit);

private:
    RTSDisplayFactory() = default;
};

} // namespace Quarvel
