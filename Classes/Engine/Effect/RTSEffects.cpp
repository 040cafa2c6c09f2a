/*
 * Lends out pooled sprites for one-off effect pictures and moves the ejected shell cases. Both
 * spawn methods and getEffect obtain their sprite from getPool, then differ in the parent they
 * give it and in how they run its clips. Nobody hands a sprite back: it counts as free as soon as
 * isActive() turns false, so clips must come to an end for the pool to be reused. Shell cases work
 * the same way in a list of their own, which tick advances.
 */
#include "Engine/Effect/RTSEffects.h"

#include "Engine/Effect/RTSShellCase.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/State/RTSTrigonometricUtil.h"
#include "Engine/Unit/IRTSBuilding.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVMovieClip.h"
#include "Foundation/RTSDirector.h"
#include "Foundation/RTSSprite.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/ParticleSystem.h"

namespace Quarvel {

namespace {
RTSEffects* instance = nullptr;

constexpr int kWideEffect = 817;            // drawn larger than its sheet
// The square root of two, which doubles the drawn area.
constexpr float kWideEffectScale = 1.4142135f;
constexpr int kBattleEffectFps = 12;        // effects whose item gives no frame rate
// The fallback of getEffect, where the battle spawn uses kBattleEffectFps.
constexpr int kPlacedEffectFps = 5;
constexpr int kShellCase = 701;           // the shell-case picture
}

RTSEffects* RTSEffects::shared() {
    if (!instance) instance = new RTSEffects();
    return instance;
}

void RTSEffects::purge() {
    delete instance;
    instance = nullptr;
}

RTSEffects::~RTSEffects() {
    clear();
}

void RTSEffects::clear() {
    tickCount_ = 0;
    for (RTSSprite* sprite : effectPool_) {
        // Taken off its parent before the pool gives up its reference, so no cleared picture stays
        // behind on a layer.
        sprite->removeFromParent();
        sprite->release();
    }
    effectPool_.clear();
    for (RTSShellCase* shellCase : shellCases_) delete shellCase;
    shellCases_.clear();
}

void RTSEffects::tick() {
    QVCallLog::note("RTSEffects::tick");
    ++tickCount_;
    for (RTSShellCase* shellCase : shellCases_) {
        // Landed cases are skipped but stay in the list, where spawnShellCase looks for one to
        // reuse.
        if (shellCase->isActive()) shellCase->tick();
    }
}

void RTSEffects::spawnShellCase(const platform::Vec3& point, bool eject) {
    for (RTSShellCase* shellCase : shellCases_) {
        // The first inactive case is taken, so the list grows no longer than the largest number of
        // cases in flight at once.
        if (!shellCase->isActive()) {
            shellCase->initialize(point, kShellCase, eject);
            return;
        }
    }
    auto* shellCase = new RTSShellCase();
    shellCase->initialize(point, kShellCase, eject);
    shellCases_.push_back(shellCase);
}

RTSSprite* RTSEffects::getPool(int id, const std::string& state) {
    const std::string name = std::to_string(id);
    for (RTSSprite* sprite : effectPool_) {
        // The name is the pool's key, the item id as text: id 817 is looked up as "817". Renaming
        // a pooled sprite elsewhere would hide it from this search.
        if (sprite->getName() == name && !sprite->isActive()) {
            sprite->setVisible(true);
            return sprite;
        }
    }
    QVItem* item = QVConfigs::shared()->getItem(id);
    if (!item) return nullptr;
    RTSSprite* sprite = item->getRTSSprite(state);
    if (!sprite) return nullptr;
    // The pool's own reference, released in clear(). It keeps the sprite alive while it waits
    // without a parent.
    sprite->retain();
    sprite->setName(name);
    sprite->setVisible(true);
    // Set just once, when the sprite is made; a reused sprite is expected to carry the scale
    // still.
    if (id == kWideEffect) sprite->setScale(kWideEffectScale);
    effectPool_.push_back(sprite);
    return sprite;
}

RTSSprite* RTSEffects::spawn(int id, const platform::Vec3& point, int mode) {
    RTSSprite* sprite = getPool(id, "static");
    if (!sprite) return nullptr;
    RTSDirector::getInstance()->setAerialView(sprite, RTSDirector::NO_ANGLE);
    bool below = mode == EFFECTS_LAYER_MODE_BELOW;
    // Without a point the sprite keeps its position and no building is looked up, so the automatic
    // mode then means above the buildings.
    if (!(point == RTS_POINT3D_NONE())) {
        sprite->setPosition3D(point);
        // A battle effect that lands on a building is drawn under it.
        if (mode == EFFECTS_LAYER_MODE_AUTO) {
            // The ground plane of the battle space is x and z, so the height y plays no part in
            // the test.
            const platform::Vec2 ground(point.x, point.z);
            for (IRTSBuilding* building : IRTSBattleWorld::shared()->getBuildings()) {
                platform::Vec2 area[3];
                // Dead buildings and those without a collide area do not push the effect below.
                // The area is a triangle, given by its three corners.
                if (!building->isAlive() || !building->getCollideArea(area)) continue;
                if (RTSTrigonometricUtil::isPointInsidePolygon(area, 3, ground)) {
                    below = true;
                    break;
                }
            }
        }
    }
    IQVGameLayer* gameLayer = IQVGameLayer::shared();
    if (gameLayer) {
        platform::Layer* upper = gameLayer->getUpperBuildingEffectLayer();
        platform::Layer* lower = gameLayer->getBelowBuildingEffectLayer(0);
        platform::Layer* wrong = below ? upper : lower;
        // A reused sprite may still hang on the layer of its last use. It is detached only from
        // the layer that does not fit this time; if it is already on the right one, it stays there
        // and is not added again.
        if (sprite->getParent() == wrong) sprite->removeFromParentAndCleanup(false);
        if (!sprite->getParent()) (below ? lower : upper)->addChild(sprite);
    }
    QVItem* item = QVConfigs::shared()->getItem(id);
    const int fps = item && item->itemData.fps > 0 ? item->itemData.fps : kBattleEffectFps;
    for (QVMovieClip* clip : sprite->getClips()) {
        // A single pass lets the sprite run out and become free again. Visibility, opacity and
        // loop count are set each time because a reused clip may carry other values.
        clip->setLoopCount(1);
        clip->setVisible(true);
        clip->setOpacity(255);
        clip->setFPS(fps);
        clip->play();
    }
    return sprite;
}

RTSSprite* RTSEffects::getEffect(int id, int loops, double lifetime) {
    RTSSprite* sprite = getPool(id, "static");
    if (!sprite) return nullptr;
    // A reused sprite may still have the parent of its last use, and the caller is going to add it
    // to another one.
    if (sprite->getParent()) sprite->removeFromParent();
    RTSDirector::getInstance()->setAerialView(sprite, RTSDirector::NO_ANGLE);
    QVItem* item = QVConfigs::shared()->getItem(id);
    const int fps = item && item->itemData.fps > 0 ? item->itemData.fps : kPlacedEffectFps;
    for (QVMovieClip* clip : sprite->getClips()) {
        // A lifetime above 0 wins and loops is then ignored.
        if (lifetime > 0) clip->setLifecycle(lifetime);
        else clip->setLoopCount(loops);
        clip->setVisible(true);
        clip->setOpacity(255);
        clip->setFPS(fps);
        clip->stop();
        clip->play();
    }
    return sprite;
}

RTSSprite* RTSEffects::spawn(platform::Node* node, int id) {
    RTSSprite* sprite = getPool(id, "static");
    if (!sprite) return nullptr;
    // Over the screen's layers; without a screen it stays where it is.
    platform::Node* layers = IQVUIFacade::shared()->getUILayers();
    if (layers && !sprite->getParent()) layers->addChild(sprite);
    platform::Vec2 p;
    if (node) {
        // The node's origin in world space. Without a node p stays at 0,0 and neither sprite nor
        // particles are placed.
        p = node->convertToWorldSpace(platform::Vec2(0, 0));
        sprite->setPosition3D(platform::Vec3(p.x, p.y, 0));
    }
    if (!layers) return sprite;
    for (platform::ParticleSystem* system : sprite->getParticles()) {
        // Held across the change of parent: the sprite may own the last reference, and removal
        // would then free the system before the layers take it over.
        system->retain();
        system->removeFromParentAndCleanup(false);
        // The systems now hang directly in the screen layers, so they are switched to flat drawing
        // and their rotations are zeroed.
        system->set3D(false);
        system->setRotation3D(platform::Vec3(0, 0, 0));
        system->setRotation(0);
        layers->addChild(system);
        if (node) system->setPosition3D(platform::Vec3(p.x, p.y, 0));
        system->release();
    }
    return sprite;
}

} // namespace Quarvel
