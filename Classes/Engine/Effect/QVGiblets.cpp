#include "Engine/Effect/QVGiblets.h"

#include <cmath>

#include "Engine/Display/RTSBattleLayers.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Effect/QVGiblet.h"
#include "Engine/Effect/RTSEffects.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Platform/Draw/Layer.h"
#include "Foundation/QVMovieClip.h"

namespace Quarvel {

namespace {
QVGiblets* instance = nullptr;

constexpr int kSplash = 702;
constexpr int kStainFrame = 5;
constexpr float kStainSeconds = 10;
constexpr int kPieceZ = 200000;   // above everything else in its layer

// Debris is only drawn: it takes the general generator, never the battle's.
double nextDouble() {
    QVRandom* random = QVGlobals::shared()->random;
    return random ? random->nextDouble() : 0;
}
}

QVGiblets* QVGiblets::shared() {
    if (!instance) instance = new QVGiblets();
    return instance;
}

void QVGiblets::purge() {
    delete instance;
    instance = nullptr;
}

QVGiblets::~QVGiblets() {
    clear();
    for (QVGiblet* piece : pool_) piece->release();
}

void QVGiblets::clear() {
    for (QVGiblet* piece : pool_) piece->clear();
    tmpGibCount_ = 0;
    createCount_ = 0;
    updateCount_ = 0;
}

void QVGiblets::update(float dt) {
    QVCallLog::note("QVGiblets::update");
    ++updateCount_;
    // A landing may take a new piece from the pool; walk by index.
    for (size_t i = 0; i < pool_.size(); ++i) {
        if (pool_[i]->getId() > 0) pool_[i]->update(dt);
    }
}

void QVGiblets::create(const platform::Vec2& point, int size, int count) {
    QVGiblets* self = shared();
    if (self->tmpGibCount_ >= MAX_IN_FLIGHT) return;
    ++self->createCount_;
    for (int i = 0; i < count; ++i) {
        ++self->tmpGibCount_;
        float s = static_cast<float>(size * (nextDouble() * 0.8 + 0.2));
        if (nextDouble() <= 0.3) s *= 1.5f;
        const float qx = static_cast<float>(point.x - 3 + 6 * nextDouble());
        const float qy = static_cast<float>(point.y - 2 + 4 * nextDouble());
        spawn(platform::Vec2(qx, qy), static_cast<int>(std::trunc(s)), static_cast<float>(i / 100));
    }
}

void QVGiblets::spawn(const platform::Vec2& point, int size, float delay) {
    const float a = static_cast<float>(nextDouble() * 3.1415926 * 2);
    const platform::Vec2 target(point.x + std::cos(a) * size, point.y + std::sin(a) * size);
    QVGiblet* piece = getPool(point, target, size, delay);
    piece->setPosition3D(platform::Vec3(point.x, 0, point.y));
    if (IQVGameLayer* layer = battleGameLayer()) {
        if (piece->getParent()) piece->removeFromParent();
        layer->getUpperBuildingEffectLayer()->addChild(piece, kPieceZ);
    }
    piece->setVisible(true);
}

QVGiblet* QVGiblets::getPool(const platform::Vec2& start, const platform::Vec2& target, int size, float delay) {
    QVGiblets* self = shared();
    QVGiblet* piece = nullptr;
    for (QVGiblet* candidate : self->pool_) {
        if (candidate->getId() == 0) {
            piece = candidate;
            break;
        }
    }
    if (!piece) {
        piece = QVGiblet::create();
        piece->retain();
        self->pool_.push_back(piece);
    }
    piece->init(self->nextSerial_++, start, target, size, delay);
    return piece;
}

void QVGiblets::remove(QVGiblet* piece) {
    QVGiblets* self = shared();
    --self->tmpGibCount_;
    const platform::Vec3 p = piece->getPosition3D();
    const platform::Vec3 ground(p.x, 0, p.z);
    RTSEffects::shared()->spawn(kSplash, ground, EFFECTS_LAYER_MODE_AUTO);
    if (RTSSprite* stain = RTSEffects::shared()->spawn(kSplash, ground, EFFECTS_LAYER_MODE_BELOW)) {
        if (QVMovieClip* clip = stain->getAnimation()) {
            clip->gotoAndStop(kStainFrame);
            clip->setLifecycle(kStainSeconds);
        }
    }
    piece->clear();
    piece->setVisible(false);
}

} // namespace Quarvel
