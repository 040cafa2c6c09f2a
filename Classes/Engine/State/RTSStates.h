#pragma once

#include <vector>

#include "Engine/State/IRTSState.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

// The unit behaviours. Each is one shared object, created on first use, that every unit
// in that behaviour runs once a frame before its mover and weapon; they keep nothing of
// any single unit (the transport vehicle's route aside).

// Stance 0: guards the ground around the starting point and walks back when the target
// runs out of reach.
class RTSStateIdle : public IRTSState {
public:
    static RTSStateIdle* shared();
    static void purge();
    void tick(float dt, IRTSUnit* unit) override;

private:
    RTSStateIdle() { state = 0; }
};

// Stance 1 and towers: seeks a target every frame and chases it.
class RTSStateAggressiveIdle : public IRTSState {
public:
    static RTSStateAggressiveIdle* shared();
    static void purge();
    void tick(float dt, IRTSUnit* unit) override;

private:
    RTSStateAggressiveIdle() { state = 0; }
};

// Stance 2: holds its position, only turning toward targets in range.
class RTSStateDefendIdle : public IRTSState {
public:
    static RTSStateDefendIdle* shared();
    static void purge();
    void tick(float dt, IRTSUnit* unit) override;

private:
    RTSStateDefendIdle() { state = 0; }
};

// Non-workers in the own base: nothing to do.
class RTSStateNone : public IRTSState {
public:
    static RTSStateNone* shared();
    static void purge();
    void tick(float /*dt*/, IRTSUnit* /*unit*/) override {}

private:
    RTSStateNone() { state = 0; }
};

// After a move order: waits for the mover to come to rest, then idles.
class RTSStateMove : public IRTSState {
public:
    static RTSStateMove* shared();
    static void purge();
    void tick(float dt, IRTSUnit* unit) override;

private:
    RTSStateMove() { state = 1; }
};

// Called back: follows the move the retreat started.
class RTSStateRetreat : public IRTSState {
public:
    static RTSStateRetreat* shared();
    static void purge();
    void tick(float /*dt*/, IRTSUnit* /*unit*/) override {}

private:
    RTSStateRetreat() { state = 3; }
};

// Runs away from the last attacker while it can still be reached.
class RTSStateFlee : public IRTSState {
public:
    static RTSStateFlee* shared();
    static void purge();
    void tick(float dt, IRTSUnit* unit) override;

private:
    RTSStateFlee() { state = 4; }
};

// After an attack order: keeps the target while it is valid.
class RTSStateAttack : public IRTSState {
public:
    static RTSStateAttack* shared();
    static void purge();
    void tick(float dt, IRTSUnit* unit) override;

private:
    RTSStateAttack() { state = 5; }
};

// Idle defence towers turn their heads at random.
class RTSStateWander : public IRTSState {
public:
    static RTSStateWander* shared();
    static void purge();
    void tick(float dt, IRTSUnit* unit) override;

private:
    RTSStateWander() { state = 6; }
};

// Workers: seek a mine, mine until full, carry the load home, start again.
class RTSStateCollect : public IRTSState {
public:
    static RTSStateCollect* shared();
    static void purge();
    void tick(float dt, IRTSUnit* unit) override;

private:
    RTSStateCollect() { state = 7; }
};

// The base's transport vehicle: drives route A, rests, drives route B, stays away, and
// comes back now and then.
class RTSStateTransportCar : public IRTSState {
public:
    static RTSStateTransportCar* shared();
    static void purge();
    void tick(float dt, IRTSUnit* unit) override;
    void hashState(RTSBattleHash& hash) const override;

    const std::vector<platform::Vec2>& getRouteA() const { return routeA_; }
    const std::vector<platform::Vec2>& getRouteB() const { return routeB_; }
    int getMarker() const { return marker_; }
    void setMarker(int marker) { marker_ = marker; }
    float getTimer() const { return timer_; }

private:
    RTSStateTransportCar();

    std::vector<platform::Vec2> routeA_;
    std::vector<platform::Vec2> routeB_;
    int marker_ = -1;     // 1 after route A, 2 after route B, 0 after a rest
    float timer_ = 0;     // shared by every vehicle in this state
};

} // namespace Quarvel
