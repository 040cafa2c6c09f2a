#pragma once

#include "Platform/Core/Math.h"

namespace platform {
class Node;
}

namespace Quarvel {

// The battle view's geometry: screen points to ground points through the aerial-view
// camera and back, map-layer points to the grid space (the ground plane turned by 45
// degrees so that the base's 40 x 40 building cells span 0..1600 on both axes) and back,
// and the placement of upright sprites over ground points.
//
// Ground points are (x, z) of the game layer's 3D space, y being up, written as 2D points.
class RTSDirector {
public:
    static RTSDirector* getInstance();   // created on first use

    // The grid cell of a layer point for a cell size (1 for whole grid units).
    platform::Vec2 layerToGrid(const platform::Vec2& point, int cell);
    // The layer point of a grid cell's corner for a cell size.
    platform::Vec2 gridToLayer(const platform::Vec2& cell, int cellSize);

    // The ground point under a screen point (origin top left), in the node's space: the
    // node's plane y = 0 is met; a null node stands for the game layer.
    platform::Vec2 convertToGL(const platform::Vec2& screen, const platform::Node* node);
    // The point of the node's own plane z = 0 under a screen point, in the node's space.
    platform::Vec2 convertToNodeSpace(const platform::Node* node, const platform::Vec2& screen);
    // The screen point (origin top left) at which a 3D point of the game layer is seen.
    platform::Vec2 convertToUI(const platform::Vec3& point);
    // The same for a 3D point in the node's space; a null node stands for the game layer.
    platform::Vec2 convertToUI(const platform::Vec3& point, const platform::Node* node);
    // A 2D point of the node as a 3D point of the game layer.
    platform::Vec3 convertToGameLayerSpace(const platform::Node* node, const platform::Vec2& point);
    // Where the line from the camera eye through a 3D point of the game layer meets the
    // ground (y = 0).
    platform::Vec3 convertToGroundPoint(const platform::Vec3& point);
    // The shift that keeps the ground seen through the whole screen, in the node's space,
    // inside a rectangle of the given size centred on the node's origin; the far corner's
    // correction wins when the screen sees more than the rectangle.
    platform::Vec2 overhangCorrection(const platform::Node* node, float width, float height);

    // Stands a flat node up for the tilted camera: rotated by -angle degrees about x and
    // drawn with its subtree through the camera. NO_ANGLE takes the camera's own angle.
    void setAerialView(platform::Node* node, int angle);
    // Places an upright node so that on screen it stands on the ground point; a height
    // below 1 takes half the node's content height.
    void setPosition(platform::Node* node, const platform::Vec2& ground, int height);

    static constexpr int NO_ANGLE = 100000000;   // the battle's value for "no angle given"

private:
    // The inverse of the camera's projection, kept while the projection stays the same.
    struct InverseProjection {
        platform::Mat4 of;
        platform::Mat4 inverse;
        bool valid = false;
        const platform::Mat4& get(const platform::Mat4& projection);
    };

    RTSDirector();
    RTSDirector(const RTSDirector&) = delete;
    RTSDirector& operator=(const RTSDirector&) = delete;

    // The camera ray under a screen point, as eye and far point in the node's space,
    // intersected with the plane through the three points.
    platform::Vec3 screenRayOnPlane(InverseProjection& cache, const platform::Node* node, const platform::Vec2& screen,
                                    const platform::Vec3& p0, const platform::Vec3& p1, const platform::Vec3& p2);
    // The camera eye in the game layer's space.
    platform::Vec3 eyeInGameLayer() const;

    platform::Mat4 gridTransform;
    platform::Mat4 gridTransformInverse;
    InverseProjection glInverse;
    InverseProjection nodeSpaceInverse;
};

} // namespace Quarvel
