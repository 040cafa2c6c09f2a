/*
 * Provides what unit displays have in common: sizes read from the display record, ownership of the
 * drawing, and the effects listed in the record. setConfig() has to come first, since
 * showParticles() does nothing without a record. Both forms of showParticles() walk the record's
 * particles in order, pick those with the wanted tag and apply their chance; one works out the
 * point from the firing unit's display, the other is given it. The spawned effects are not kept
 * here.
 */
#include "Engine/Display/IRTSDisplay.h"

#include <cmath>
#include <cstdlib>

#include "Foundation/RTSSprite.h"
#include "Engine/Display/RTSUnitDisplay.h"
#include "Engine/Effect/RTSEffects.h"
#include "Foundation/RTSDirector.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVMovieClip.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"

namespace Quarvel {

namespace {
constexpr int kFlightHeight = 300;   // air units are drawn this high above their ground point
constexpr const char* kShellCaseSprite = "701";
// Lifetimes up to this value, 0 and negative ones included, leave the clip's own lifecycle
// unchanged.
constexpr float kNoLifetime = 1.1920929e-7f;

// Whether a record with a chance shows this time; the effects are only drawn, so the
// general generator decides, never the battle's.
bool chanceShows(const RTSConfig::RTSCfgParticle& record) {
    // A probability of 0 or less means that the record has no chance to roll and shows every time.
    if (record.probability() <= 0) return true;
    QVRandom* random = QVGlobals::shared()->random;
    // A probability of 30 is rolled as 30 against 100; without a generator a record with a chance
    // stays hidden.
    return random && random->getProbability(record.probability(), 100);
}

// Moves the effect only if it lies in the opposite layer; one that is already in the target layer,
// or has some other parent, stays where it is.
void moveBetweenEffectLayers(RTSSprite* effect, bool toUpper) {
    IQVGameLayer* layer = IQVGameLayer::shared();
    if (!layer || !effect) return;
    platform::Layer* upper = layer->getUpperBuildingEffectLayer();
    platform::Layer* lower = layer->getBelowBuildingEffectLayer(0);
    platform::Layer* from = toUpper ? lower : upper;
    if (effect->getParent() != from) return;
    // Leaving the old parent may drop the last reference, so one is held until the new parent has
    // the effect.
    effect->retain();
    effect->removeFromParentAndCleanup(false);
    (toUpper ? upper : lower)->addChild(effect);
    effect->release();
}

// The record's place in the list becomes the local z order, so effects under one parent are sorted
// in the order of the configuration.
void finishEffect(RTSSprite* effect, const RTSConfig::RTSCfgParticle& record, int index) {
    if (record.lifetime() > kNoLifetime) {
        if (QVMovieClip* clip = effect->getAnimation()) clip->setLifecycle(record.lifetime());
    }
    effect->setLocalZOrder(index);
}
}

void IRTSDisplay::showParticles(int tag, IRTSUnit* firing) {
    if (!config || config->particles_size() == 0 || !firing) return;
    auto* shooter = dynamic_cast<RTSUnitDisplay*>(firing->getDisplay());
    if (!shooter) return;
    RTSDirector* director = RTSDirector::getInstance();
    for (int i = 0; i < config->particles_size(); ++i) {
        const RTSConfig::RTSCfgParticle& record = config->particles(i);
        if (record.tag() != tag || !chanceShows(record)) continue;
        RTSSprite* body = shooter->getDisplaySprite();
        platform::Node* bodyNode = body ? body->getBody() : nullptr;
        // Keeps its default value when a case below finds no body or no offsets; the effect is
        // still spawned with it.
        platform::Vec3 point;
        switch (record.offsettype()) {
        case RTSConfig::RTS_PARTICLE_OFFSET_TYPE_FIXED:
            if (bodyNode && record.offsetx_size() > 0 && record.offsety_size() > 0)
                point = director->convertToGameLayerSpace(
                    bodyNode, platform::Vec2(static_cast<float>(record.offsetx(0)), static_cast<float>(record.offsety(0))));
            break;
        case RTSConfig::RTS_PARTICLE_OFFSET_TYPE_PER_DISPLAY_FRAME: {
            // The sign is dropped, so frames -3 and 3 both use entry 3 of the offset lists.
            const int f = static_cast<int>(std::fabs(shooter->getFlippedFrame()));
            // A list without an entry for the frame gives no offset rather than a wild read.
            if (bodyNode && f < record.offsetx_size() && f < record.offsety_size())
                point = director->convertToGameLayerSpace(
                    bodyNode, platform::Vec2(static_cast<float>(record.offsetx(f)), static_cast<float>(record.offsety(f))));
            break;
        }
        case RTSConfig::RTS_PARTICLE_OFFSET_TYPE_FIRE_POSITION:
            point = shooter->getShootPosition3D();
            break;
        default:
            break;
        }
        // Shell cases have a spawn call of their own and skip the rotation, layer and lifetime
        // steps below.
        if (record.sprite() == kShellCaseSprite) {
            RTSEffects::shared()->spawnShellCase(point, true);
        } else if (RTSSprite* effect = RTSEffects::shared()->spawn(std::atoi(record.sprite().c_str()), point, 0)) {
            // Cut toward zero: 45.8 becomes 45, which turns the picture by -45 and the particles
            // by 45. An angle of -0.4 becomes 0 and so still counts as within 0 to 180 below.
            const int k = static_cast<int>(std::trunc(shooter->getMoveAngle()));
            effect->setRotation3D(platform::Vec3(-90, static_cast<float>(-k), 0));
            effect->setParticleRotation(static_cast<float>(k));
            if (k >= 0 && k <= 180) moveBetweenEffectLayers(effect, true);
            finishEffect(effect, record, i);
        }
        // Records with a chance are alternatives: the first one that hits ends the walk, while
        // those without a chance all show until then. With chances of 30 and 100 in this order,
        // the second shows only when the first has missed.
        if (record.probability() > 0) return;
    }
}

void IRTSDisplay::showParticles(int tag, const platform::Vec3& point, float angle) {
    if (!config) return;
    for (int i = 0; i < config->particles_size(); ++i) {
        const RTSConfig::RTSCfgParticle& record = config->particles(i);
        if (record.tag() != tag || !chanceShows(record)) continue;
        if (RTSSprite* effect = RTSEffects::shared()->spawn(std::atoi(record.sprite().c_str()), point, 0)) {
            // Only a lifetime of exactly -1 sends the effect to the lower layer; finishEffect()
            // then sets no lifecycle for it.
            if (record.lifetime() == -1) moveBetweenEffectLayers(effect, false);
            // NO_ANGLE keeps the orientation from spawn(), whereas 0 is a real angle and is
            // applied.
            if (angle != RTSDirector::NO_ANGLE) {
                effect->setRotation3D(platform::Vec3(-90, -angle, 0));
                effect->setParticleRotation(angle);
            }
            finishEffect(effect, record, i);
        }
        if (record.probability() > 0) return;
    }
}

IRTSDisplay::~IRTSDisplay() {
    // In a destructor the call runs this class's dettach(), not the override of a subclass, whose
    // part is already destroyed.
    dettach();
    platform::releaseAndNull(sprite);   // a drawing given while not attached
}

void IRTSDisplay::dettach() {
    if (!attached) return;
    if (sprite) {
        // Taken out of its parent while the reference held here still keeps it alive.
        sprite->removeFromParent();
        platform::releaseAndNull(sprite);
    }
    attached = false;
}

// A null record, or one whose item is unknown, leaves the sizes, height and aspect ratio as they
// were.
void IRTSDisplay::setConfig(const RTSConfig::RTSCfgDisplay* record) {
    config = record;
    item = record ? QVConfigs::shared()->getItem(std::atoi(record->displayid().c_str())) : nullptr;
    if (displayState.empty()) displayState = "static";
    if (!item) return;
    sizeX = item->sizeX;
    sizeY = item->sizeY;
    if (unit && unit->isAir()) flightHeight = kFlightHeight;
    const QVItem::STATE_DATA* state = item->getState(displayState);
    if (!state || state->frames.empty()) return;
    int highest = 0;
    for (const QVItem::FRAME_DATA& frame : state->frames) {
        // The frame's top edge above the ground point: with frameH 100, a frame height of 60 and
        // offsetY 10 it is 50 + 30 - 10 = 70. The highest frame counts, and the result is never
        // below 0.
        const int h = static_cast<int>(std::trunc(state->frameH * 0.5 + frame.height * 0.5 - state->offsetY));
        if (h > highest) highest = h;
    }
    height = highest;
    // A state without frame sizes has no shape to take a ratio of.
    if (state->frameW <= 0 || state->frameH <= 0) {
        aspectRatio = 0;
        return;
    }
    // The longer side ends up over the shorter, so the ratio is at least 1: 50 by 100 gives 0.5
    // and then 2. That leaves 0 free to mean an unknown shape.
    aspectRatio = static_cast<float>(state->frameW) / static_cast<float>(state->frameH);
    if (aspectRatio < 1) aspectRatio = 1 / aspectRatio;
}

void IRTSDisplay::setDisplaySprite(RTSSprite* drawing) {
    platform::assignRetained(sprite, drawing);
}

platform::Rect IRTSDisplay::getRect() const {
    return sprite ? sprite->getBoundingBox() : platform::Rect();
}

void IRTSDisplay::setPosition3D(const platform::Vec3& position) {
    if (sprite) sprite->setPosition3D(position);
}

} // namespace Quarvel
