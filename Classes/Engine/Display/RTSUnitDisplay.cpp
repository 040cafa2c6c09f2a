#include "Engine/Display/RTSUnitDisplay.h"

#include <cmath>

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"

namespace Quarvel {

void RTSUnitDisplay::attach() {
    if (attached || !item) return;
    attached = true;
}

platform::Vec2 RTSUnitDisplay::getHitPosition() const {
    if (!unit || !unit->getModel()) return platform::Vec2();
    platform::Vec2 p = unit->getModel()->getPosition();
    if (flightHeight > 0) p.y += static_cast<float>(flightHeight);
    return p;
}

platform::Vec3 RTSUnitDisplay::getHitPosition3D(const platform::Vec2& from) {
    if (!unit || !unit->getModel()) return platform::Vec3();
    if (!unit->isStructure()) {
        const platform::Vec2 h = getHitPosition();
        return platform::Vec3(h.x, 0, h.y);
    }
    const platform::Vec2 c = unit->getModel()->getPosition();
    double a = std::atan2(c.y - from.y, c.x - from.x);
    if (a < 0) a += 3.14159265358979323846;
    QVRandom* random = QVGlobals::shared()->battleRandom;
    const int size = static_cast<int>(std::trunc(static_cast<float>(unit->getModel()->getAttackableSize())));
    const int r = random ? random->nextInt(size) : 0;
    return platform::Vec3(static_cast<float>(c.x + r * std::cos(a)), 0, static_cast<float>(c.y + r * std::sin(a)));
}

} // namespace Quarvel
