#pragma once

namespace Quarvel {

// The icons shown above a unit: what a worker carries, and a building without power.
enum QV_ENGINE_UNIT_HEADER_ICON {
    QV_ENGINE_UNIT_HEADER_ICON_METAL = 0,
    QV_ENGINE_UNIT_HEADER_ICON_OIL = 1,
    QV_ENGINE_UNIT_HEADER_ICON_URANIUM = 2,
    QV_ENGINE_UNIT_HEADER_ICON_NONE = 3,
    QV_ENGINE_UNIT_HEADER_ICON_LOW_POWER = 4,
};

// The mark on the ground under a unit; 0 shows none.
enum QV_ENGINE_UNIT_FOOTER_ICON {
    QV_ENGINE_UNIT_FOOTER_ICON_NONE = 0,
    QV_ENGINE_UNIT_FOOTER_ICON_SELECTED = 4,
};

} // namespace Quarvel
