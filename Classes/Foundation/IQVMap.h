#pragma once

namespace Quarvel {

// A ground map geometry of the base: its size in battle ground units (the map is
// centred on the origin) and the zoom range of the game layer over it.
class IQVMap {
public:
    virtual ~IQVMap() = default;

    virtual int getMapWidth() { return 0; }
    virtual int getMapHeight() { return 0; }
    virtual float getScaleMin() { return 0.5f; }
    virtual float getScaleMax() { return 4.0f; }
};

} // namespace Quarvel
