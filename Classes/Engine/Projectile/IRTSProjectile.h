#pragma once

#include "Engine/Unit/IRTSUnit.h"

namespace Quarvel {

class IRTSProjectileModel;

// A shot: a short-lived battle unit that flies from its shooter to a target unit or
// point, applies its weapon's effects there and then waits to be reused by the next shot
// of its kind.
class IRTSProjectile : public IRTSUnit {
public:
    // Keeps the model also as the projectile model when it is one.
    void setModel(IRTSUnitModel* model) override;
    // Prepares a (re)launched shot: its flight time, aim and start point; it is in use.
    virtual void onCreate();
    // Applies the effects, once per launch.
    virtual void onHit();
    // One frame of flight; the shot frees itself once hit and its picture is gone.
    void tick(float dt) override;
    using IRTSUnit::tick;
    virtual IRTSProjectileModel* getProjectileModel() const { return projectileModel_; }
    // The hit sound by the kind of target, then the end sound.
    virtual void playHitSound();

    // Ids given by the launches so far (the laser counts its own); back to 0 when the
    // battle's units are cleared, so that every battle numbers its shots alike.
    static uint32_t nextCreationId();
    static uint32_t nextLaserCreationId();
    static void resetCreationIds();

protected:
    // The frame counter and the one-second flag, as units keep them.
    void countFrame(float dt);
    // Whether the shot's picture still shows.
    bool isPictureVisible() const;
    // The display into the battle view, position at the start, in use and not yet hit.
    void launch(bool assignId);

private:
    IRTSProjectileModel* projectileModel_ = nullptr;   // the model, seen as a projectile's
};

// Shells and bullets: flies by its mover, hits after its flight time and frees itself in
// the next frame.
class RTSProjectileFire : public IRTSProjectile {
public:
    void tick(float dt) override;
    using IRTSProjectile::tick;
};

// A beam: hits in its first frame; its beam display frees it.
class RTSProjectileLaser : public IRTSProjectile {
public:
    void onCreate() override;
    void tick(float dt) override;
    using IRTSProjectile::tick;
};

// A missile: flies by its mover, hits after its flight time and is freed once its picture
// is no longer visible.
class RTSProjectileMissile : public IRTSProjectile {};

// A missile that falls straight down onto its end point from high above.
class RTSProjectileVerticleMissile : public IRTSProjectile {
public:
    // The shot falls with the vertical mover whatever its unit type's mover is.
    RTSConfig::RTS_MOVER_TYPE getMoverType() const override;
    void onCreate() override;

    static constexpr float kDropHeight = 2000;
};

// A blow: hits and frees itself in its first frame.
class RTSProjectileMelee : public IRTSProjectile {
public:
    void tick(float dt) override;
    using IRTSProjectile::tick;
};

} // namespace Quarvel
