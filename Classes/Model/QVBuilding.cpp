#include "Model/QVBuilding.h"

#include "Engine/RTSMapCoordinate.h"

namespace Quarvel {

namespace {

float side(const platform::Vec2& a, const platform::Vec2& b, const platform::Vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

} // namespace

QVBuilding* QVBuilding::create(int type, int level, bool built) {
    return platform::createAutoreleased<QVBuilding>(type, level, built);
}

bool QVBuilding::init(int type, int level, bool built) {
    if (!platform::Node::init()) return false;
    type_ = type;
    level_ = static_cast<float>(level);
    built_ = built;
    return true;
}

void QVBuilding::setTouchTriangle(const platform::Vec2& left, const platform::Vec2& right, const platform::Vec2& head) {
    touchTriangle_[0] = left;
    touchTriangle_[1] = right;
    touchTriangle_[2] = head;
    hasTouchTriangle_ = true;
}

bool QVBuilding::hitTestCollide(const platform::Vec2& ground) const {
    if (!hasTouchTriangle_) return false;
    const float d1 = side(touchTriangle_[0], touchTriangle_[1], ground);
    const float d2 = side(touchTriangle_[1], touchTriangle_[2], ground);
    const float d3 = side(touchTriangle_[2], touchTriangle_[0], ground);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

bool QVBuilding::hitTest(const platform::Vec2& ground) const {
    const platform::Vec2 cell = RTSMapCoordinate::shared()->screen2CellByNewZero(ground);
    const float s = static_cast<float>(footprintSize_);
    if (cell.x >= gridCell_.x && cell.x < gridCell_.x + s && cell.y >= gridCell_.y && cell.y < gridCell_.y + s) {
        return true;
    }
    return hitTestCollide(ground);
}

} // namespace Quarvel
