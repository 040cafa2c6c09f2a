#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Foundation/QVResourceDelta.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVBuilding.h"
#include "support/BattleWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class RTSAttackTest : public testsupport::BattleWorldTest {
protected:
    void TearDown() override {
        QVEntityManager::shared()->clear();
        BattleWorldTest::TearDown();
    }
    static RTSAttack* army() { return RTSAttack::shared(); }

    // The attack record: n soldiers (302) per listed container, and heroes (6009).
    static void setupArmy(const std::vector<std::pair<int, int>>& squads, const std::vector<int>& heroContainers) {
        std::string json = R"({"monsters": [)";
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
        building->setPlaced(true);
        return building;
    }
    static RTSHero* heroOf(int container) { return manager()->getHeroByContainer(static_cast<unsigned>(container)); }
};

TEST_F(RTSAttackTest, SetupFillsTheSquadsAndDropsAHeroWithoutOne) {
    setupArmy({{1, 3}, {2, 2}}, {1, 3});
    std::vector<int> containers;
    army()->getContainers(containers);
    EXPECT_EQ((std::vector<int>{1, 2}), containers) << "the hero of squad 3 leads nobody";
    const struct {
        int c, count, deploy, total, withHero, withoutHero;
    } cases[] = {{1, 4, 4, 4, 6009, 302}, {2, 2, 2, 2, 302, 302}, {3, 0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.count, army()->getCount(c.c)) << c.c;
        EXPECT_EQ(c.deploy, army()->getDeployCount(c.c));
        EXPECT_EQ(c.total, army()->getTotalCount(c.c));
        EXPECT_EQ(c.withHero, army()->getSpawnUnitType(c.c, true));
        EXPECT_EQ(c.withoutHero, army()->getSpawnUnitType(c.c, false));
    }
    EXPECT_TRUE(army()->hasDeployUnit());
    EXPECT_FALSE(army()->isRetreating());
}

TEST_F(RTSAttackTest, RenewedIdsAreFreeOnTheMapAndRememberTheArmyIds) {
    buildBattle();   // ids 1, 2, 3, 10 to 13 in use
    setupArmy({{1, 3}}, {});
    army()->renewAttackerIds();
    std::vector<int> ids;
    for (const ENTITY_DATA& unit : army()->getEntityLists().at(1)) ids.push_back(unit.id);
    EXPECT_EQ((std::vector<int>{4, 5, 6}), ids);
    EXPECT_EQ((std::map<int, int>{{4, 101}, {5, 102}, {6, 103}}), army()->getIdMap());
}

TEST_F(RTSAttackTest, SquadsDeployAtTheFiveDeployPointsInTurn) {
    struct Case {
        int squads;
        std::vector<int> pointOf;   // the deploy point index of each squad's hero
    };
    const Case cases[] = {{3, {0, 1, 2}}, {7, {0, 1, 2, 3, 4, 0, 1}}};
    for (const Case& c : cases) {
        resetBattle();
        QVModeManager::shared()->setCurrentModeName(3);
        std::vector<std::pair<int, int>> squads;
        std::vector<int> heroes;
        for (int s = 1; s <= c.squads; ++s) {
            squads.push_back({s, 2});
            heroes.push_back(s);
        }
        setupArmy(squads, heroes);
        army()->renewAttackerIds();
        army()->spawnAll();
        EXPECT_EQ(attacker(), RTSGame::shared()->getCurrentPlayer());
        for (int s = 1; s <= c.squads; ++s) {
            RTSHero* hero = heroOf(s);
            ASSERT_NE(nullptr, hero) << s;
            const Vec2 expected = RTSAttack::getDeployPoint(c.pointOf[s - 1]);
            EXPECT_FLOAT_EQ(expected.x, hero->getModel()->getPosition().x) << "squad " << s;
            EXPECT_FLOAT_EQ(expected.y, hero->getModel()->getPosition().y);
            EXPECT_EQ(0, army()->getDeployCount(s));
        }
        EXPECT_EQ(c.squads, army()->getSpawnContainerCount());
        EXPECT_EQ(c.squads * 2, manager()->getUnitCount(true, "302"));
    }
}

TEST_F(RTSAttackTest, ASquadDeploysOnceAndNotDuringARetreat) {
    setupArmy({{1, 3}, {2, 3}, {3, 1}}, {1});
    army()->renewAttackerIds();
    army()->spawn(1, RTSAttack::getDeployPoint(0));
    army()->spawn(1, RTSAttack::getDeployPoint(0));
    EXPECT_EQ(3, manager()->getUnitCount(false, "302"));
    RTSHero* hero = heroOf(1);
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ(5, static_cast<int>(hero->getHeroModel()->getStarLv())) << "star level 7 deploys at 5";
    army()->setRetreating(true);
    army()->spawn(2, RTSAttack::getDeployPoint(1));
    EXPECT_EQ(3, manager()->getUnitCount(false, "302"));
    army()->setRetreating(false);
    army()->spawn(2, RTSAttack::getDeployPoint(1));
    EXPECT_FALSE(army()->hasDeployUnit()) << "only squad 3 waits, with a single unit";
}

