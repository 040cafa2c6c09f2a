/*
 * Puts units into a small battle and checks which state object they end up in and what a tick of
 * that state does to weapon, mover and model. State changes go through the shared state machine,
 * which weighs the number asked for against the unit's stance, its type and the game mode. State
 * objects are shared by all units, so tests compare pointers. Some tests tick the whole unit,
 * others call a state's tick directly to run that state's rules alone.
 */
#include "Engine/State/RTSStateMachine.h"

#include <gtest/gtest.h>

#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/State/IRTSState.h"
#include "Engine/State/RTSStates.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "support/BattleWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class RTSStateMachineTest : public testsupport::BattleWorldTest {
protected:
    static RTSStateMachine* machine() { return RTSStateMachine::shared(); }
};

TEST_F(RTSStateMachineTest, TheStateFollowsTheNumberTheStanceAndTheMode) {
    struct Case {
        int mode;
        const char* type;
        unsigned stance;
        int asked;
        // A plain function pointer, filled from lambdas without captures. Their return type has to
        // match exactly, hence the cast to IRTSState in each row.
        IRTSState* (*expected)();
        const char* label;
    } cases[] = {
        {3, "302", 0, 0, [] { return static_cast<IRTSState*>(RTSStateIdle::shared()); }, "plain idle"},
        {3, "302", 1, 0, [] { return static_cast<IRTSState*>(RTSStateAggressiveIdle::shared()); }, "aggressive"},
        {3, "302", 150, 0, [] { return static_cast<IRTSState*>(RTSStateAggressiveIdle::shared()); }, "150 counts as 1"},
        {3, "302", 2, 0, [] { return static_cast<IRTSState*>(RTSStateDefendIdle::shared()); }, "defend"},
        {3, "302", 3, 0, [] { return static_cast<IRTSState*>(RTSStateRetreat::shared()); }, "stance 3 keeps the state"},
        {3, "302", 0, 4, [] { return static_cast<IRTSState*>(RTSStateFlee::shared()); }, "flee"},
        {3, "302", 2, 4, [] { return static_cast<IRTSState*>(RTSStateRetreat::shared()); }, "no flight in defence"},
        {3, "302", 0, 2, [] { return static_cast<IRTSState*>(RTSStateRetreat::shared()); }, "2 has no state"},
        {3, "302", 0, 9, [] { return static_cast<IRTSState*>(RTSStateRetreat::shared()); }, "above 7"},
        {3, "302", 0, 6, [] { return static_cast<IRTSState*>(RTSStateWander::shared()); }, "wander"},
        {3, "302", 0, 7, [] { return static_cast<IRTSState*>(RTSStateCollect::shared()); }, "collect"},
        {1, "302", 0, 0, [] { return static_cast<IRTSState*>(RTSStateNone::shared()); }, "soldiers rest at home"},
        {1, "400", 0, 0, [] { return static_cast<IRTSState*>(RTSStateCollect::shared()); }, "workers collect at home"},
    };
    for (const Case& c : cases) {
        IRTSUnit* unit = spawn(attacker(), std::string(R"({"id": 40, "t": ")") + c.type + "\"}");
        // The mode is set after the spawn and before the changes of state, which read it. In mode
        // 1 the same request for 0 sends a soldier to rest and a worker to collect.
        IRTSBattleWorld::shared()->setCurrentModeName(c.mode);
        unit->getModel()->setStance(c.stance);
        // Forced into retreat first, so an unchanged state shows up as retreat. The rows that
        // expect retreat are thus the ones where the request is turned down.
        machine()->changeState(unit, 3, true);   // from retreat
        machine()->changeState(unit, c.asked, false);
        EXPECT_EQ(c.expected(), unit->getState()) << c.label;
        // Every row spawns a unit with id 40, so the field is emptied before the next one.
        manager()->clear();
    }
}

TEST_F(RTSStateMachineTest, MoveAndAttackAreKeptUnlessForced) {
    IRTSUnit* unit = spawn(attacker(), R"({"id": 40, "t": "302"})");
    // 1 is moving and 5 is attacking. Both are entered by force here, without an order or a
    // target, so only the machine's own rule is at work.
    for (int kept : {1, 5}) {
        machine()->changeState(unit, kept, true);
        IRTSState* state = unit->getState();
        machine()->changeState(unit, 0, false);
        EXPECT_EQ(state, unit->getState()) << kept;
        machine()->changeState(unit, 0, true);
        EXPECT_EQ(RTSStateIdle::shared(), unit->getState()) << kept;
    }
    // Choosing the same state again still runs the change: the previous state is itself.
    machine()->changeState(unit, 0, false);
    EXPECT_EQ(RTSStateIdle::shared(), unit->getPreviousState());
}

