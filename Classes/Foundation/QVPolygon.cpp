/*
 * Stores a list of points with an optional parallel list of ids, and turns the points into one
 * custom command per draw. While ids are present, entry i owns points 2i and 2i + 1. Setting a
 * whole list or a single line drops the ids, so lookups by id find nothing until updateLineData
 * starts a new set of pairs. The render mode is read only in draw, so changing it leaves the
 * stored points alone.
 */
#include "Foundation/QVPolygon.h"

#include "Platform/Draw/Renderer.h"

namespace Quarvel {

namespace {
bool isOrigin(const platform::Vec3& p) {
    return p.x == 0 && p.y == 0 && p.z == 0;
}
}

QVPolygon* QVPolygon::create() {
    return platform::createAutoreleased<QVPolygon>();
}

bool QVPolygon::init() {
    lineColour_ = Colour();
    return true;
}

void QVPolygon::setPointList(const std::vector<platform::Vec3>& points) {
    points_ = points;
    ids_.clear();
}

void QVPolygon::setPointList(const std::vector<platform::Vec2>& points) {
    points_.clear();
    for (const platform::Vec2& p : points) points_.push_back(platform::Vec3(p.x, p.y, 0));
    ids_.clear();
}

void QVPolygon::setLinePoint(const platform::Vec3& a, const platform::Vec3& b) {
    points_ = {a, b};
    ids_.clear();
    renderMode_ = LINES;
}

void QVPolygon::setLinePoint(const platform::Vec2& a, const platform::Vec2& b) {
    setLinePoint(platform::Vec3(a.x, a.y, 0), platform::Vec3(b.x, b.y, 0));
}

void QVPolygon::updateLineData(const platform::Vec3& from, const platform::Vec3& to, unsigned id) {
    renderMode_ = LINES;
    for (size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] != id || 2 * i + 1 >= points_.size()) continue;
        points_[2 * i] = from;
        points_[2 * i + 1] = to;
        return;
    }
    // Segments are kept by pairs: a point list set without ids is not one of pairs.
    if (points_.size() != 2 * ids_.size()) {
        // Three points set without ids fail the test, as 3 is not 2 * 0, and are dropped;
        // otherwise the new id would pair with points that are not its own.
        points_.clear();
        ids_.clear();
    }
    ids_.push_back(id);
    points_.push_back(from);
    points_.push_back(to);
}

void QVPolygon::removeLineData(unsigned id) {
    for (size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] != id || 2 * i + 1 >= points_.size()) continue;
        // Overwritten in place, not erased: the later segments keep their indexes, and the id
        // keeps its slot for updateLineData to refill.
        points_[2 * i] = platform::Vec3();
        points_[2 * i + 1] = platform::Vec3();
    }
    for (const platform::Vec3& p : points_) {
        if (!isOrigin(p)) return;
    }
    points_.clear();
    ids_.clear();
}

bool QVPolygon::getSegment(unsigned id, platform::Vec3& from, platform::Vec3& to) const {
    for (size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] != id || 2 * i + 1 >= points_.size()) continue;
        from = points_[2 * i];
        to = points_[2 * i + 1];
        return true;
    }
    return false;
}

void QVPolygon::draw(platform::Renderer& renderer, const platform::Mat4& transform) {
    if (points_.size() < 2) return;
    using Primitive = platform::CustomCommand::Primitive;
    platform::CustomCommand command;
    command.lineWidth = static_cast<float>(lineSize_);
    command.pointSize = static_cast<float>(lineSize_);
    command.colour = platform::Color4F(lineColour_.r, lineColour_.g, lineColour_.b, lineColour_.a);
    command.globalZOrder = getGlobalZOrder();
    command.transform = transform;
    command.aerialProjection = is3D();
    command.owner = this;
    // A copy, so the trimming and rebuilding below never alter the stored points.
    command.points = points_;
    if (points_.size() == 2) {
        command.primitive = Primitive::LINES;
    } else if (renderMode_ == LINES) {
        command.primitive = Primitive::LINES;
        if (command.points.size() % 2 != 0) command.points.pop_back();   // a lone last point has no partner
    } else if (renderMode_ == FAN) {
        command.primitive = Primitive::LINES;
        command.points.clear();
        // Points A, B, C, D become the pairs AB, AC, AD: spokes from the first point, with no
        // outer edge.
        for (size_t i = 1; i < points_.size(); ++i) {
            command.points.push_back(points_.front());
            command.points.push_back(points_[i]);
        }
    } else if (renderMode_ == OPEN) {
        command.primitive = Primitive::LINE_STRIP;
    } else if (fillColour_.a == 0) {
        // CLOSED and any unknown mode end here; the default fill has alpha 0, so an outline is the
        // default look.
        command.primitive = Primitive::LINE_LOOP;
    } else {
        command.primitive = Primitive::TRIANGLE_FAN;
        // The fill colour replaces the line colour, so a filled polygon gets no separate outline.
        command.colour = platform::Color4F(fillColour_.r, fillColour_.g, fillColour_.b, fillColour_.a);
    }
    renderer.addCommand(std::move(command));
}

} // namespace Quarvel
