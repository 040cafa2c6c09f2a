/*
 * Puts turrets, mines and barracks through the behaviour that depends on power, on the mode and on
 * being idle. A tower's tick and tickFast both do nothing while the power rate is below its need.
 * A separate wander state picks new directions for an idle turret, and the turret's mover turns
 * the head. Mode 1 is the own base, 2 a visit and 3 a battle, and mode and power rate have to be
 * set before the ticks they govern.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVBuildingTowerFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVBuildingTowerTest, AMineExplodesTwoTicksAfterATarget) {
    auto* mine = dynamic_cast<QVMineNormal*>(place(R"({"t": 50, "l": 1})", 10, 10));
    ASSERT_NE(nullptr, mine);
    ASSERT_NE(nullptr, mine->getWeapon());
    RTSUnit* enemy = attackerAt(platform::Vec2(mine->getX(), mine->getY()));
    ASSERT_NE(nullptr, enemy);
    // In the own base a mine never goes off.
    for (int i = 0; i < 3; ++i) manager()->tick(1);
    EXPECT_FALSE(mine->isExploded());

    QVModeManager::shared()->setCurrentModeName(3);
    manager()->tick(1);
    // The first battle tick finds the target and sets the count to 2; the mine holds through the
    // second tick and goes off on the third.
    EXPECT_EQ(2, mine->getBlastCountdown()) << "armed";
    EXPECT_FALSE(mine->isExploded());
    manager()->tick(1);
    EXPECT_FALSE(mine->isExploded());
    manager()->tick(1);
    EXPECT_TRUE(mine->isExploded());
    EXPECT_FALSE(shown(mine));
}

TEST_F(QVBuildingTowerTest, ThePowerThresholdAgainstTheRate) {
    QVBuilding* power = place(R"({"t": 58, "l": 1})", 10, 10);   // needs 0.5
    QVBuilding* sentry = place(R"({"t": 52, "l": 1})", 20, 20);  // needs nothing
    struct Case {
        double rate;
        bool stopped;
    };
    for (const Case& c : {Case{0.4, true}, Case{0.5, false}, Case{1, false}}) {
        QVGameWorld::shared()->setPowerRatio(c.rate);
        // True means stopped. The rate has to fall below the need: 0.4 against 0.5 stops the
        // building, while exactly 0.5 lets it run.
        EXPECT_EQ(c.stopped, RTSPowerBiz::shared()->checkThresholdPower(power)) << c.rate;
        EXPECT_FALSE(RTSPowerBiz::shared()->checkThresholdPower(sentry)) << c.rate;
    }
    // A null building counts as not stopped.
    EXPECT_FALSE(RTSPowerBiz::shared()->checkThresholdPower(nullptr));
}

TEST_F(QVBuildingTowerTest, ATowerWithoutPowerNeitherTicksTurnsNorFires) {
    auto* tower = dynamic_cast<QVBuildingTower*>(place(R"({"t": 58, "l": 1, "cU": 5})", 10, 10));
    ASSERT_NE(nullptr, tower);
    tower->setIdleTurnCountdown(7);
    QVGameWorld::shared()->setPowerRatio(0.4);
    manager()->tick(1);
    EXPECT_EQ(7, tower->getIdleTurnCountdown());
    EXPECT_EQ(5, tower->getCountdownUpgrade());
    EXPECT_EQ(nullptr, tower->getIconNode()) << "its tick shows no icon";

    QVModeManager::shared()->setCurrentModeName(3);
    RTSUnit* enemy = attackerAt(platform::Vec2(tower->getX(), tower->getY() + 60));
    ASSERT_NE(nullptr, enemy);
    ASSERT_NE(nullptr, tower->getWeapon());
    for (int i = 0; i < 5; ++i) tower->tickFast();
    EXPECT_EQ(nullptr, tower->getWeapon()->getModel()->getTarget());

    // With power it counts down and, in a battle, takes aim.
    QVGameWorld::shared()->setPowerRatio(1);
    for (int i = 0; i < 5; ++i) tower->tickFast();
    EXPECT_EQ(enemy, tower->getWeapon()->getModel()->getTarget());
    // The upgrade counts down in the own base, so the mode goes back first. One powered tick then
    // takes 7 to 6 and 5 to 4; the tickFast calls in the battle had left both alone.
    QVModeManager::shared()->setCurrentModeName(1);
    manager()->tick(1);
    EXPECT_EQ(6, tower->getIdleTurnCountdown());
    EXPECT_EQ(4, tower->getCountdownUpgrade());
}

TEST_F(QVBuildingTowerTest, TheIdleTurretTurnsWhenItsCountdownRunsOut) {
    auto* tower = dynamic_cast<QVBuildingTower*>(place(R"({"t": 52, "l": 1})", 10, 10));
    ASSERT_NE(nullptr, tower);
    ASSERT_NE(nullptr, tower->getMover());
    IRTSMoveModel* head = tower->getMover()->getModel();
    head->setAngle(135);
    head->setTargetAngle(135);
    tower->setIdleTurnCountdown(1);
    RTSStateWander::shared()->tick(0, tower);
    // The wander state reads the countdown without lowering it; the tower's own tick does that. At
    // 1 it leaves the target angle alone as well.
    EXPECT_EQ(1, tower->getIdleTurnCountdown()) << "it counts down itself";
    EXPECT_EQ(135, head->getTargetAngle());
    for (int round = 0; round < 20; ++round) {
        tower->setIdleTurnCountdown(0);
        RTSStateWander::shared()->tick(0, tower);
        EXPECT_GE(tower->getIdleTurnCountdown(), 3);
        EXPECT_LE(tower->getIdleTurnCountdown(), 14);
        // The pick varies, so twenty rounds check its bounds: 75 to either side of 135, which is
        // 60 to 210.
        EXPECT_GE(head->getTargetAngle(), 60);
        EXPECT_LE(head->getTargetAngle(), 210);
    }
}

TEST_F(QVBuildingTowerTest, UnitsComingHomeAreDrawnInFrontOfTheirBarracks) {
    QVBuilding* barracks = place(R"({"id": 7, "t": 56, "l": 1})", 10, 10);
    ASSERT_NE(nullptr, barracks->getDisplayNode());
    const int z = barracks->getDisplayNode()->getLocalZOrder();
    struct Case {
        float dy;        // where the unit stops, from the barracks' y
        bool inFront;    // z + 1 rather than its own y + 100000
    };
    for (const Case& c : {Case{-40, true}, Case{80, false}}) {
        const platform::Vec2 home(barracks->getX(), barracks->getY() + c.dy);
        // The c of 7 matches the barracks' id. The unit starts 30 away from its stopping place, so
        // it has a way to walk.
        QVData* data = record("{\"t\": 302, \"l\": 1, \"c\": 7, \"x\": " + std::to_string(home.x) + ", \"y\": " +
                              std::to_string(home.y - 30) + "}");
        RTSUnit* unit = RTSUnitFactory::shared()->create(RTSGame::shared()->getCurrentPlayer(), data, true, 0, 0);
        data->release();
        ASSERT_NE(nullptr, unit);
        unit->order(home, false);
        // At most 400 steps of 0.025, which is 10 s; the assertion after the loop tells a unit
        // that arrived from one still walking.
        for (int frame = 0; frame < 400 && unit->getState() == RTSStateMove::shared(); ++frame) unit->tick(0.025f);
        ASSERT_NE(RTSStateMove::shared(), unit->getState());
        ASSERT_NE(nullptr, unit->getDisplay());
        ASSERT_NE(nullptr, unit->getDisplay()->getDisplaySprite());
        // A unit is otherwise ordered by its own y plus 100000. One that stops at -40 takes the
        // barracks' order plus one instead, so the building does not cover it.
        const int expected = c.inFront ? z + 1 : static_cast<int>(unit->getModel()->getPosition().y) + 100000;
        EXPECT_EQ(expected, unit->getDisplay()->getDisplaySprite()->getLocalZOrder()) << c.dy;
        EXPECT_EQ(135, unit->getMover()->getModel()->getAngle());
    }
}

TEST_F(QVBuildingTowerTest, AMineIsHiddenFromTheAttacker) {
    QVModeManager::shared()->setCurrentModeName(3);
    QVBuilding* mine = place(R"({"t": 50, "l": 1})", 10, 10);
    EXPECT_FALSE(shown(mine));
    QVModeManager::shared()->setCurrentModeName(1);
    QVBuilding* own = place(R"({"t": 50, "l": 1})", 20, 20);
    EXPECT_TRUE(shown(own));
}

// When a battle begins its turrets rest, whatever they looked at while the base was
// visited (its idle looking around draws from the device's generator, which a replay
// never draws): the battle's first frame turns them alike in the battle and its replay.
TEST_F(QVBuildingTowerTest, TurretsRestWhenTheBattleBegins) {
    auto* tower = dynamic_cast<QVBuildingTower*>(place(R"({"t": 52, "l": 1})", 10, 10));
    ASSERT_NE(nullptr, tower);
    IRTSMoveModel* head = tower->getMover()->getModel();
    QVModeManager::shared()->setCurrentModeName(2);   // the visit
    for (int round = 0; round < 5; ++round) {
        // A spent countdown lets each round pick a new direction, and the mover's tick acts on it,
        // so the head may be away from 135 by the end.
        tower->setIdleTurnCountdown(0);
        RTSStateWander::shared()->tick(0, tower);
        tower->getMover()->tick(0);
    }
    // These are set by hand so that the reset has something to clear.
    head->setNextX(123);
    head->setNextZ(-45);
    tower->resetTick();
    EXPECT_EQ(135, head->getAngle());
    EXPECT_EQ(135, head->getTargetAngle()) << "no turn left over from the visit";
    EXPECT_EQ(0, head->getNextX());
    EXPECT_EQ(0, head->getNextZ());
    EXPECT_FALSE(head->turning);
    tower->getMover()->tick(0);
    EXPECT_EQ(135, head->getAngle()) << "it stays at rest until it has a target";
}

} // namespace