TEST_F(RTSStateMachineTest, AMovingUnitIdlesOnceItsMoverIsAtRest) {
    IRTSUnit* unit = spawn(attacker(), R"({"id": 40, "t": "302"})");
    // An order to a point puts the unit into the move state at once, before any tick.
    unit->order(Vec2(60, 0), false);
    EXPECT_EQ(RTSStateMove::shared(), unit->getState());
    int frames = 0;
    // The limit of 400 frames, 10 seconds of battle, makes a unit that never arrives fail the
    // checks below instead of hanging the test.
    while (unit->getState() == RTSStateMove::shared() && frames < 400) {
        unit->tick(0.025f);
        ++frames;
    }
    EXPECT_EQ(RTSStateIdle::shared(), unit->getState());
    EXPECT_TRUE(unit->getMover()->getModel()->stopped);
    EXPECT_NEAR(60, unit->getModel()->getPosition().x, 1e-3);
    EXPECT_NEAR(0, unit->getModel()->getPosition().y, 1e-3);
}

TEST_F(RTSStateMachineTest, AnAttackEndsWhenTheTargetIsLost) {
    IRTSUnit* unit = spawn(attacker(), R"({"id": 40, "t": "302"})");
    IRTSUnit* enemy = spawn(defender(), R"({"id": 41, "t": "302", "x": 100})");
    unit->order(enemy, false);
    ASSERT_EQ(RTSStateAttack::shared(), unit->getState());
    unit->tick(0.025f);
    EXPECT_EQ(RTSStateAttack::shared(), unit->getState()) << "a walking attacker keeps its target";
    // Takes the target away by hand; the state notices it on the next tick, not at this call.
    unit->getWeapon()->targetGone(false);
    unit->tick(0.025f);
    // Compared by number, so the test does not depend on which state object stands for 0.
    EXPECT_EQ(0, unit->getState()->getState());
}

TEST_F(RTSStateMachineTest, AFullWorkerWithoutAHomeKeepsItsLoad) {
    IRTSUnit* worker = spawn(attacker(), R"({"id": 40, "t": "400", "c": 77})");
    // The carried load belongs to RTSUnitModel and not to the base model, so the cast must succeed
    // before the rest can run.
    RTSUnitModel* model = dynamic_cast<RTSUnitModel*>(worker->getModel());
    ASSERT_NE(nullptr, model);
    model->setMaxEnergy(10);
    // The load equals the maximum, so the worker counts as full and has nothing left to do but
    // bring it home.
    model->setCarriedAmount(10);
    model->setStance(1);
    // Workers carry a tool to mine with.
    IRTSWeapon* tool = new IRTSWeapon(worker);
    tool->setModel(new IRTSWeaponModel());
    worker->setWeapon(tool);
    // Several ticks, since the worker must not lose its load or change its stance on a later one
    // either. The state is ticked directly, without making it the worker's current state.
    for (int i = 0; i < 3; ++i) RTSStateCollect::shared()->tick(0.025f, worker);
    EXPECT_EQ(1u, model->getStance());
    EXPECT_EQ(10, model->getCarriedAmount());
    // Parked workers drop their target and stand.
    model->setStance(3);
    // The stance alone decides here: with 3 the same tick clears the target and stops the mover,
    // and the load plays no part in it.
    RTSStateCollect::shared()->tick(0.025f, worker);
    EXPECT_EQ(nullptr, tool->getModel()->getTarget());
    EXPECT_TRUE(worker->getMover()->getModel()->stopped);
}

