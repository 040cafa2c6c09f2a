/*
 * Animates one ejected cartridge case as a pooled sprite. initialize picks the picture, the spin
 * and the starting speeds; each tick then turns the case, speeds up its fall, moves it and handles
 * contact with the ground at y 0. The first contact sets bounced, the second clears active and
 * starts the fade.
 */
#include "Engine/Effect/RTSShellCase.h"

#include <cmath>

#include "Foundation/RTSSprite.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/RTSAudio.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVMovieClip.h"

namespace Quarvel {

namespace {
constexpr int kDefaultDirections = 20;   // turn frames of a picture that gives none
constexpr float kJitter = 6;             // sideways scatter of the start point
constexpr float kLandedFade = 0.5f;      // seconds a landed case stays

// Shell cases are only drawn: they take the general generator, never the battle's.
QVRandom* random() { return QVGlobals::shared()->random; }
double nextDouble() { return random() ? random()->nextDouble() : 0; }
int nextInt(int a, int b) { return random() ? random()->nextInt(a, b) : a; }
}

void RTSShellCase::initialize(const platform::Vec3& point, int id, bool eject) {
    position = platform::Vec3(static_cast<float>(point.x + kJitter * nextDouble()), point.y, point.z);
    sprite = RTSEffects::shared()->spawn(id, position, EFFECTS_LAYER_MODE_AUTO);
    if (!sprite) return;
    variant = 0;
    QVItem* item = QVConfigs::shared()->getItem(id);
    directions = item && item->loopLength != 0 ? item->loopLength : kDefaultDirections;
    QVMovieClip* clip = sprite->getAnimation();
    if (clip) variant = nextInt(0, clip->getAnimFrameCount() / directions);
    spinAngle = static_cast<float>(nextInt(0, 360));
    fallSpeed = 0;
    drift = 0;
    bounced = false;
    if (eject) {
        // Negative means upward, as tick subtracts fallSpeed from y; a draw of 0.5 gives a speed
        // of -3, and the same draw below gives no drift.
        fallSpeed = static_cast<float>(2 * nextDouble() - 4);
        drift = static_cast<float>(0.4 * nextDouble() - 0.2);
    }
    spinSpeed = static_cast<float>(nextInt(-10, 10));
    if (clip) clip->gotoAndStop(0);
    active = true;
}

void RTSShellCase::tick() {
    if (!sprite) return;
    spinAngle = QVCommUtil::normalizeAngle(spinAngle + spinSpeed);
    QVMovieClip* clip = sprite->getAnimation();
    if (clip) {
        // Frames are grouped by variant, directions frames to each: at angle 135 with 20
        // directions, (135 - 45) * 20 / 360 gives 5, and variant 1 shows frame 25.
        const int frame = static_cast<int>(std::trunc(QVCommUtil::normalizeAngle(spinAngle - 45) * directions / 360));
        clip->setCurrentFrame(frame + variant * directions);
    }
    // The pull is halved after the bounce, so the second fall builds up more slowly. The test
    // comes before the addition, so the speed can end slightly above 5.
    if (fallSpeed < 5) fallSpeed = static_cast<float>(fallSpeed + (bounced ? 0.1 : 0.2));
    platform::Vec3 p = sprite->getPosition3D();
    p.x += drift;
    p.y -= fallSpeed;
    if (p.y < 0) {
        p.y = 0;
        if (!bounced) {
            fallSpeed = fallSpeed / -3;   // it jumps again at a third of its speed
            spinSpeed = static_cast<float>(nextInt(-10, 10));
            RTSAudio::shared()->play("snd_shell");
            bounced = true;
        } else if (active) {
            // Clearing active lets the fade start only once, though the case touches the ground
            // again on later ticks.
            active = false;
            if (clip) clip->setLifecycle(kLandedFade);
        }
    }
    sprite->setPosition3D(p);
}

} // namespace Quarvel
