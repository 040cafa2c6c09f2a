/*
 * Drives adjustHealth on units spawned from JSON records and reads the effects from shared
 * singletons that count events, saves, deaths, sounds and debris. One test covers calls that leave
 * the health as it was, the other a death and the calls after it. The counts add up within a test,
 * so later checks depend on the steps before them.
 */
#include "Engine/Unit/IRTSUnit.h"

#include <gtest/gtest.h>

#include "Engine/SkillState/RTSSkillStateEmpty.h"
#include "Engine/SkillState/RTSSkillStateRate.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Engine/State/IRTSState.h"
#include "Game/QVAttack.h"
#include "Game/QVGameWorld.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Platform/Core/Clock.h"
#include "support/BattleWorld.h"

using namespace Quarvel;

namespace {

// A unit's health and death as the game's attack and world count them.
class IRTSUnitTest : public testsupport::BattleWorldTest {};

TEST_F(IRTSUnitTest, NoChangeRaisesNoEvent) {
    RTSUnit* unit = spawn(attacker(), R"({"t": "302"})");
    // Taken after the spawn, so that events and saves caused by spawning are not held against
    // adjustHealth.
    const unsigned events = RTSAbilityFactory::shared()->getEventCount();
    const unsigned saves = QVGameWorld::shared()->getSaveNowCount();
    unit->adjustHealth(0, true);
    unit->adjustHealth(50, true);   // already whole
    // A shield of 40 is more than the 30 of damage, so no life is lost and no event is due.
    unit->getModel()->setLifeShield(40);
    unit->adjustHealth(-30, true);  // the shield takes it all
    EXPECT_EQ(events, RTSAbilityFactory::shared()->getEventCount());
    EXPECT_EQ(saves, QVGameWorld::shared()->getSaveNowCount());
    EXPECT_TRUE(QVAttack::shared()->getDeaths().empty());
    EXPECT_EQ(0u, RTSAudio::shared()->getPlayCount());
}

TEST_F(IRTSUnitTest, DeathRunsItsSequenceOnceForSoldiersAndStructures) {
    RTSGame::shared()->setCurrentPlayer(attacker());
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302", "c": 2})");
    // Selection and a skill state are given first, so that the checks after the death show them
    // being taken away.
    soldier->setSelected(true);
    soldier->addSkillState(RTSSkillStateEmpty::create());
    soldier->adjustHealth(-100, true);
    EXPECT_FALSE(soldier->getModel()->isAlive());
    EXPECT_FALSE(soldier->isSelected());
    EXPECT_TRUE(soldier->getSkillStates().empty());
    EXPECT_EQ(2, RTSAbilityFactory::shared()->getLastEvent()) << "the dying event";
    EXPECT_EQ(1u, QVGiblets::shared()->getCreateCount()) << "a biological unit leaves debris";
    EXPECT_EQ("snd_soldier_lost", RTSAudio::shared()->getLastPlayed());
    EXPECT_EQ(7, RTSAudio::shared()->getLastNotifiedEvent());
    EXPECT_EQ("302", RTSAudio::shared()->getLastNotifiedType());
    // Deaths are counted under the "c" of the unit's record, which is 2 here.
    EXPECT_EQ(1, QVAttack::shared()->getDeaths().at(2));
    EXPECT_EQ(1u, RTSAttack::shared()->getDeathCount());

    soldier->adjustHealth(-10, true);   // dead already: nothing
    EXPECT_EQ(1u, RTSAudio::shared()->getPlayCount());

    RTSUnit* tower = spawn(defender(), R"({"t": "52"})");
    tower->adjustHealth(-5000, true);
    EXPECT_FALSE(tower->getModel()->isAlive());
    // Still the soldier's one sound: the counts are totals, so an unchanged 1 means the tower
    // added nothing.
    EXPECT_EQ(1u, RTSAudio::shared()->getPlayCount()) << "a structure plays no soldier-lost sound";
    EXPECT_EQ(1u, RTSAttack::shared()->getDeathCount()) << "nor counts as a loss";
    EXPECT_EQ(1u, QVGiblets::shared()->getCreateCount());
}

} // namespace
