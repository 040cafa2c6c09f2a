#include <gtest/gtest.h>

#include "support/fixtures/QVGameWorldFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVGameWorldTest, CapacitiesComeFromTheBaseCentreAndTheStores) {
    struct Case {
        const char* label;
        std::vector<const char*> buildings;   // records, placed side by side
        std::vector<int> capacities;
    };
    const Case cases[] = {
        {"no base centre", {}, {10000, 10000, 1000, 0, 0}},
        {"base centre 1", {R"({"t": 14, "l": 1})"}, {2000, 2000, 100, 0, 0}},
        {"base centre 2 and stores",
         {R"({"t": 14, "l": 2})", R"({"t": 3, "l": 2})", R"({"t": 7, "l": 1})", R"({"t": 4, "l": 1, "cB": 60})"},
         {15000, 5000, 300, 0, 0}},   // the oil store is still under construction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();
        float x = 2;
        for (const char* building : c.buildings) {
            place(building, x, 2);
            x += 5;
        }
        world()->update(nullptr);
        EXPECT_EQ(c.capacities, capacities());
    }
}

TEST_F(QVGameWorldTest, ThePowerRatioSlowsTheTowers) {
    struct Case {
        const char* label;
        std::vector<const char*> buildings;
        double ratio;
        float towerAmount;   // the tower's power-shortage rate
    };
    const float floorAmount = 1.0f / (0.75f * 0.01f + 0.25f) - 1;   // about 2.8835
    const Case cases[] = {
        {"no power at all", {R"({"t": 52, "l": 1})"}, 0.01, floorAmount},
        {"enough power", {R"({"t": 14, "l": 2})", R"({"t": 52, "l": 1})"}, 1, 0},
        {"a use below 1 counts as 1", {R"({"t": 14, "l": 1})", R"({"t": 3, "l": 1})"}, 1, 0},
        {"5 of 8", {R"({"t": 14, "l": 1})", R"({"t": 52, "l": 1})", R"({"t": 52, "l": 1})"}, 0.625,
         1.0f / (0.75f * 0.625f + 0.25f) - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();
        float x = 2;
        std::vector<QVBuilding*> placed;
        for (const char* building : c.buildings) {
            placed.push_back(place(building, x, 2));
            x += 5;
        }
        world()->update(nullptr);
        EXPECT_DOUBLE_EQ(c.ratio, world()->getPowerRatio());
        for (QVBuilding* building : placed) {
            if (building->getType() != 52) {
                EXPECT_TRUE(building->getSkillStates().empty());
                continue;
            }
            ASSERT_EQ(1u, building->getSkillStates().size());
            IRTSSkillState* state = building->getSkillStates()[0];
            EXPECT_EQ(10, state->getSkillStateType());
            EXPECT_EQ("powerSkill", state->getSkillStateKey());
            EXPECT_FLOAT_EQ(c.towerAmount, state->getSkillStateAmount(0));
            // 2^63 seconds: it never ends, and the milliseconds do not overflow.
            EXPECT_EQ(std::numeric_limits<int64_t>::max(), state->getEndTime());
        }
    }
    EXPECT_FLOAT_EQ(1, world()->getPowerAddition(3));

    // Below full power a tower shows the low-power icon; a mine never does.
    QVBuilding* tower = place(R"({"t": 52, "l": 1})", 30, 30);
    QVBuilding* mine = place(R"({"t": 50, "l": 1})", 36, 36);
    EXPECT_EQ(BUILDING::STATE_ICON_LOW_POWER, tower->getStateIcon());
    EXPECT_EQ(BUILDING::STATE_ICON_NONE, mine->getStateIcon());
}

TEST_F(QVGameWorldTest, ThePowerEventIsToldOnChangeOnly) {
    std::vector<std::string> log;
    QVCallLog::setLog(&log);
    place(R"({"t": 14, "l": 1})", 2, 2);
    world()->update(nullptr);
    world()->update(nullptr);
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "RTSAbilityPassive::notifyPowerEvent"));
    place(R"({"t": 52, "l": 1})", 8, 2);
    world()->update(nullptr);
    EXPECT_EQ(2, std::count(log.begin(), log.end(), "RTSAbilityPassive::notifyPowerEvent"));
    EXPECT_EQ(5, world()->getPowerProduced());
    EXPECT_EQ(4, world()->getPowerUsed());
    QVCallLog::setLog(nullptr);
}

