/*
 * Checks what an attacking army earns and when its battle ends. Helpers build the army and the
 * defending base centre from JSON records, and the tests then bring about deaths, a retreat or the
 * fall of the centre directly instead of playing a battle through. The results are read from the
 * army and from the shared attack object, whose state outlives a single case, so the table of
 * endings rebuilds the world each time round.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Foundation/QVResourceDelta.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVAttack.h"
#include "Game/QVBuilding.h"
#include "Game/QVEntityManager.h"
#include "support/BattleWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

// The army's loot and the end of the battle against the game's attack and its base.
class RTSAttackTest : public testsupport::BattleWorldTest {
protected:
    static RTSAttack* army() { return RTSAttack::shared(); }

    // The attack record: n soldiers (302) per listed container, and heroes (6009).
    static void setupArmy(const std::vector<std::pair<int, int>>& squads, const std::vector<int>& heroContainers) {
        std::string json = R"({"monsters": [)";
        // Ids count up from 101 for soldiers and from 201 for heroes, and the starting value
        // doubles as the test for the first entry, which takes no comma. Squads {1, 2} and {2, 2}
        // give ids 101 to 104 in containers 1, 1, 2, 2.
        int id = 100;
        for (const auto& squad : squads) {
            for (int k = 0; k < squad.second; ++k) {
                if (id > 100) json += ",";
                json += "{\"id\": " + std::to_string(++id) + ", \"t\": 302, \"c\": " + std::to_string(squad.first) + "}";
            }
        }
        json += R"(], "heroes": [)";
        int heroId = 200;
        for (int c : heroContainers) {
            if (heroId > 200) json += ",";
            json += "{\"id\": " + std::to_string(++heroId) + ", \"t\": 6009, \"c\": " + std::to_string(c) +
                    ", \"q\": 7, \"l\": 4, \"sexp\": 10}";
        }
        QVData* data = record(json + "]}");
        army()->setup(data);
        data->release();
    }
    // The defending base's centre, standing.
    static QVBuilding* baseCentre() {
        QVData* data = record(R"({"id": 1, "t": 14, "l": 1, "x": 0, "y": 0})");
        QVBuilding* building = QVEntityManager::shared()->createBuilding(data);
        data->release();
        // The record alone does not put the building on the base; it has to be marked as placed to
        // count as standing.
        building->setPlaced(true);
        return building;
    }
};

TEST_F(RTSAttackTest, TheLootIsTakenOnceTheBaseCentreFalls) {
    // The loot is expected from the "rr" values: r1 is 5 here but 1001 is looted, and r4 yields
    // nothing.
    QVData* target = record(R"({"id": 9, "r1": 5, "rr1": 1001, "rr2": 400, "rr3": 3, "r4": 50})");
    QVBaseObject* object = new QVBaseObject(target);
    QVAttack::shared()->setTarget(object);
    // The test gives up its own references here; from now on the target is reached only through
    // the attack.
    object->release();
    target->release();
    QVBuilding* centre = baseCentre();
    const struct {
        int mode;
        int r1, r2, r3;
    } cases[] = {{1, 500, 200, 1}, {2, 750, 300, 2}, {0, 1001, 400, 3}, {3, 1001, 400, 3}};
    for (const auto& c : cases) {
        const RESOURCE_DATA_2 loot = army()->getLootResources(false, c.mode);
        EXPECT_EQ(0, loot.r1 + loot.r2 + loot.r3) << "standing, mode " << c.mode;
    }
    // The damage is far beyond any building's life, so one call is enough.
    centre->adjustHealth(-1e9f, false);
    ASSERT_FALSE(centre->isAlive());
    for (const auto& c : cases) {
        const RESOURCE_DATA_2 loot = army()->getLootResources(false, c.mode);
        EXPECT_EQ(c.r1, loot.r1) << "mode " << c.mode;
        EXPECT_EQ(c.r2, loot.r2);
        EXPECT_EQ(c.r3, loot.r3);
        EXPECT_EQ(0, loot.r4 + loot.r5);
    }
    // With true the loot is also entered in the attack's resource delta, where mode 2 shows as
    // 750.
    army()->getLootResources(true, 2);
    EXPECT_EQ(750, QVAttack::shared()->getResourceDelta()->getR1());
}

TEST_F(RTSAttackTest, TheBattleEndsByItsRules) {
    enum Setup { Fighting, NothingLeft, RetreatDone, BaseDown, NotStarted };
    const struct {
        Setup setup;
        bool ended;
    } cases[] = {{Fighting, false}, {NothingLeft, true}, {RetreatDone, true}, {BaseDown, true}, {NotStarted, false}};
    for (const auto& c : cases) {
        // The unit manager, entities and attack are shared objects, so without these resets an
        // ended battle or a fallen centre would carry over into the next case.
        resetBattle();
        QVEntityManager::shared()->clear();
        QVAttack::shared()->clear();
        IRTSBattleWorld::shared()->setCurrentModeName(3);
        QVBuilding* centre = baseCentre();
        setupArmy({{1, 2}, {2, 2}}, {});
        army()->renewAttackerIds();
        RTSGame::shared()->setCurrentPlayer(attacker());
        // Only container 1 is deployed, so container 2 still waits in every case except
        // NothingLeft.
        army()->spawn(1, RTSAttack::getDeployPoint(0));
        QVAttack::shared()->setStarted(c.setup != NotStarted);
        if (c.setup == NothingLeft) {
            // The second container has to be deployed first, or its soldiers would still be in
            // reserve after the others die.
            army()->spawn(2, RTSAttack::getDeployPoint(1));
            for (IRTSUnit* unit : manager()->getUnits()) {
                // The owner check spares the defender's units, so this case ends through the loss
                // of the army and not through the fall of the base.
                if (unit->getOwnerPlayer() == attacker()) unit->adjustHealth(-1e9f, false);
            }
        }
        if (c.setup == RetreatDone) {
            manager()->retreat();
            for (IRTSUnit* unit : manager()->getUnits()) {
                // Stopping the movers finishes the retreat at once, without ticking until the
                // soldiers have walked away. Units without a mover are passed over.
                if (unit->getMover()) unit->getMover()->stop();
            }
        }
        if (c.setup == BaseDown) centre->adjustHealth(-1e9f, false);
        // A single tick has to notice the end.
        army()->tick();
        EXPECT_EQ(c.ended, QVAttack::shared()->isEnded()) << "case " << c.setup;
    }
}

} // namespace
