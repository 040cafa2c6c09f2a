/*
 * Drives the shared entity manager through its life cycle: creating buildings from records,
 * loading whole bases, checking and starting construction, ticking countdowns and repairs,
 * measuring damage, removing and exporting. A test usually places buildings through the fixture,
 * calls the manager, then reads the result from the building, its model or the collaborating
 * singletons. Those singletons hold state across calls, so tests that run several cases clear them
 * between rounds. Records are reference counted: a test releases each one it made once the manager
 * has read it. Removal takes two steps, a request and then a fast tick that carries it out, and
 * several tests depend on that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Army/RTSAttack.h"
#include "Engine/State/RTSStates.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/UpgradeBiz.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVDataUtils.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/ENTITY_DATA.h"
#include "Game/QVAttack.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVResourceValidation.h"
#include "Model/QVBaseCenter.h"
#include "Game/QVBuildingTower.h"
#include "Model/QVDebris.h"
#include "Game/QVGameCenterModel.h"
#include "Model/QVMetalFactory.h"
#include "Model/QVMineNormal.h"
#include "Model/QVPowerTower.h"
#include "Game/QVWorker.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Log.h"
#include "support/BaseWorld.h"

using namespace Quarvel;

namespace {

// The fixture base supplies the helpers used below, such as place, record, layerOf and
// loadFixtureBase. A building that comes from place() already counts as placed, so a test that
// needs an unplaced one calls setPlaced(false) afterwards.
class QVEntityManagerTest : public testsupport::BaseWorldTest {
protected:
    static QVEntityManager* manager() { return QVEntityManager::shared(); }
};

// Runs the table of types against the kinds registered for the model. A type without a kind gives
// a null building instead of a default one. The cases include both ends of the debris range, 1000
// and 1999, and 2000 just past it.
TEST_F(QVEntityManagerTest, TheTypeTableChoosesTheBuildingClass) {
    struct Case {
        int type;
        bool made;
        int keptType;   // the type the building answers
    };
    const Case cases[] = {
        {1, true, 1},   {2, true, 2},   {3, true, 3},   {4, true, 4},   {6, true, 6},       {7, true, 7},
        {8, true, 8},   {11, true, 11}, {14, true, 14}, {28, true, 28}, {44, true, 44},     {48, true, 48},
        {50, true, 50}, {51, true, 51}, {52, true, 52}, {53, true, 53}, {54, true, 54},     {55, true, 55},
        {56, true, 56}, {57, true, 57}, {58, true, 58}, {59, true, 59}, {60, true, 60},     {61, true, 61},
        {62, true, 62}, {63, true, 63}, {1000, true, 1000}, {1999, true, 1999},
        {5, false, 0},  {9, false, 0},  {10, false, 0}, {12, false, 0}, {13, false, 0},     {2000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The records carry no id, so each building gets a fresh one. With a fixed id, the second
        // round would get the first round's building back and the type check would fail.
        QVBuilding* building = place("{\"t\": " + std::to_string(c.type) + "}");
        EXPECT_EQ(c.made, building != nullptr);
        if (building) {
            EXPECT_EQ(c.keptType, building->getType());
        }
    }
    // A matching type number alone would not show which class was built, so the casts check the
    // concrete class for a few types, two of them from the debris range.
    EXPECT_NE(nullptr, dynamic_cast<QVPowerTower*>(place(R"({"t": 59})")));
    EXPECT_NE(nullptr, dynamic_cast<QVDebris*>(place(R"({"t": 1500})")));
    EXPECT_NE(nullptr, dynamic_cast<QVMineNormal*>(place(R"({"t": 51})")));
    EXPECT_TRUE(dynamic_cast<QVDebris*>(place(R"({"t": 1000})"))->isDebris());
}

// The kinds are the model's: without them no type makes a building; a kind registered
// again replaces the earlier one, and one kind may serve a range of types.
TEST_F(QVEntityManagerTest, BuildingKindsAreRegisteredByTypeAndByRange) {
    QVEntityManager::unregisterBuildingKinds();
    EXPECT_EQ(nullptr, place(R"({"t": 1})"));
    EXPECT_EQ(nullptr, place(R"({"t": 1500})"));

    // Id 2 is given so that the next check can look the new building up by id and find the same
    // object.
    QVEntityManager::registerBuildingKind(1, [](QVData* record) { return new QVBuilding(record); });
    QVBuilding* plain = place(R"({"id": 2, "t": 1})");
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, dynamic_cast<QVMetalFactory*>(plain)) << "the registered kind, not the model's";
    EXPECT_EQ(plain, manager()->getBuilding(2));
    // A registered kind may itself return null. createBuilding then has to answer null just as it
    // does for an unknown type. A new id is needed here, since id 2 would answer the building
    // already present.
    QVEntityManager::registerBuildingKind(1, [](QVData*) -> QVBuilding* { return nullptr; });
    EXPECT_EQ(nullptr, place(R"({"id": 3, "t": 1})"));

    // The range includes both ends: 1000 and 1999 make debris, while 999 and 2000 fall outside and
    // make nothing.
    QVEntityManager::registerBuildingKind(1000, 1999, [](QVData* record) { return new QVDebris(record); });
    EXPECT_NE(nullptr, dynamic_cast<QVDebris*>(place(R"({"id": 4, "t": 1000})")));
    EXPECT_NE(nullptr, dynamic_cast<QVDebris*>(place(R"({"id": 5, "t": 1999})")));
    EXPECT_EQ(nullptr, place(R"({"id": 6, "t": 2000})"));
    EXPECT_EQ(nullptr, place(R"({"id": 7, "t": 999})"));
}

// Places a base centre, a metal factory that works and one whose record has "pr" 0, then checks
// which drones createDrones adds, in what order and with which container and stance.
TEST_F(QVEntityManagerTest, DronesServeTheBase) {
    place(R"({"t": 14})", 10, 10);
    QVMetalFactory* working = dynamic_cast<QVMetalFactory*>(place(R"({"t": 1})", 20, 10));
    QVData* stopped = record(R"({"t": 1, "pr": 0, "x": 400, "y": 100})");
    // The record is released right after the building is made from it, as the test's own reference
    // is no longer needed. This path does not go through place(), so setPlaced(true) is called by
    // hand.
    QVBuilding* idle = manager()->createBuilding(stopped);
    stopped->release();
    idle->setPlaced(true);
    manager()->createDrones();

    std::vector<std::vector<int>> drones;   // type, id, container, stance, x, y
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        const IRTSUnitModel* m = unit->getModel();
        // Buildings stand in the unit manager as units too, so structures are skipped and only the
        // drones remain to compare.
        if (m->isStructure()) continue;
        drones.push_back({std::stoi(m->getType()), static_cast<int>(m->getId()), static_cast<int>(m->getContainer()),
                          static_cast<int>(m->getStance())});
    }
    const int workingId = static_cast<int>(working->getId());
    const int idleId = static_cast<int>(idle->getId());
    // Drone ids count down from -1 in the order of creation, which keeps them apart from the
    // positive ids of buildings. Each factory gets a drone of type 400 with the factory's id as
    // its container. The stance is 0 for the working factory and 3 for the one with "pr" 0.
    EXPECT_EQ((std::vector<std::vector<int>>{{401, -1, 0, 0},
                                              {400, -2, workingId, 0},
                                              {400, -3, idleId, 3},
                                              {350, -4, 0, 3}}),
              drones);
    ASSERT_NE(nullptr, manager()->getTransportCar());
    EXPECT_EQ("350", manager()->getTransportCar()->getModel()->getType());
    EXPECT_EQ(RTSStateTransportCar::shared(), manager()->getTransportCar()->getState()) << "it drives its own round";
    // The transport car is the last drone made, so it is at the back of the unit list.
    const platform::Vec2 start = RTSUnitManager::shared()->getUnits().back()->getModel()->getStartingPoint();
    EXPECT_FLOAT_EQ(-600, start.x);
    RTSUnitManager::shared()->clear();
}

// The centre holds id 4, so the record without an id gets 5, and the entity and its model agree on
// it. The third record asks for id 4 with type 3, yet the existing centre comes back and nothing
// is added: two entities, ids 4 and 5.
TEST_F(QVEntityManagerTest, IdZeroTakesTheNextUnitIdAndAPresentIdAnswersThePresentBuilding) {
    QVBuilding* centre = place(R"({"id": 4, "t": 14})");
    QVBuilding* fresh = place(R"({"t": 1})");
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(5u, fresh->getId());
    EXPECT_EQ(5u, fresh->getModel()->getId());
    EXPECT_EQ(centre, place(R"({"id": 4, "t": 3})"));
    EXPECT_EQ(2u, manager()->getEntities().size());
    EXPECT_EQ((std::vector<unsigned>{4, 5}), manager()->getIdList());
}

// Checks the id-keyed groups the manager keeps beside its full list of buildings. A building can
// be in several groups at once: 7 is both a tower and damageable, 4 both a storage and damageable.
TEST_F(QVEntityManagerTest, KindsSortBuildingsIntoTowersStoragesAndDamageable) {
    loadFixtureBase();
    std::vector<unsigned> towers, storages, damageable;
    for (const auto& e : manager()->getTowers()) towers.push_back(e.first);
    for (const auto& e : manager()->getStorages()) storages.push_back(e.first);
    for (const auto& e : manager()->getDamageable()) damageable.push_back(e.first);
    EXPECT_EQ((std::vector<unsigned>{7, 8, 13}), towers);
    EXPECT_EQ((std::vector<unsigned>{4, 5, 12}), storages);
    // The mines are traps; the rest, debris included, can take damage as far as the kinds go.
    EXPECT_EQ((std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13}), damageable);
    // Taking out a destroyed building clears it from the towers and the damageable group but
    // leaves it reachable by id, so code that looks up building 8 afterwards still finds it.
    manager()->removeDestroyedBuilding(8);
    EXPECT_EQ(0u, manager()->getTowers().count(8));
    EXPECT_EQ(0u, manager()->getDamageable().count(8));
    EXPECT_NE(nullptr, manager()->getBuilding(8));
}

TEST_F(QVEntityManagerTest, ABaseLoadsFromItsRecord) {
    // The ids are out of order on purpose of the checks below: 3 comes before 2, so a sorted id
    // list can't be a mere copy of the record's order. Id 8 has type 5, for which no kind exists,
    // and must vanish without stopping the load.
    QVData* base = record(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                              {"id": 3, "t": 3, "l": 1, "x": 20, "y": 10, "cU": 50},
                              {"id": 2, "t": 1, "l": 1, "x": 16, "y": 10, "cB": 20},
                              {"id": 7, "t": 61, "l": 1, "x": 1, "y": 1},
                              {"id": 8, "t": 5, "l": 4, "x": 30, "y": 30}])");
    QVData* monsters = record(R"([{"id": 50, "t": "400", "x": 10, "y": 20}])");
    manager()->setup(base, monsters, nullptr);
    monsters->release();
    base->release();
    // Building 3 comes earlier in the record than building 2 and takes the worker, although 2 has
    // the lower id and the shorter countdown, 20 against 50.
    EXPECT_EQ(manager()->getBuilding(3), manager()->getWorker()->getBuilding()) << "the first countdown";
    EXPECT_EQ((std::vector<unsigned>{1, 2, 3, 7}), manager()->getIdList()) << "sorted once loaded; type 5 is none";
    EXPECT_EQ(manager()->getBuilding(1), manager()->getBaseCenter());
    EXPECT_TRUE(manager()->getBuilding(1)->isPlaced());
    EXPECT_TRUE(manager()->getBuilding(1)->isAttached());
    EXPECT_EQ(platform::Vec2(10, 10), manager()->getBuilding(1)->getGridCellPosition());
    // The record asks for cell (1, 1), but a building of type 61 ignores that and stands at its
    // fixed layer position.
    EXPECT_FLOAT_EQ(-1345, manager()->getBuilding(7)->getX()) << "map stores stand at fixed places";
    EXPECT_FLOAT_EQ(-820, manager()->getBuilding(7)->getY());
    // The argument is a building's id, not a type: building 1 has level 2, while the building of
    // type 1 has level 1.
    EXPECT_EQ(2, UpgradeBiz::getUnitLevel(1)) << "the records set the defender's unit levels";
    // An entry of the second list becomes a unit under its own id and belongs to the current
    // player, like the base it came with.
    IRTSUnit* drone = RTSUnitManager::shared()->getUnit(50);
    ASSERT_NE(nullptr, drone);
    EXPECT_EQ(RTSGame::shared()->getCurrentPlayer(), drone->getOwnerPlayer());
    RTSUnitManager::shared()->clear();
}

// Every number of a base record that places something on the map is checked against its
// range: a record out of it is left out with a log line and the rest of the base loads.
TEST_F(QVEntityManagerTest, ARecordWithANumberOutOfRangeIsLeftOutAndTheRestLoads) {
    struct Case {
        const char* building;   // the record of building 20, beside the base centre 1
        bool loads;
        const char* why;        // a part of the log line when left out
    };
    // The map has 40 cells a side and a store of type 3 takes 3, so 37 just fits (37 + 3 = 40) and
    // 37.5 does not (40.5). "nan" needs its own case because comparisons with a NaN are false, so
    // a check that only asks whether a value is too small or too large would let it through. Type
    // 61 loads despite 1e36, since its record's position isn't used. In the refused queue each
    // count fits an int, but their sum does not.
    const Case cases[] = {
        {R"({"id": 20, "t": 3, "l": 1, "x": 20, "y": 1e36})", false, "out of the map"},
        {R"({"id": 20, "t": 3, "l": 1, "x": -1, "y": 20})", false, "out of the map"},
        {R"({"id": 20, "t": 3, "l": 1, "x": 37.5, "y": 20})", false, "with a side of 3 is out of the map"},
        {R"({"id": 20, "t": 3, "l": 1, "x": 37, "y": 37})", true, ""},
        {R"({"id": 20, "t": 3, "l": 1, "x": "nan", "y": 20})", false, "out of the map"},
        {R"({"id": 20, "t": 3, "l": 1, "x": 20, "y": "1e999"})", false, "out of the map"},
        {R"({"id": 20, "t": 61, "l": 1, "x": 1e36, "y": -1e36})", true, ""},
        {R"({"id": 20, "t": 3, "l": -3, "x": 20, "y": 20})", false, "level -3"},
        {R"({"id": 20, "t": 3, "l": 1, "x": 20, "y": 20, "cB": -5})", false, "\"cB\""},
        {R"({"id": 20, "t": 3, "l": 1, "x": 20, "y": 20, "cU": 4294967295})", false, "\"cU\""},
        {R"({"id": 20, "t": 3, "l": 1, "x": 20, "y": 20, "cU": 40000000})", false, "\"cU\""},
        {R"({"id": 20, "t": 3, "l": 1, "x": 20, "y": 20, "cU": 86400})", true, ""},
        {R"({"id": 20, "t": 1, "l": 1, "x": 20, "y": 20, "st": 1e300})", false, "stored amount"},
        {R"({"id": 20, "t": 1, "l": 1, "x": 20, "y": 20, "st": -1})", false, "stored amount"},
        {R"({"id": 20, "t": 56, "l": 1, "x": 20, "y": 20, "rCP": 2147483647})", false, "\"rCP\""},
        {R"({"id": 20, "t": 56, "l": 1, "x": 20, "y": 20, "mq": [[301, 2147483647], [301, 2147483647]]})", false,
         "training queue"},
        {R"({"id": 20, "t": 56, "l": 1, "x": 20, "y": 20, "mq": [[301, 5]]})", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        // Ids 1 and 20 recur in each round. A building 20 left from an earlier round would be
        // answered again and hide a refusal, and an old log line would satisfy the text checks, so
        // the managers and the log are all emptied first.
        manager()->clear();
        RTSUnitManager::shared()->clear();
        platform::LogBuffer::clear();
        QVData* base = record(std::string(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}, )") + c.building + "]");
        manager()->setup(base, nullptr, nullptr);
        base->release();
        ASSERT_NE(nullptr, manager()->getBuilding(1)) << "the rest of the base loads";
        EXPECT_EQ(c.loads, manager()->getBuilding(20) != nullptr);
        // For a record that loads, "why" is empty and there is no log line to look for. For a
        // refused one, the id list must hold the base centre alone, so no half-made building stays
        // registered.
        if (!c.loads) {
            EXPECT_TRUE(platform::LogBuffer::contains("base: building 20 of type ")) << platform::LogBuffer::text();
            EXPECT_TRUE(platform::LogBuffer::contains(c.why)) << platform::LogBuffer::text();
            EXPECT_EQ((std::vector<unsigned>{1}), manager()->getIdList());
        }
    }
    // Units and heroes of the base are held to the same: a position far off the map, or a
    // level out of range, leaves the unit out.
    manager()->clear();
    RTSUnitManager::shared()->clear();
    QVData* base = record(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}])");
    // A unit of a building's type would stand in the battle as a building nobody owns.
    QVData* monsters = record(R"([{"id": 50, "t": "400", "x": 10, "y": 20}, {"id": 51, "t": "400", "x": 1e30, "y": 0},
                                  {"id": 52, "t": "400", "x": 0, "y": "nan"}, {"id": 53, "t": "3", "c": 1}])");
    // Heroes 60 and 61 claim the same "c" of 1. Hero 60 comes first but has level -1, and 62
    // carries the base centre's type, so only 61 may enter.
    QVData* heroes = record(R"([{"id": 60, "t": "6009", "l": -1, "c": 1}, {"id": 61, "t": "6009", "l": 3, "c": 1},
                                {"id": 62, "t": "14", "c": 2}])");
    manager()->setup(base, monsters, heroes);
    // Read from the same record after setup. Item 1 is hero 61, counted from zero, and its slot
    // must still be 1 although the refused hero 60 asked for it earlier in the list.
    EXPECT_EQ(1, heroes->getItem(1)->getInteger("c")) << "a hero left out holds no slot";
    heroes->release();
    monsters->release();
    base->release();
    EXPECT_NE(nullptr, RTSUnitManager::shared()->getUnit(50));
    EXPECT_EQ(nullptr, RTSUnitManager::shared()->getUnit(51));
    EXPECT_EQ(nullptr, RTSUnitManager::shared()->getUnit(52));
    EXPECT_EQ(nullptr, RTSUnitManager::shared()->getUnit(60));
    EXPECT_NE(nullptr, RTSUnitManager::shared()->getUnit(61));
    EXPECT_EQ(nullptr, RTSUnitManager::shared()->getUnit(53));
    EXPECT_EQ(nullptr, RTSUnitManager::shared()->getUnit(62));
    EXPECT_TRUE(platform::LogBuffer::contains("base: unit 53 of type 3 is left out: its type is a building's"));
    EXPECT_TRUE(platform::LogBuffer::contains("base: unit 51 of type 400 is left out"));
    EXPECT_TRUE(platform::LogBuffer::contains("base: hero 60 of type 6009 is left out"));
    RTSUnitManager::shared()->clear();
}

// Loading the own base reports the stores', the base centre's and the generals'
// achievements; a visited base reports only the base centre.
TEST_F(QVEntityManagerTest, ALoadedBaseReportsItsAchievements) {
    using platform::JavaBridge;
    // Each achievement name is mapped to an id of the form "ach-" plus the name, so the ids seen
    // in the recorded calls show which achievement was meant.
    for (const char* name : {"METAL_GEAR", "BIG_OIL", "FALLOUT", "GENERAL", "COMMAND_CONQUER"}) {
        JavaBridge::shared().setMetaData(std::string("GAMES_ACHIEVEMENT_") + name, std::string("ach-") + name);
    }
    // Filters the recorded "invoke" calls down to achievement increments and returns pairs of
    // achievement id and amount, in the order they were sent. The size is tested first, so the
    // argument indexes are valid.
    auto increments = [] {
        std::vector<std::pair<std::string, std::string>> sent;
        for (const platform::JavaCall& call : JavaBridge::shared().callsOf("invoke")) {
            if (call.arguments.size() == 3 &&
                call.arguments[0].intValue == QVGameCenterModel::ACTION_INCREMENT_ACHIEVEMENT) {
                sent.emplace_back(call.arguments[1].stringValue, call.arguments[2].stringValue);
            }
        }
        return sent;
    };
    // Two metal stores, at levels 2 and 3, show that the highest one counts and that the levels
    // are not added up.
    const char* buildings = R"([{"id": 1, "t": 14, "l": 3, "x": 10, "y": 10},
                                {"id": 2, "t": 3, "l": 2, "x": 20, "y": 10},
                                {"id": 3, "t": 3, "l": 3, "x": 24, "y": 10},
                                {"id": 4, "t": 7, "l": 1, "x": 28, "y": 10}])";
    const char* heroes = R"([{"id": 40, "t": "6009", "l": 7, "c": 1}])";

    // Mode 2 is the visited base. The stores are in the record as well, yet the base centre's
    // level 3 is all that gets reported.
    QVModeManager::shared()->setCurrentModeName(2);
    QVData* base = record(buildings);
    manager()->setup(base, nullptr, nullptr);
    base->release();
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"ach-COMMAND_CONQUER", "3"}}), increments());

    manager()->clear();
    RTSUnitManager::shared()->clear();
    // Drops the calls of the first load so that only the second is compared. The achievement ids
    // set above remain in force, as the expected list still uses them.
    JavaBridge::shared().clearCalls();
    // Mode 1 is the own base, which adds the stores and the generals. The hero's level 7 is sent
    // as it is, without the doubling used for stores.
    QVModeManager::shared()->setCurrentModeName(1);
    base = record(buildings);
    QVData* list = record(heroes);
    manager()->setup(base, nullptr, list);
    list->release();
    base->release();
    // The highest metal store counts twice its level, and so does the uranium store; the
    // base centre was reported at level 3 before; no oil store stands.
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"ach-METAL_GEAR", "6"}, {"ach-FALLOUT", "2"}, {"ach-GENERAL", "7"}}),
              increments());
    RTSUnitManager::shared()->clear();
}

TEST_F(QVEntityManagerTest, FindPlaceTriesTheSidesOfEachAnchorInOrder) {
    QVBuilding* store = place(R"({"t": 6})");   // 3 x 3
    // A detached building can't serve as an anchor. With none attached, findPlacePt answers the
    // marker point (10000, 10000), which callers must not take for a real place.
    store->dettach();
    EXPECT_EQ(platform::Vec2(10000, 10000), manager()->findPlacePt(store)) << "no attached building";

    QVBuilding* centre = place(R"({"t": 14})", 10, 10);   // 4 x 4 at (10, 10)
    ASSERT_EQ(4, centre->getFootprintSize());
    store->attach();
    // First the far row: (10, 15).
    platform::Vec2 point = manager()->findPlacePt(store);
    // The centre covers cells 10 to 13, so a free row at 15 leaves one empty cell between the two
    // buildings. The answer is a layer position, not a cell, hence layerOf.
    EXPECT_EQ(layerOf(10, 15), point);
    EXPECT_EQ(platform::Vec2(10, 15), store->getGridCellPosition()) << "the building stays there";

    // Blockers over the whole far row push it round the corner to the far column; its
    // first two cells touch the second blocker, the third is free: (15, 12).
    place(R"({"t": 4})", 10, 15);
    // This blocker covers columns 13 to 15 and rows 15 to 17. In column 15 the 3 x 3 store would
    // reach into row 15 from y = 14 (rows 14 to 16) and from y = 13 (13 to 15); at y = 12 it ends
    // at row 14 and fits.
    place(R"({"t": 3})", 13, 15);
    EXPECT_EQ(layerOf(15, 12), manager()->findPlacePt(store));
}

// startBuild returns 0 when the construction starts, and otherwise the seconds left on the job
// that keeps the builder busy. The two cases sit on either side of the limit for a notification:
// 900 seconds gives none, 901 gives one.
TEST_F(QVEntityManagerTest, StartBuildChargesLogsAndNotifiesLongConstructions) {
    QVGameWorld* world = QVGameWorld::shared();
    stockResources(10000);
    place(R"({"t": 14, "l": 3})", 10, 10);
    struct Case {
        int seconds;
        bool notified;
    };
    for (const Case& c : {Case{900, false}, Case{901, true}}) {
        SCOPED_TRACE(c.seconds);
        // The bridge and the validation log are emptied in each round, so the counts of
        // notifications and entries below belong to this round alone.
        platform::JavaBridge::shared().reset();
        QVResourceValidation::shared()->clear();
        QVItem* item = QVConfigs::shared()->getItem(8);   // uranium factory: 3000 metal
        // Writes into the shared configuration item, so startBuild sees this duration as the
        // building's construction time.
        item->costs[0]->time = c.seconds;
        QVBuilding* fresh = place(R"({"t": 8})", 20, 20);
        // Starting the build is what has to mark the building as placed, so the mark that place()
        // set is taken away first.
        fresh->setPlaced(false);
        // Read anew in each round, since the earlier round already spent 3000. The 10000 in stock
        // covers both.
        const int metal = world->getResource(0);
        EXPECT_EQ(0, manager()->startBuild(fresh));
        EXPECT_EQ(c.seconds, fresh->getCountdownBuild());
        EXPECT_TRUE(fresh->isPlaced());
        EXPECT_EQ(metal - 3000, world->getResource(0));
        ASSERT_EQ(1, QVResourceValidation::shared()->getCount());
        // The charge is also logged for validation as an entry of kind 5, with the metal as a
        // negative amount.
        EXPECT_EQ(5, QVResourceValidation::shared()->getEntities()[0].kind);
        EXPECT_EQ(-3000, QVResourceValidation::shared()->getEntities()[0].r1);
        const auto& notes = platform::JavaBridge::shared().notifications();
        ASSERT_EQ(c.notified ? 1u : 0u, notes.size());
        if (c.notified) {
            // The notification is set 5 seconds after the construction ends: 901 + 5 = 906.
            EXPECT_EQ(906, notes.begin()->second.delaySeconds);
        }

        // While it is under construction the builder is busy: its countdown, nothing charged.
        const int before = world->getResource(0);
        QVBuilding* next = place(R"({"t": 1})", 30, 30);
        EXPECT_EQ(c.seconds, manager()->startBuild(next));
        EXPECT_EQ(before, world->getResource(0));
        EXPECT_EQ(0, next->getCountdownBuild());
        // removeEntity only queues the buildings. The fast tick takes them out, which frees the
        // builder and the cells for the next round; without it, the second startBuild would find
        // the builder busy.
        manager()->removeEntity(fresh);
        manager()->removeEntity(next);
        manager()->tickFast(0);
    }
}

// The check of building (level 0) or upgrading an item, case by case.
TEST_F(QVEntityManagerTest, UpgradeCheckRefusesInOrder) {
    QVItem* metalFactory = QVConfigs::shared()->getItem(1);
    QVItem* oilFactory = QVConfigs::shared()->getItem(2);
    QVItem* centreItem = QVConfigs::shared()->getItem(14);
    // Returns a new object that the caller must release. The last argument says whether
    // affordability is checked too; the cases about quantities and base centre level pass false so
    // that a lack of resources can't interfere.
    auto check = [&](int level, QVItem* item, bool resources) {
        QVData* out = new QVData(QVData::DATA_TYPE_OBJECT);
        manager()->upgradeCheck(level, item, out, resources);
        return out;
    };
    // 1: no base centre.
    QVData* out = check(0, metalFactory, true);
    EXPECT_EQ(1, out->getInteger("error"));
    out->release();

    place(R"({"t": 14, "l": 1})", 10, 10);
    // 9: the player's level is below the requirement (base centre level 1 needs 2).
    out = check(1, centreItem, true);
    EXPECT_EQ(9, out->getInteger("error"));
    out->release();
    // 2: no level beyond the cost table.
    out = check(3, metalFactory, true);
    EXPECT_EQ(2, out->getInteger("error"));
    out->release();
    // 4, then 3: quantities [1, 1, 2] at base centre level 1.
    metalFactory->quantity = {1, 1, 2};
    out = check(0, metalFactory, false);
    EXPECT_FALSE(out->hasProperty("error")) << "a first building passes";
    out->release();
    place(R"({"t": 1, "l": 1})", 20, 20);
    out = check(0, metalFactory, false);
    // One factory stands and level 1 allows one, but level 3 would allow another. The refusal is
    // therefore 4, and its message names the level 3 to reach.
    EXPECT_EQ(4, out->getInteger("error"));
    EXPECT_NE(std::string::npos, std::string(out->getString("errorMsg")).find('3')) << out->getString("errorMsg");
    out->release();
    // place() goes round the check, so a second factory can stand at base centre level 1. Two is
    // the most the quantities ever allow, so no higher centre would help and the answer changes
    // from 4 to 3.
    place(R"({"t": 1, "l": 1})", 25, 25);
    out = check(0, metalFactory, false);
    EXPECT_EQ(3, out->getInteger("error"));
    out->release();
    // 5: the oil factory needs the base centre at level 2.
    out = check(0, oilFactory, false);
    EXPECT_EQ(5, out->getInteger("error"));
    out->release();
    // 6 with the shortfall, 0 when affordable.
    manager()->getBaseCenter()->getModel()->setLevel(2);
    // The oil factory costs 200 metal. With 150 in stock the shortfall is 50, and "total" is the
    // same 50 because no other resource is short.
    QVGameWorld::shared()->setResurce(0, 150);
    out = check(0, oilFactory, true);
    EXPECT_EQ(6, out->getInteger("error"));
    ASSERT_NE(nullptr, out->getItem("resource"));
    EXPECT_EQ(50, out->getItem("resource")->getInteger("r1"));
    EXPECT_EQ(50, out->getItem("resource")->getInteger("total"));
    out->release();
    QVGameWorld::shared()->setResurce(0, 200);
    out = check(0, oilFactory, true);
    // With resources checked, success is written as an explicit error of 0. Without them, success
    // leaves the property out, as the first factory showed above, so the two have to be told apart
    // with hasProperty.
    EXPECT_TRUE(out->hasProperty("error"));
    EXPECT_EQ(0, out->getInteger("error"));
    out->release();
}

TEST_F(QVEntityManagerTest, DamageCheckOffersTheRepair) {
    QVData* out = new QVData(QVData::DATA_TYPE_OBJECT);
    manager()->damageCheck(out, false);
    EXPECT_EQ(0, out->getInteger("buildingsDamaged"));
    EXPECT_FALSE(out->hasProperty("percentDamaged")) << "an empty base";
    out->release();

    QVBuilding* centre = place(R"({"t": 14})", 10, 10);   // 4000
    QVBuilding* store = place(R"({"t": 3})", 20, 20);     // 1200
    place(R"({"t": 4})", 25, 25);                          // 1200
    place(R"({"t": 6})", 30, 30);                          // 1000
    // Centre and store are both at half life. Each alone would need ceil(7.5) = 8 of the 15 repair
    // steps, and the expected time is 8, not 16: the repair times are not added up.
    centre->getModel()->setLife(2000);
    store->getModel()->setLife(600);
    out = new QVData(QVData::DATA_TYPE_OBJECT);
    manager()->damageCheck(out, false);
    EXPECT_EQ(2, out->getInteger("buildingsDamaged"));
    EXPECT_EQ(50, out->getInteger("percentDamaged"));
    EXPECT_EQ(8, out->getInteger("timeSaving"));   // ceil(15 x 2000 / 4000)
    EXPECT_EQ(static_cast<int>(QVGlobals::timeToCredits(8, 0)), out->getInteger("cost"));
    // Health counts the undamaged buildings as well: 2000 + 600 + 1200 + 1000 = 4800 of 7400, cut
    // down to 64 by the integer division.
    EXPECT_EQ(4800 * 100 / 7400, out->getInteger("percentHealth"));
    out->release();

    store->repair();
    out = new QVData(QVData::DATA_TYPE_OBJECT);
    manager()->damageCheck(out, true);
    EXPECT_EQ(1, out->getInteger("buildingsDamaged")) << "repairs under way do not count";
    out->release();
    // Starts the repair of the centre, the damaged building that was not being repaired yet.
    manager()->startRepairs();
    EXPECT_TRUE(centre->isRepairing());
}

TEST_F(QVEntityManagerTest, DamagePercentagesAndStars) {
    // Only mines: nothing counts, so the base is all destroyed.
    place(R"({"t": 50})", 2, 2);
    EXPECT_EQ(100, manager()->getDamagePercent());
    EXPECT_DOUBLE_EQ(100, manager()->getPercentDamaged());

    QVBuilding* centre = place(R"({"t": 14})", 10, 10);   // 4000
    QVBuilding* store = place(R"({"t": 3})", 20, 20);     // 1200
    QVBuilding* factory = place(R"({"t": 1})", 25, 25);   // 800
    EXPECT_EQ(0, manager()->getDamagePercent());
    EXPECT_DOUBLE_EQ(0, manager()->getPercentDamaged());
    // Life and the alive flag are set separately on the model, so a test has to change both to
    // make a building count as destroyed in the percentages and in the stars.
    store->getModel()->setLife(0);
    store->getModel()->setAlive(false);
    // The total is 4000 + 1200 + 800 = 6000, so the lost store is 1200 / 6000 = 20 %.
    EXPECT_EQ(20, manager()->getDamagePercent()) << "a fifth of the life, not 19.99";
    EXPECT_DOUBLE_EQ(20, manager()->getPercentDamaged());
    // Now 1400 of 6000 is lost. getDamagePercent cuts 23.33 down to 23, while getPercentDamaged
    // keeps the fraction.
    factory->getModel()->setLife(600);   // 3.33 % more
    EXPECT_EQ(23, manager()->getDamagePercent());
    EXPECT_NEAR(23.3333333, manager()->getPercentDamaged(), 1e-6);

    EXPECT_EQ(0, manager()->getAttackStar()) << "the base centre stands";
    centre->getModel()->setLife(0);
    centre->getModel()->setAlive(false);
    EXPECT_TRUE(QVAttack::shared()->isWin());
    EXPECT_EQ(1, manager()->getAttackStar());
    // The factory is marked dead but keeps its 600 life, so 5400 of 6000, or 90 %, is lost. The
    // second star thus follows the alive flag, and the third comes only when the life is gone as
    // well and the damage reaches 100 %.
    factory->getModel()->setAlive(false);   // every resource building (group 1) down
    EXPECT_EQ(2, manager()->getAttackStar());
    factory->getModel()->setLife(0);
    EXPECT_EQ(100, manager()->getDamagePercent());
    EXPECT_EQ(3, manager()->getAttackStar());
}

// An upgrade countdown goes down by one with each tick, provided the mode is the own base and the
// building is placed. When it reaches 0 the level goes up from 1 to 2.
TEST_F(QVEntityManagerTest, TheTickRunsCountdownsOfPlacedLivingBuildingsInBuildModeOnly) {
    QVBuilding* building = place(R"({"t": 3, "l": 1, "cU": 2})", 10, 10);
    QVBuilding* loose = place(R"({"t": 4, "l": 1, "cU": 2})", 20, 20);
    loose->setPlaced(false);
    QVModeManager::shared()->setCurrentModeName(3);
    manager()->tick(1);
    EXPECT_EQ(2, building->getCountdownUpgrade()) << "attack mode";
    QVModeManager::shared()->setCurrentModeName(1);
    manager()->tick(1);
    EXPECT_EQ(1, building->getCountdownUpgrade());
    EXPECT_EQ(2, loose->getCountdownUpgrade()) << "not placed";
    manager()->tick(1);
    EXPECT_EQ(0, building->getCountdownUpgrade());
    EXPECT_EQ(2, static_cast<int>(building->getLevel()));
    // The tick in attack mode is counted too, although it moved no countdown.
    EXPECT_EQ(3u, manager()->getTickCount());
}

TEST_F(QVEntityManagerTest, RemovedBuildingsLeaveAtTheNextFastTick) {
    QVBuilding* store = place(R"({"id": 5, "t": 3})", 10, 10);
    QVData* keptRecord = record(R"({"id": 6, "t": 3})");
    QVBuilding* kept = manager()->createBuilding(keptRecord);
    keptRecord->release();
    // The building is made as type 3 and given its new type afterwards, so the removal rule can be
    // tested without a registered kind for 2001.
    kept->setType(2001);   // types from 2001 up stay with the manager
    // The test takes its own references because the manager gives up the store at the fast tick.
    // Without them, the reads of the store after that tick would touch a freed object.
    store->retain();
    kept->retain();
    manager()->removeEntity(store);
    manager()->removeEntity(kept);
    // Null is accepted and adds nothing that the fast tick would have to handle.
    manager()->removeEntity(nullptr);
    EXPECT_FALSE(store->isAttached());
    EXPECT_NE(nullptr, manager()->getBuilding(5)) << "until the next fast tick";
    manager()->tickFast(0);
    EXPECT_EQ(nullptr, manager()->getBuilding(5));
    EXPECT_EQ(1u, store->getReferenceCount()) << "only this test holds it";
    // The retained type is still detached like the store, and its entry in the removal list is
    // used up as well; it merely stays in the entities and the id list.
    EXPECT_EQ(kept, manager()->getBuilding(6));
    EXPECT_FALSE(kept->isAttached());
    EXPECT_EQ((std::vector<unsigned>{6}), manager()->getIdList());
    EXPECT_TRUE(manager()->getRemovalList().empty());
    store->release();
    kept->release();
}

// Builds one building for each state that a save tells apart: under construction, intact, damaged,
// destroyed, under repair and not placed. The unplaced one, id 6, must not appear in the export at
// all.
TEST_F(QVEntityManagerTest, ExportWritesTheSaveKeys) {
    place(R"({"id": 1, "t": 3, "l": 2, "cB": 30})", 10, 12);
    place(R"({"id": 2, "t": 4, "l": 2})", 14, 12);
    QVBuilding* damaged = place(R"({"id": 3, "t": 6, "l": 1})", 18, 12);
    QVBuilding* destroyed = place(R"({"id": 4, "t": 7, "l": 1})", 22, 12);
    QVBuilding* repairing = place(R"({"id": 5, "t": 1, "l": 1, "h": -1})", 26, 12);
    place(R"({"id": 6, "t": 2, "l": 1})", 30, 12)->setPlaced(false);
    damaged->getModel()->setLife(412.7f);
    destroyed->getModel()->setLife(0);
    destroyed->getModel()->setAlive(false);
    std::map<int, ENTITY_DATA> out;
    manager()->exportBuildings(out);
    std::vector<std::string> texts;
    for (const auto& entry : out) {
        QVData* written = QVDataUtils::getEntityAsObject(entry.second);
        // The exported object is turned into text and parsed again, so the keys are compared as
        // they would be read back from a save.
        QVData* sorted = record(written->toString());
        std::string text;
        for (const char* key : {"id", "t", "x", "y", "l", "h", "cB", "cU", "rE"}) {
            // A key that is absent shows as "-", which keeps it apart from one written with the
            // value 0.
            text += std::string(key) + "=" + (sorted->hasProperty(key) ? std::to_string(sorted->getInteger(key)) : "-") + " ";
        }
        texts.push_back(text);
        sorted->release();
        written->release();
    }
    // A building under construction (cB 30) is saved at level 0 although its record said 2. "h" is
    // left out at full life, cut from 412.7 to 412 when damaged, and -1 when destroyed. Building 5
    // was loaded with "h" -1 and is already under repair, so it is saved with life 0 and "rE" 1.
    EXPECT_EQ((std::vector<std::string>{
                  "id=1 t=3 x=10 y=12 l=0 h=- cB=30 cU=0 rE=0 ",
                  "id=2 t=4 x=14 y=12 l=2 h=- cB=0 cU=0 rE=0 ",
                  "id=3 t=6 x=18 y=12 l=1 h=412 cB=0 cU=0 rE=0 ",
                  "id=4 t=7 x=22 y=12 l=1 h=-1 cB=0 cU=0 rE=0 ",
                  "id=5 t=1 x=26 y=12 l=1 h=0 cB=0 cU=0 rE=1 ",
              }),
              texts);
    (void)repairing;
}

// A record with "h" -1 loads as a living building with no life that starts its repair at once.
// Each tick restores 1200 / 15 = 80, so 14 ticks give 1120 and the fifteenth completes the 1200
// and ends the repair.
TEST_F(QVEntityManagerTest, ALoadedDestroyedBuildingRepairsInFifteenTicks) {
    QVBuilding* store = place(R"({"t": 3, "l": 1, "h": -1})", 10, 10);   // 1200 life
    EXPECT_TRUE(store->isRepairing());
    EXPECT_TRUE(store->isAlive());
    EXPECT_EQ(0, store->getLife());
    EXPECT_EQ(15, store->getRepairTime());
    for (int i = 0; i < 14; ++i) manager()->tick(1);
    EXPECT_TRUE(store->isRepairing());
    EXPECT_EQ(1120, store->getLife());
    manager()->tick(1);
    EXPECT_FALSE(store->isRepairing());
    EXPECT_EQ(1200, store->getLife());
    EXPECT_EQ(0, store->getRepairTime());
}

TEST_F(QVEntityManagerTest, BuildingChecks) {
    QVBuilding* centre = place(R"({"t": 14, "l": 1, "cU": 10})", 10, 10);
    EXPECT_TRUE(centre->canFunction()) << "under upgrade at full life";
    // 1600 of 4000 is 40 %, too little for the centre to work.
    centre->getModel()->setLife(1600);   // 40 %
    EXPECT_FALSE(centre->canFunction());
    QVBuilding* store = place(R"({"t": 3, "l": 1})", 20, 20);
    EXPECT_TRUE(store->canFunction());
    // The store is at full life, yet an upgrade under way stops it. The base centre above kept
    // working during its own upgrade.
    store->setCountdownUpgrade(5);
    EXPECT_FALSE(store->canFunction());
    // Usage comes from the type and level: type 52 needs 4 at level 1 and 5 at level 2, while a
    // store needs none.
    EXPECT_EQ(4, place(R"({"t": 52, "l": 1})", 30, 30)->getPowerUsage());
    EXPECT_EQ(5, place(R"({"t": 52, "l": 2})", 30, 20)->getPowerUsage());
    EXPECT_EQ(0, store->getPowerUsage());
}

TEST_F(QVEntityManagerTest, FootprintsCollideWhenTheyOverlapOrLeaveTheMap) {
    QVBuilding* store = place(R"({"t": 3})", 10, 10);   // 3 x 3
    // The store covers columns 10 to 12 and this one starts at 13. Sharing an edge is not an
    // overlap, so neighbours may stand side by side.
    QVBuilding* other = place(R"({"t": 4})", 13, 10);   // touches at the edge
    EXPECT_FALSE(store->collisionTest());
    // setPosition takes layer coordinates, so the cell is converted first. At (12, 12) the two
    // footprints share exactly one cell, the smallest overlap on whole cells.
    other->setPosition(layerOf(12, 12).x, layerOf(12, 12).y);
    EXPECT_TRUE(store->collisionTest());
    // Equal squares are a case of their own: no corner of one lies strictly inside the other, so a
    // test of corners alone would miss them.
    other->setPosition(layerOf(10, 10).x, layerOf(10, 10).y);
    EXPECT_TRUE(store->collisionTest()) << "equal squares";
    other->dettach();
    EXPECT_FALSE(store->collisionTest()) << "a detached building takes no room";
    // The other building is detached by now, so this collision comes from the map's edge alone: 38
    // + 3 = 41 goes past 40.
    store->setPosition(layerOf(38, 10).x, layerOf(38, 10).y);
    EXPECT_TRUE(store->collisionTest()) << "beyond the map's 40 cells";
}

} // namespace