TEST_F(QVGameWorldTest, TheHudRecordShowsTheBlockOfTheMode) {
    place(R"({"t": 14, "l": 1})", 2, 2);
    place(R"({"t": 1, "l": 1})", 8, 2);   // 100 a minute: 6000 an hour at full power
    QVData* attacker = record(R"({"resources": {"r1": 700, "r2": 800, "r3": 9}})");
    world()->prepareAttackData(attacker);   // shown: the attacking player's
    attacker->release();
    QVData* base = record(R"({"resources": {"r1": 111, "r2": -5}, "userid": 77, "name": ""})");
    world()->setup(base);   // own: the visited base's
    base->release();
    EXPECT_EQ("77", world()->getPlayerName());
    QVLoginUser::shared()->setCredits(30, 12);
    world()->addPoints(150);
    // The rates use the power ratio of the update before: the first one finds it at 0.
    world()->update(nullptr);
    const struct {
        int mode, r1, r2;
    } cases[] = {{1, 111, 0}, {2, 700, 800}, {3, 700, 800}, {4, 111, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        QVData* out = new QVData(QVData::DATA_TYPE_OBJECT);
        world()->update(out);
        EXPECT_EQ(c.r1, out->getInteger("r1"));
        EXPECT_EQ(c.r2, out->getInteger("r2"));
        EXPECT_EQ(6000, out->getInteger("r1Rate"));
        EXPECT_EQ(0, out->getInteger("r3Rate"));
        EXPECT_EQ(3, out->getInteger("level"));
        EXPECT_EQ(100, out->getInteger("lower"));
        EXPECT_EQ(300, out->getInteger("upper"));
        EXPECT_EQ(150, out->getInteger("points"));
        EXPECT_EQ(30, out->getInteger("credits")) << "free credits only";
        EXPECT_EQ(12, out->getInteger("credits2"));
        out->release();
    }
}

// The fixture base read back: the world's numbers, the checks and the exports.
TEST_F(QVGameWorldTest, AFixtureBaseReadsBack) {
    QVData* base = record(R"({"resources": {"r1": 1200, "r2": 300, "r3": 0}, "level": 3, "basepoints": 150,
                              "userid": 9, "name": "Vera", "protected": 3600})");
    world()->setup(base);
    base->release();
    loadFixtureBase();
    QVEntityManager* entities = QVEntityManager::shared();

    world()->update(nullptr);   // the rates use the ratio of the update before
    QVData* out = new QVData(QVData::DATA_TYPE_OBJECT);
    world()->update(out);
    EXPECT_EQ((std::vector<int>{15000, 5000, 300, 0, 0}), capacities());
    EXPECT_EQ(6000, out->getInteger("r1Rate"));   // metal factory 1: 100 a minute
    EXPECT_EQ(9000, out->getInteger("r2Rate"));   // oil factory 2: 150 a minute, stopped or not
    EXPECT_EQ(1200, out->getInteger("r1"));
    EXPECT_EQ(15000, out->getInteger("r1max"));
    EXPECT_EQ(3, out->getInteger("level"));
    out->release();
    EXPECT_EQ(20, world()->getPowerProduced());   // base centre 10, power plant 10
    EXPECT_EQ(16, world()->getPowerUsed());       // factories 1 + 2, towers 4 + 4, the mortar 5
    EXPECT_DOUBLE_EQ(1, world()->getPowerRatio());
    EXPECT_EQ(entities->getBuilding(12), entities->getWorker()->getBuilding());

    // A second metal factory is allowed at base centre level 2 and costs 100 oil.
    QVData* check = new QVData(QVData::DATA_TYPE_OBJECT);
    entities->upgradeCheck(0, QVConfigs::shared()->getItem(1), check, true);
    EXPECT_EQ(0, check->getInteger("error"));
    check->release();
    // A third trap mine is allowed (four at level 2).
    check = new QVData(QVData::DATA_TYPE_OBJECT);
    entities->upgradeCheck(0, QVConfigs::shared()->getItem(50), check, false);
    EXPECT_FALSE(check->hasProperty("error"));
    check->release();

    // The mortar came back destroyed and repairs: one damaged building of thirteen.
    check = new QVData(QVData::DATA_TYPE_OBJECT);
    entities->damageCheck(check, false);
    EXPECT_EQ(1, check->getInteger("buildingsDamaged"));
    EXPECT_EQ(7, check->getInteger("percentDamaged"));
    EXPECT_EQ(15, check->getInteger("timeSaving"));
    check->release();

    std::map<int, ENTITY_DATA> buildings;
    entities->exportBuildings(buildings);
    ASSERT_EQ(13u, buildings.size());
    EXPECT_EQ(0, buildings[12].l);
    EXPECT_EQ(100, buildings[12].cB);
    EXPECT_EQ(0, buildings[13].h);
    EXPECT_EQ(1, buildings[13].rE);
    EXPECT_EQ(2147483647, buildings[1].h) << "unset: full life";
    EXPECT_EQ(10, buildings[1].x);
    EXPECT_EQ(10, buildings[1].y);
    EXPECT_EQ(14, buildings[1].t);
    EXPECT_EQ(2, buildings[1].l);

    // The save snapshot's damage: the mortar's share of the damagable life (the mines and
    // the debris take none).
    double life = 0, maxLife = 0;
    for (const auto& entry : entities->getEntities()) {
        const int type = entry.second->getType();
        if (type == 50 || type == 1000) continue;
        life += entry.second->getLife();
        maxLife += entry.second->getMaxLife();
    }
    QVData* latest = new QVData(QVData::DATA_TYPE_OBJECT);
    world()->exportData(latest);
    EXPECT_NEAR((1 - life / maxLife) * 100, latest->getDouble("damage"), 1e-9);
    EXPECT_GT(latest->getDouble("damage"), 9);
    EXPECT_LT(latest->getDouble("damage"), 11);
    EXPECT_EQ(3600, latest->getInteger("protected"));
    EXPECT_EQ(150, latest->getInteger("basepoints"));
    latest->release();
}