TEST_F(RTSStateMachineTest, TheTransportVehicleLeavesAtOnceAndRestsOnTheWay) {
    IRTSUnit* car = spawn(defender(), R"({"id": 40, "t": "302"})");
    RTSUnitModel* model = dynamic_cast<RTSUnitModel*>(car->getModel());
    model->setStance(3);   // away, with the marker of a new vehicle
    RTSStateTransportCar* state = RTSStateTransportCar::shared();
    // Set directly and not through the state machine, so that an ordinary soldier type can serve
    // as the vehicle.
    car->setState(state);
    state->tick(0.025f, car);
    EXPECT_EQ(0u, model->getStance()) << "the first departure comes at once";
    // The marker is read from the shared state object and not from the vehicle, so the two ticks
    // have to run in this order: the first takes stance 3 to 0 with marker 0, the second goes on
    // to stance 1 with marker 1.
    EXPECT_EQ(0, state->getMarker());
    state->tick(0.025f, car);
    EXPECT_EQ(1u, model->getStance());
    EXPECT_EQ(1, state->getMarker());
    // The second tick also gives the mover its destination.
    EXPECT_EQ(-1160, car->getMover()->getModel()->getEndX());
    EXPECT_EQ(-800, car->getMover()->getModel()->getEndZ());
}

} // namespace

namespace {

TEST_F(RTSStateMachineTest, AGuardWhoseTargetRunsOutOfViewWalksBackInRetreat) {
    IRTSUnit* guard = spawn(defender(), R"({"id": 40, "t": "302", "x": 100, "y": 0})");
    IRTSUnit* enemy = spawn(attacker(), R"({"id": 41, "t": "302", "x": 900, "y": 0})");
    guard->getModel()->setStartingPoint(Vec2(100, 0));
    // The guard stands 200 away from its starting point, so that a walk back can be told from
    // standing still. The enemy at 900 is 600 away, beyond both the view range of 250 and the
    // weapon range of 150.
    guard->getModel()->setPosition(Vec2(300, 0));
    guard->getModel()->setViewRange(250);
    guard->getWeapon()->getModel()->setMaxRange(150);
    guard->getWeapon()->getModel()->setTarget(enemy);
    // The distance is a stored value, so it is refreshed after positions and target are set; the
    // idle tick would otherwise judge by an old one.
    guard->getWeapon()->updateTargetDistance();
    ASSERT_EQ(RTSStateIdle::shared(), guard->getState());
    // One idle tick does it all: it drops the target, changes to retreat and sends the mover back
    // to x = 100.
    RTSStateIdle::shared()->tick(0.025f, guard);
    EXPECT_EQ(RTSStateRetreat::shared(), guard->getState());
    EXPECT_EQ(nullptr, guard->getWeapon()->getModel()->getTarget());
    EXPECT_EQ(100, guard->getMover()->getModel()->getEndX()) << "back to the starting point";
    EXPECT_EQ(0, guard->getMover()->getModel()->getEndZ());
}

TEST_F(RTSStateMachineTest, AFleeingUnitReplansOnlyStandingStillEveryTwentiethFrame) {
    IRTSUnit* runner = spawn(defender(), R"({"id": 40, "t": "302"})");
    // An aircraft: the rifle cannot fight back, so the runner keeps fleeing.
    IRTSUnit* hunter = spawn(attacker(), R"({"id": 41, "t": "310", "x": 100, "y": 0})");
    // The attacker is named before the change to state 4, so the runner knows whom to run from.
    runner->getModel()->setLastAttacker(hunter);
    hunter->getWeapon()->getModel()->setMaxRange(150);
    hunter->getWeapon()->getModel()->setTarget(runner);
    hunter->getWeapon()->updateTargetDistance();
    RTSStateMachine::shared()->changeState(runner, 4, false);
    ASSERT_EQ(RTSStateFlee::shared(), runner->getState());
    IRTSMoveModel* m = runner->getMover()->getModel();
    const float endBefore = m->getEndX();
    // Ticks go through the unit, because its tick count decides on which frames a new way is
    // planned.
    runner->tick(0.025f);   // frame 1: no plan
    EXPECT_EQ(endBefore, m->getEndX());
    while (runner->getTickCount() < 20) runner->tick(0.025f);
    // Frame 20: it runs straight away from the hunter (at +x), 10000 units.
    EXPECT_NEAR(-10000, m->getEndX(), 1);
    // The hunter stands on the x axis, so the way straight away from it has no sideways part.
    EXPECT_NEAR(0, m->getEndZ(), 1);
    // Out of reach (30 beyond the range) it stands still.
    hunter->getWeapon()->getModel()->setTargetDistance(180);
    // The range is 150, so a distance of 180 is just where the hunter no longer counts as a
    // threat.
    RTSStateFlee::shared()->tick(0.025f, runner);
    EXPECT_TRUE(m->stopped);
}

} // namespace
