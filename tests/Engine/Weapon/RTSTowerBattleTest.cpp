#include <gtest/gtest.h>

#include "Engine/Projectile/IRTSProjectileModel.h"
#include "Engine/RTSBattleHash.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

constexpr float kFrame = 0.025f;

// A headless battle on the project's own data set: a machine-gun tower (54) of the
// defender and a rifleman (302) of the attacker walking at it.
class RTSTowerBattleTest : public testsupport::CombatWorldTest {
protected:
    void SetUp() override {
        CombatWorldTest::SetUp();
        RTSConfiguration::purge();
        RTSConfiguration::clearFileData();
        installDataFile(projectDataBytes());
        loadProjectData();
    }

    struct Outcome {
        int deathFrame = -1;
        int shots = 0;
        uint64_t hash = 0;
        float towerLife = 0;   // lost
    };

    Outcome fight(int seed) {
        resetBattle();
        resetCombat();
        QVConfigs::shared()->setup(itemsText());
        IRTSBattleWorld::shared()->setCurrentModeName(3);
        QVGlobals::shared()->battleRandom->init(seed);
        IRTSUnit* tower = unitAt(defender(), "54", 0, 0, 1);
        IRTSUnit* soldier = soldierAt(attacker(), 400, 0, 2);
        RTSGame::shared()->setCurrentPlayer(attacker());
        Outcome outcome;
        for (int frame = 1; frame <= 2000 && outcome.deathFrame < 0; ++frame) {
            // The rifleman walks at the tower and stops before it.
            const Vec2 at = soldier->getModel()->getPosition();
            if (at.x > 60) soldier->getModel()->setPosition(Vec2(at.x - 1.5f, at.y));
            manager()->tick(kFrame);
            // The base ticks its buildings; the tower's watch stands in for its idle behaviour.
            IRTSWeapon* weapon = tower->getWeapon();
            if (!weapon->getModel()->getTarget() || !weapon->checkTarget()) weapon->targetGone(false);
            if (!weapon->getModel()->getTarget()) weapon->findTarget(false);
            tower->tick(kFrame);
            if (weapon->getModel()->isFired() && weapon->getModel()->getReloadCD() == 15) ++outcome.shots;
            if (!soldier->getModel()->isAlive()) outcome.deathFrame = frame;
        }
        RTSBattleHash hash;
        manager()->hashState(hash);
        RTSEffectFactory::shared()->hashState(hash);
        tower->hashState(hash);
        outcome.hash = hash.value();
        outcome.towerLife = tower->getModel()->getMaxLife() - tower->getModel()->getLife();
        return outcome;
    }
};

TEST_F(RTSTowerBattleTest, ATowerKillsAnApproachingSoldierAlikeOnEveryRun) {
    const Outcome first = fight(20261227);
    ASSERT_GT(first.deathFrame, 0) << "the rifleman dies";
    EXPECT_EQ(10, first.shots) << "100 life, 10 a hit";
    EXPECT_EQ(0, first.towerLife) << "the rifleman never fires: its behaviour is not running here";
    // In range at 250 from the tower (frame 100), found at the next search (every 5 frames).
    EXPECT_GT(first.deathFrame, 100 + 9 * 15);
    EXPECT_LT(first.deathFrame, 100 + 5 + 9 * 15 + 40);

    const Outcome again = fight(20261227);
    EXPECT_EQ(first.deathFrame, again.deathFrame);
    EXPECT_EQ(first.shots, again.shots);
    EXPECT_EQ(first.hash, again.hash) << "one seed, one battle";
}

} // namespace
