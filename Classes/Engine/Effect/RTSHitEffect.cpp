/*
 * Throws up to ten pictures out of a struck point, each along its own random arc. The singleton
 * keeps no state between calls: each picture carries two action sequences that run side by side,
 * one that jumps and then removes it, one that waits and fades. After doEffect returns, the
 * pictures need no further care.
 */
#include "Engine/Effect/RTSHitEffect.h"

#include <cmath>
#include <cstdlib>

#include "Engine/Display/RTSBattleLayers.h"
#include "Engine/Effect/QVEffects.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Scene/ActionMotion.h"
#include "Foundation/QVActionRemove.h"

namespace Quarvel {

namespace {
RTSHitEffect* instance = nullptr;
constexpr unsigned kMostPictures = 10;
constexpr float kJumpSeconds = 1.0f;
// Delay and fade add up to the jump's 1.0 second, so a picture has just vanished when it is
// removed. Change the three times together.
constexpr float kFadeDelay = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kExtraHeight = 10;
}

RTSHitEffect* RTSHitEffect::shared() {
    if (!instance) instance = new RTSHitEffect();
    return instance;
}

void RTSHitEffect::purge() {
    delete instance;
    instance = nullptr;
}

void RTSHitEffect::doEffect(const platform::Vec2& center, unsigned count, unsigned spread, unsigned height,
                            const std::string& id) {
    if (id.empty() || count < 1 || count > kMostPictures) return;
    // An id that does not begin with a number becomes 0.
    const int e = std::atoi(id.c_str());
    // Hit pictures are only drawn: the general generator, never the battle's.
    QVRandom* random = QVGlobals::shared()->random;
    const int s = static_cast<int>(spread);
    IQVGameLayer* layer = battleGameLayer();
    for (unsigned i = 0; i < count; ++i) {
        const int dx = random ? random->nextInt(-s, s) : 0;
        // The landing points form a flat band: a spread of 50 allows up to 50 to either side but
        // at most 12 in y, and dy does not go below the centre.
        const int dy = random ? random->nextInt(0, static_cast<int>(std::trunc(spread * 0.25))) : 0;
        const platform::Vec2 target(center.x + dx, center.y + dy);
        platform::Node* picture = QVEffects::shared()->createMovieClip(e, 1);
        if (!picture) continue;
        picture->setPosition(center);
        picture->setRotation(static_cast<float>(360 * (random ? random->nextDouble() : 0)));
        if (layer) layer->getUpperBuildingEffectLayer()->addChild(picture);
        picture->stopAllActions();
        // The removal has to stay last in this sequence, because it ends the picture and the fade
        // running beside it.
        picture->runAction(platform::Sequence::create(
            {platform::JumpTo::create(kJumpSeconds, target, static_cast<float>(height) + kExtraHeight, 1),
             QVActionRemove::create()}));
        picture->runAction(platform::Sequence::create(
            {platform::DelayTime::create(kFadeDelay), platform::FadeOut::create(kFadeSeconds)}));
    }
}

} // namespace Quarvel
