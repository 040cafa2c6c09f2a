/*
 * Builds two ground markers from fixed shapes: a closed polygon for the base border, and range
 * rings put together from rotated copies of one picture and scaled to the size asked. The caller
 * adds the result to the scene.
 */
#include "View/Core/QVDrawUtils.h"

#include "Engine/RTSDirector.h"
#include "Game/QVTextureController.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVPolygon.h"

namespace Quarvel {

QVPolygon* QVDrawUtils::drawBaseRange() {
    QVPolygon* outline = QVPolygon::create();
    if (!outline) return nullptr;
    outline->setColor(QVPolygon::Colour{1, 1, 1, 1});
    outline->setLineSize(2);
    outline->setRenderMode(QVPolygon::CLOSED);
    // The corners lie on the x and z axes at height 0, so the square stands on its point, with
    // sides of about 1599 units.
    outline->setPointList(std::vector<platform::Vec3>{
        {-1131, 0, 0}, {0, 0, 1131}, {1131, 0, 0}, {0, 0, -1131}});
    return outline;
}

namespace {
// The ring pictures are drawn for a range of 256; the inner ring's picture is smaller.
constexpr float kRingPictureRange = 256;
constexpr float kInnerRingStretch = 1.48f;
constexpr int kRingPieces = 12;

platform::Sprite* ring(const char* picture, float scale) {
    platform::Sprite* holder = platform::Sprite::create();
    for (int i = 0; i < kRingPieces; ++i) {
        platform::Sprite* piece = QVTextureController::shared()->createSprite(picture);
        if (!piece) continue;
        // An anchor one picture width left of the piece makes it turn around the ring's centre,
        // not its own.
        piece->setAnchorPoint(platform::Vec2(-1, 0));
        // Twelve steps of 30 degrees close the circle: 10, 40, and so on up to 340.
        piece->setRotation(static_cast<float>(10 + 30 * i));
        holder->addChild(piece);
    }
    holder->setScale(scale);
    return holder;
}
} // namespace

platform::Sprite* QVDrawUtils::getAreaSprite(float outerSize, float innerSize) {
    platform::Sprite* root = platform::Sprite::create();
    root->addChild(ring("images/AreaOutSide.png", outerSize / kRingPictureRange));
    if (innerSize > 0) {
        // An inner size of 128 gives 128 / 256 * 1.48 = 0.74.
        root->addChild(ring("images/AreaInSide.png", innerSize / kRingPictureRange * kInnerRingStretch));
    }
    root->setRotation3D(platform::Vec3(-90, 45, 0));
    root->set3D(true);
    root->setCameraAppliedToChildren(true);
    return root;
}

} // namespace Quarvel
