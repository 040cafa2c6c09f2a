#pragma once

#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

// A node that draws lines and polygons in the aerial view: unit guide lines, health-bar
// frames, the ground grid, the base boundary. Segments may be kept by id, so that each
// unit owns one segment of a shared line.
class QVPolygon : public platform::Node {
public:
    enum LINE_MODE { LINES = 0, FAN = 1, OPEN = 2, CLOSED = 3 };
    struct Colour {
        float r = 1, g = 1, b = 1, a = 1;
    };

    static QVPolygon* create();
    bool init() override;

    void setPointList(const std::vector<platform::Vec3>& points);
    void setPointList(const std::vector<platform::Vec2>& points);
    void setLinePoint(const platform::Vec3& a, const platform::Vec3& b);
    void setLinePoint(const platform::Vec2& a, const platform::Vec2& b);
    // Separate segments: replaces the segment of the id, or appends it.
    void updateLineData(const platform::Vec3& from, const platform::Vec3& to, unsigned id);
    // The segment's points become the origin; when nothing but the origin is left, the
    // line is emptied.
    void removeLineData(unsigned id);
    void setLineSize(unsigned size) { lineSize_ = size; }
    unsigned getLineSize() const { return lineSize_; }
    void setRenderMode(int mode) { renderMode_ = mode; }
    int getRenderMode() const { return renderMode_; }
    // The line colour (the node's own colour stays as it is).
    using platform::Node::setColor;
    void setColor(const Colour& colour) { lineColour_ = colour; }
    const Colour& getLineColour() const { return lineColour_; }
    void setFillColor(const Colour& colour) { fillColour_ = colour; }
    const Colour& getFillColor() const { return fillColour_; }

    const std::vector<platform::Vec3>& getPoints() const { return points_; }
    const std::vector<unsigned>& getSegmentIds() const { return ids_; }
    // The two points of a keyed segment; false when the id has none.
    bool getSegment(unsigned id, platform::Vec3& from, platform::Vec3& to) const;

    // One custom command: nothing for fewer than two points; two points are one line;
    // otherwise by the mode (pairs, a fan from the first point, an open or closed line,
    // or a solid polygon in the fill colour when that is not transparent). A node marked
    // 3D draws with the aerial-view camera.
    void draw(platform::Renderer& renderer, const platform::Mat4& transform) override;

private:
    std::vector<platform::Vec3> points_;
    std::vector<unsigned> ids_;
    unsigned lineSize_ = 1;
    int renderMode_ = CLOSED;
    Colour lineColour_;
    Colour fillColour_{0, 0, 0, 0};
};

} // namespace Quarvel
