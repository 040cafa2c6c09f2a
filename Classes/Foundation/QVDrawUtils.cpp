/*
 * Assembles marker nodes from pictures and polygon lines. getAreaSprite hangs one or two rings
 * under a root and tilts that root, so the rings share one orientation; drawBaseRange sets up a
 * closed polygon instead.
 */
#include "Foundation/QVDrawUtils.h"

#include <string>

#include "Platform/Draw/Sprite.h"
#include "Foundation/QVPolygon.h"

namespace Quarvel {

namespace {

// Tied to the 30 degree step in ring(): 12 times 30 closes the circle, with the last piece at 340.
constexpr int kRingPieces = 12;
constexpr float kRingPictureSize = 256;   // the ring pictures' diameter at scale 1
// Applied to the inner ring alone, on top of the 256 base: an inner size of 128 gives 0.5 * 1.48 =
// 0.74.
constexpr float kInnerRingStretch = 1.48f;

// Twelve pieces turned 30 degrees apart, starting at 10, round the ring's centre.
platform::Sprite* ring(const std::string& image, float scale) {
    platform::Sprite* holder = platform::Sprite::create();
    for (int i = 0; i < kRingPieces; ++i) {
        platform::Sprite* piece = platform::Sprite::create(image);
        if (!piece) piece = platform::Sprite::create();   // the picture is missing: the ring keeps its shape
        piece->setAnchorPoint(platform::Vec2(-1, 0));
        piece->setRotation(10.0f + 30.0f * static_cast<float>(i));
        holder->addChild(piece);
    }
    holder->setScale(scale);
    return holder;
}

} // namespace

platform::Sprite* QVDrawUtils::getAreaSprite(float outerSize, float innerSize) {
    platform::Sprite* root = platform::Sprite::create();
    root->addChild(ring("images/AreaOutSide.png", outerSize / kRingPictureSize));
    if (innerSize > 0) {
        root->addChild(ring("images/AreaInSide.png", innerSize / kRingPictureSize * kInnerRingStretch));
    }
    root->setRotation3D(platform::Vec3(-90, 45, 0));
    root->set3D(true);
    root->setCameraAppliedToChildren(true);
    return root;
}

QVPolygon* QVDrawUtils::drawBaseRange() {
    QVPolygon* outline = QVPolygon::create();
    if (!outline) return nullptr;
    outline->setColor(QVPolygon::Colour{1, 1, 1, 1});
    outline->setLineSize(2);
    outline->setRenderMode(QVPolygon::CLOSED);
    // The corners go round the square in order; swapping two neighbours would make the sides
    // cross.
    outline->setPointList(std::vector<platform::Vec3>{
        {-1131, 0, 0}, {0, 0, 1131}, {1131, 0, 0}, {0, 0, -1131}});
    return outline;
}

} // namespace Quarvel
