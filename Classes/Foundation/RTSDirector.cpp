#include "Foundation/RTSDirector.h"

#include <cmath>
#include <cstring>

#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVGlobals.h"
#include "Platform/Core/Math.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

namespace {

RTSDirector* instance = nullptr;

// The battle map's building cells are always 40 x 40 units, 40 of them to a side.
constexpr float kBuildingCellWidth = 40;
constexpr float kBuildingCellHeight = 40;
constexpr float kCellsPerSide = 40;
constexpr float kDegreesToRadians = 0.017453292f;

const platform::Node* gameLayer() {
    return IQVGameLayer::shared();
}

platform::Vec3 cross(const platform::Vec3& a, const platform::Vec3& b) {
    return platform::Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float dot(const platform::Vec3& a, const platform::Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

platform::Vec3 transform(const platform::Mat4& m, const platform::Vec4& v) {
    const platform::Vec4 r = m.transformVector(v);
    // A point in the eye's own plane has no perspective division; it is taken as it is.
    if (r.w == 0) return platform::Vec3(r.x, r.y, r.z);
    return platform::Vec3(r.x / r.w, r.y / r.w, r.z / r.w);
}

} // namespace

RTSDirector* RTSDirector::getInstance() {
    if (!instance) instance = new RTSDirector();
    return instance;
}

RTSDirector::RTSDirector() {
    const float s = 0.70710677f;   // sin 45 degrees
    for (float& element : gridTransform.m) element = 0;
    gridTransform.m[0] = -s;
    gridTransform.m[1] = s;
    gridTransform.m[4] = -s;
    gridTransform.m[5] = -s;
    gridTransform.m[10] = 1;
    gridTransform.m[15] = 1;
    gridTransform.m[12] = kBuildingCellWidth * kCellsPerSide * 0.5f;
    gridTransform.m[13] = kBuildingCellHeight * kCellsPerSide * 0.5f;
    gridTransformInverse = gridTransform.getInversed();
}

platform::Vec2 RTSDirector::layerToGrid(const platform::Vec2& point, int cell) {
    // No cell is smaller than one grid unit.
    if (cell < 1) cell = 1;
    platform::Vec3 v = gridTransform.transformPoint(platform::Vec3(point.x, -point.y, 0));
    if (cell > 1) {
        // Nudges a point on a cell border into the higher cell.
        v.x = static_cast<float>(static_cast<double>(v.x) + 0.01);
        v.y = static_cast<float>(static_cast<double>(v.y) + 0.01);
    }
    // Points come from outside too (base answers, recordings): a cell beyond every int is
    // the nearest int, a point that is no number cell 0.
    return platform::Vec2(static_cast<float>(platform::saturatingInt(v.x / cell)),
                          static_cast<float>(platform::saturatingInt(v.y / cell)));
}

platform::Vec2 RTSDirector::gridToLayer(const platform::Vec2& cell, int cellSize) {
    platform::Vec3 v = gridTransformInverse.transformPoint(
        platform::Vec3(cellSize * cell.x, cellSize * cell.y, 0));
    return platform::Vec2(v.x, -v.y);
}

const platform::Mat4& RTSDirector::InverseProjection::get(const platform::Mat4& projection) {
    // A camera set after the first conversion must not leave a stale inverse behind.
    if (!valid || std::memcmp(of.m, projection.m, sizeof of.m) != 0) {
        of = projection;
        inverse = projection.getInversed();
        valid = true;
    }
    return inverse;
}

platform::Vec3 RTSDirector::screenRayOnPlane(InverseProjection& cache, const platform::Node* node,
                                             const platform::Vec2& screen, const platform::Vec3& p0,
                                             const platform::Vec3& p1, const platform::Vec3& p2) {
    platform::Director& director = platform::Director::shared();
    const platform::Size& visible = director.getVisibleSize();
    // Without a visible area every screen point is its centre.
    const float clipX = visible.width > 0 ? 2 * screen.x / visible.width - 1 : 0;
    const float clipY = visible.height > 0 ? 1 - 2 * screen.y / visible.height : 0;
    const platform::Vec4 clip(clipX, clipY, 1, 1);
    platform::Vec3 farPoint = transform(cache.get(director.getAerialViewProjection()), clip);
    platform::Vec3 eye = director.getCameraEye();
    if (node) {
        const platform::Mat4 toNode = node->getWorldToNodeTransform();
        farPoint = toNode.transformPoint(farPoint);
        eye = toNode.transformPoint(eye);
    }
    // The plane through p0, p1 and p2, seen from p1: the signed distances of eye and far
    // point along its normal say where the ray crosses it.
    const platform::Vec3 normal = cross(p0 - p1, p2 - p1);
    const float dEye = dot(normal, eye - p1);
    const float dFar = dot(normal, farPoint - p1);
    // A ray along the plane never meets it: the eye's own foot point is the nearest answer.
    if (dFar == dEye) return eye - normal * (dEye / dot(normal, normal));
    const float t = dEye / (dFar - dEye);
    return eye + (eye - farPoint) * t;
}

platform::Vec2 RTSDirector::convertToGL(const platform::Vec2& screen, const platform::Node* node) {
    if (!node) node = gameLayer();
    const platform::Vec3 x = screenRayOnPlane(glInverse, node, screen, platform::Vec3(100, 0, 100),
                                              platform::Vec3(0, 0, 0), platform::Vec3(0, 0, 100));
    return platform::Vec2(x.x, x.z);
}

platform::Vec2 RTSDirector::overhangCorrection(const platform::Node* node, float width, float height) {
    const platform::Size& visible = platform::Director::shared().getVisibleSize();
    const platform::Vec2 a = convertToGL(platform::Vec2(0, 0), node);
    const platform::Vec2 b = convertToGL(platform::Vec2(visible.width, visible.height), node);
    const float halfW = width / 2, halfH = height / 2;
    float dx = 0, dy = 0;
    if (a.x < -halfW) dx = a.x + halfW;
    if (a.y < -halfH) dy = a.y + halfH;
    if (b.x > halfW) dx = b.x - halfW;
    if (b.y > halfH) dy = b.y - halfH;
    return platform::Vec2(dx, dy);
}

platform::Vec2 RTSDirector::convertToNodeSpace(const platform::Node* node, const platform::Vec2& screen) {
    const platform::Vec3 x = screenRayOnPlane(nodeSpaceInverse, node, screen, platform::Vec3(100, 100, 0),
                                              platform::Vec3(0, 0, 0), platform::Vec3(100, 0, 0));
    return platform::Vec2(x.x, x.y);
}

platform::Vec2 RTSDirector::convertToUI(const platform::Vec3& point) {
    return convertToUI(point, gameLayer());
}

platform::Vec2 RTSDirector::convertToUI(const platform::Vec3& point, const platform::Node* node) {
    if (!node) node = gameLayer();
    platform::Director& director = platform::Director::shared();
    const platform::Vec3 world = node ? node->getNodeToWorldTransform().transformPoint(point) : point;
    const platform::Vec3 n =
        transform(director.getAerialViewProjection(), platform::Vec4(world.x, world.y, world.z, 1));
    const platform::Size& win = director.getWinSize();
    return platform::Vec2(static_cast<float>(win.width * (n.x * 0.5 + 0.5)),
                          static_cast<float>(win.height * (0.5 - n.y * 0.5)));
}

platform::Vec3 RTSDirector::convertToGameLayerSpace(const platform::Node* node, const platform::Vec2& point) {
    const platform::Vec3 p(point.x, point.y, 0);
    if (!node) return p;
    const IQVGameLayer* layer = IQVGameLayer::shared();
    return (layer ? layer->getNodeToGameLayerTransform(node) : node->getNodeToWorldTransform()).transformPoint(p);
}

platform::Vec3 RTSDirector::eyeInGameLayer() const {
    const platform::Vec3& eye = platform::Director::shared().getCameraEye();
    const platform::Node* layer = gameLayer();
    return layer ? layer->getWorldToNodeTransform().transformPoint(eye) : eye;
}

platform::Vec3 RTSDirector::convertToGroundPoint(const platform::Vec3& point) {
    const platform::Vec3 eye = eyeInGameLayer();
    // An eye level with the point sees it on the horizon: it stays where it stands.
    if (eye.y == point.y) return platform::Vec3(point.x, 0, point.z);
    const platform::Vec3 x = point + (eye - point) * (-point.y / (eye.y - point.y));
    return platform::Vec3(x.x, 0, x.z);
}

void RTSDirector::setAerialView(platform::Node* node, int angle) {
    if (!node) return;
    if (angle == NO_ANGLE) angle = platform::Director::shared().getAerialViewAngle();
    node->setRotation3D(platform::Vec3(static_cast<float>(-angle), 0, 0));
    node->set3D(true);
    node->setCameraAppliedToChildren(true);
}

void RTSDirector::setPosition(platform::Node* node, const platform::Vec2& ground, int height) {
    if (!node) return;
    const platform::Vec3 eye = eyeInGameLayer();
    if (height < 1) height = static_cast<int>(node->getContentSize().height * 0.5f);
    const float c = height * std::cos(platform::Director::shared().getAerialViewAngle() * kDegreesToRadians);
    // An eye on the ground sees no perspective shift: the node stands straight over its point.
    if (eye.y == 0) {
        node->setPosition3D(platform::Vec3(ground.x, c, ground.y));
        return;
    }
    // Drawn at height c on the line towards the eye, the node covers the ground point.
    node->setPosition3D(platform::Vec3(ground.x + (eye.x - ground.x) * c / eye.y, c,
                                       ground.y + (eye.z - ground.y) * c / eye.y));
}

} // namespace Quarvel