TEST_F(RTSAttackTest, TheLootIsTakenOnceTheBaseCentreFalls) {
    QVData* target = record(R"({"id": 9, "r1": 5, "rr1": 1001, "rr2": 400, "rr3": 3, "r4": 50})");
    QVBaseObject* object = new QVBaseObject(target);
    QVAttack::shared()->setTarget(object);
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
    centre->adjustHealth(-1e9f, false);
    ASSERT_FALSE(centre->isAlive());
    for (const auto& c : cases) {
        const RESOURCE_DATA_2 loot = army()->getLootResources(false, c.mode);
        EXPECT_EQ(c.r1, loot.r1) << "mode " << c.mode;
        EXPECT_EQ(c.r2, loot.r2);
        EXPECT_EQ(c.r3, loot.r3);
        EXPECT_EQ(0, loot.r4 + loot.r5);
    }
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
        resetBattle();
        QVEntityManager::shared()->clear();
        QVAttack::shared()->clear();
        QVModeManager::shared()->setCurrentModeName(3);
        QVBuilding* centre = baseCentre();
        setupArmy({{1, 2}, {2, 2}}, {});
        army()->renewAttackerIds();
        RTSGame::shared()->setCurrentPlayer(attacker());
        army()->spawn(1, RTSAttack::getDeployPoint(0));
        QVAttack::shared()->setStarted(c.setup != NotStarted);
        if (c.setup == NothingLeft) {
            army()->spawn(2, RTSAttack::getDeployPoint(1));
            for (IRTSUnit* unit : manager()->getUnits()) {
                if (unit->getOwnerPlayer() == attacker()) unit->adjustHealth(-1e9f, false);
            }
        }
        if (c.setup == RetreatDone) {
            manager()->retreat();
            for (IRTSUnit* unit : manager()->getUnits()) {
                if (unit->getMover()) unit->getMover()->stop();
            }
        }
        if (c.setup == BaseDown) centre->adjustHealth(-1e9f, false);
        army()->tick();
        EXPECT_EQ(c.ended, QVAttack::shared()->isEnded()) << "case " << c.setup;
    }
}

TEST_F(RTSAttackTest, TheExportNamesSurvivorsAndWaitingUnitsByArmyIds) {
    buildBattle();
    setupArmy({{1, 2}, {2, 2}}, {});
    army()->renewAttackerIds();   // 101..104 become 4..7
    army()->spawn(1, RTSAttack::getDeployPoint(0));
    manager()->getUnit(4)->adjustHealth(-1e9f, false);
    std::map<int, ENTITY_DATA> out;
    army()->exportAttackers(out, false);
    std::vector<int> ids;
    for (const auto& entry : out) {
        if (entry.second.t == 302 && entry.first > 100) ids.push_back(entry.first);
    }
    EXPECT_EQ((std::vector<int>{102, 103, 104}), ids) << "101 died; 103 and 104 wait";
    std::map<int, ENTITY_DATA> kept;
    army()->exportAttackers(kept, true);
    EXPECT_TRUE(kept.count(5) && kept.count(6) && kept.count(7));
    EXPECT_FALSE(kept.count(4));
}

} // namespace

namespace {

// Once the battle starts, a squad stands on its entry points as the battle's own move put
// it there, whether it walked in from the visited base, was spawned on them in attack
// mode, or was spawned for a replay: it starts from there, retreats there, and its movers
// carry the battle's flag. (A replay once retreated to the raw deploy grid, and its movers
// held the player's flag from the first frame.)
TEST_F(RTSAttackTest, SettledSquadsStartAndRetreatAlikeWhereverTheyWereSpawned) {
    struct Start {
        const char* label;
        int mode;
        int walkFrames;
    };
    const Start starts[] = {{"walked in from the view", 2, 60}, {"spawned in attack mode", 3, 0},
                            {"spawned for a replay", 4, 0}};
    struct Unit {
        Vec2 position, start, retreatTo;
        bool automatic;
    };
    std::vector<std::vector<Unit>> seen;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.label);
        resetBattle();
        QVModeManager::shared()->setCurrentModeName(s.mode);
        setupArmy({{1, 3}}, {});
        army()->renewAttackerIds();
        army()->spawnAll();
        for (int f = 0; f < s.walkFrames; ++f) manager()->tick(0.025f);
        army()->settleAtEntry();
        QVModeManager::shared()->setCurrentModeName(3);
        RTSGame::shared()->setCurrentPlayer(attacker());
        std::vector<Unit> units;
        for (IRTSUnit* unit : manager()->getUnits()) {
            if (unit->getOwnerPlayer() != attacker() || !unit->getMover()) continue;
            units.push_back({unit->getModel()->getPosition(), unit->getModel()->getStartingPoint(), Vec2(),
                             unit->getMover()->isAutomatic()});
        }
        manager()->retreat();
        size_t k = 0;
        for (IRTSUnit* unit : manager()->getUnits()) {
            if (unit->getOwnerPlayer() != attacker() || !unit->getMover() || k >= units.size()) continue;
            units[k++].retreatTo = Vec2(unit->getMover()->getModel()->getEndX(), unit->getMover()->getModel()->getEndZ());
        }
        ASSERT_EQ(3u, units.size());
        for (const Unit& u : units) {
            EXPECT_EQ(u.position, u.start) << "the battle starts where the unit stands";
            EXPECT_EQ(u.start, u.retreatTo) << "and a retreat goes back there";
            EXPECT_TRUE(u.automatic) << "the battle's own move";
        }
        seen.push_back(units);
    }
    for (size_t i = 1; i < seen.size(); ++i) {
        for (size_t k = 0; k < seen[0].size(); ++k) {
            EXPECT_EQ(seen[0][k].position, seen[i][k].position) << starts[i].label << ", unit " << k;
            EXPECT_EQ(seen[0][k].retreatTo, seen[i][k].retreatTo) << starts[i].label << ", unit " << k;
        }
    }
}

} // namespace