// A producer that falls takes the base's power down at once, the base centre as a power
// plant: the towers slow in the frame of the fall, in a battle and in its replay alike,
// not when a screen that shows the power looks next (a replay shows none). (The battle's
// towers once slowed only when the attack's header refreshed, its replay's never.)
TEST_F(QVGameWorldTest, AFallenProducerTakesThePowerDownAtOnce) {
    struct Case {
        const char* label;
        int producer;
        double before, after;
    };
    const Case cases[] = {{"the base centre", 14, 1, 10.0 / 12}, {"a power plant", 6, 1, 5.0 / 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();
        QVBuilding* fallen = place(c.producer == 14 ? R"({"t": 14, "l": 2})" : R"({"t": 6, "l": 1})", 2, 2);
        place(c.producer == 14 ? R"({"t": 6, "l": 1})" : R"({"t": 14, "l": 1})", 8, 2);
        QVBuilding* first = place(R"({"t": 52, "l": 1})", 14, 2);
        QVBuilding* second = place(R"({"t": 52, "l": 2})", 20, 2);
        place(R"({"t": 1, "l": 3})", 26, 2);
        world()->update(nullptr);
        ASSERT_DOUBLE_EQ(c.before, world()->getPowerRatio());
        fallen->adjustHealth(-fallen->getModel()->getMaxLife(), false);
        EXPECT_DOUBLE_EQ(c.after, world()->getPowerRatio()) << "at once";
        for (QVBuilding* tower : {first, second}) {
            ASSERT_FALSE(tower->getSkillStates().empty()) << "slowed";
            EXPECT_FLOAT_EQ(1.0f / (0.75f * static_cast<float>(c.after) + 0.25f) - 1,
                            tower->getSkillStates().back()->getSkillStateAmount(0));
        }
    }
}

// Every base loaded gets its own power numbers: a replay loaded after its battle (or one
// battle after another) with the same ratio slows its towers too and tells its units the
// power event, though the ratio did not change since the base before. (The replay's type
// 59 tower once fired at rate 60 where the battle's had fired at 62.)
TEST_F(QVGameWorldTest, EachLoadedBaseGetsItsPowerNumbersAnew) {
    std::vector<std::string> log;
    QVCallLog::setLog(&log);
    const float amount = 1.0f / (0.75f * 0.625f + 0.25f) - 1;
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE("base load " + std::to_string(load));
        QVEntityManager::shared()->clear();
        QVData* base = QVJson::decode(R"({"baseid": 8, "userid": 9, "name": "Nine"})");
        world()->setup(base);
        base->release();
        place(R"({"t": 14, "l": 1})", 2, 2);
        QVBuilding* first = place(R"({"t": 52, "l": 1})", 8, 2);
        QVBuilding* second = place(R"({"t": 52, "l": 1})", 14, 2);
        world()->update(nullptr);
        EXPECT_DOUBLE_EQ(0.625, world()->getPowerRatio());
        for (QVBuilding* tower : {first, second}) {
            ASSERT_EQ(1u, tower->getSkillStates().size()) << "the slowdown";
            EXPECT_FLOAT_EQ(amount, tower->getSkillStates()[0]->getSkillStateAmount(0));
        }
        EXPECT_EQ(load, std::count(log.begin(), log.end(), "RTSAbilityPassive::notifyPowerEvent"));
    }
    QVCallLog::setLog(nullptr);
}

} // namespace
