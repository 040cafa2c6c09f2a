/*
 * Follows an army from setup through new ids and deployment to the export of what is left.
 * setupArmy() takes pairs of squad number and soldier count, then the squads that get a hero.
 * renewAttackerIds() swaps the army ids for ids free on the map and remembers the pairs, which the
 * export uses to translate back. The tests that deploy squads therefore renew the ids first.
 */
#include <gtest/gtest.h>

#include "support/fixtures/RTSAttackFixture.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

TEST_F(RTSAttackTest, SetupFillsTheSquadsAndDropsAHeroWithoutOne) {
    setupArmy({{1, 3}, {2, 2}}, {1, 3});
    std::vector<int> containers;
    army()->getContainers(containers);
    EXPECT_EQ((std::vector<int>{1, 2}), containers) << "the hero of squad 3 leads nobody";
    // Squad 1 counts its three soldiers and the hero, four in all, and the hero's type 6009 comes
    // up first when heroes are included. Squad 3 was never filled, so every query on it answers 0
    // rather than failing.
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
    // The gap between 3 and 10 is filled from its low end instead of counting on after 13. The
    // map's key is the new id and its value the army id.
    EXPECT_EQ((std::vector<int>{4, 5, 6}), ids);
    EXPECT_EQ((std::map<int, int>{{4, 101}, {5, 102}, {6, 103}}), army()->getIdMap());
}

TEST_F(RTSAttackTest, SquadsDeployAtTheFiveDeployPointsInTurn) {
    struct Case {
        int squads;
        std::vector<int> pointOf;   // the deploy point index of each squad's hero
    };
    // The point index is (squad - 1) % 5, so squads 6 and 7 come back to points 0 and 1.
    const Case cases[] = {{3, {0, 1, 2}}, {7, {0, 1, 2, 3, 4, 0, 1}}};
    for (const Case& c : cases) {
        // Units left from the case before would spoil the counts below.
        resetBattle();
        IRTSBattleWorld::shared()->setCurrentModeName(3);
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
        // Heroes have another type and are not counted, so seven squads give 14.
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
    // A retreat refuses the order but leaves squad 2 its units, so the same call works once the
    // retreat is off.
    army()->setRetreating(true);
    army()->spawn(2, RTSAttack::getDeployPoint(1));
    EXPECT_EQ(3, manager()->getUnitCount(false, "302"));
    army()->setRetreating(false);
    army()->spawn(2, RTSAttack::getDeployPoint(1));
    // Had squad 2 stayed behind, its three units would make this true. One unit alone does not
    // count as deployable.
    EXPECT_FALSE(army()->hasDeployUnit()) << "only squad 3 waits, with a single unit";
}

TEST_F(RTSAttackTest, TheExportNamesSurvivorsAndWaitingUnitsByArmyIds) {
    buildBattle();
    setupArmy({{1, 2}, {2, 2}}, {});
    army()->renewAttackerIds();   // 101..104 become 4..7
    army()->spawn(1, RTSAttack::getDeployPoint(0));
    // The damage is far beyond any life, so unit 4, which is army id 101, surely dies.
    manager()->getUnit(4)->adjustHealth(-1e9f, false);
    std::map<int, ENTITY_DATA> out;
    army()->exportAttackers(out, false);
    std::vector<int> ids;
    for (const auto& entry : out) {
        // A soldier exported under its map id, such as 5 instead of 102, would be dropped here and
        // the comparison would fail.
        if (entry.second.t == 302 && entry.first > 100) ids.push_back(entry.first);
    }
    EXPECT_EQ((std::vector<int>{102, 103, 104}), ids) << "101 died; 103 and 104 wait";
    std::map<int, ENTITY_DATA> kept;
    // With true the entries keep their map ids: 5 survived, 6 and 7 still wait, and the dead 4 is
    // left out.
    army()->exportAttackers(kept, true);
    EXPECT_TRUE(kept.count(5) && kept.count(6) && kept.count(7));
    EXPECT_FALSE(kept.count(4));
}

} // namespace
