#include "View/Core/QVDrawUtils.h"

#include "View/Core/QVPolygon.h"

namespace Quarvel {

QVPolygon* QVDrawUtils::drawBaseRange() {
    QVPolygon* outline = QVPolygon::create();
    if (!outline) return nullptr;
    outline->setColor(QVPolygon::Colour{1, 1, 1, 1});
    outline->setLineSize(2);
    outline->setRenderMode(QVPolygon::CLOSED);
    outline->setPointList(std::vector<platform::Vec3>{
        {-1131, 0, 0}, {0, 0, 1131}, {1131, 0, 0}, {0, 0, -1131}});
    return outline;
}

} // namespace Quarvel
