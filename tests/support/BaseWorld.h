#pragma once

#include <string>

#include "Engine/Game/RTSGame.h"
#include "Foundation/RTSDirector.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVBuilding.h"
#include "Platform/Files/FileUtils.h"
#include "support/BattleData.h"

namespace testsupport {

// A base of the project's fixture data: the unit data file and the server configuration
// of the game's building types, the own base shown (build mode). Buildings come from
// base records exactly as a loaded base gives them; grid cells are 40 layer units.
class BaseWorldTest : public BattleDataTest {
protected:
    void SetUp() override {
        BattleDataTest::SetUp();
        loadProjectData();
        Quarvel::QVConfigs::shared()->setup(
            platform::FileUtils::shared().getStringFromFile("config/configs.json"));
        Quarvel::QVModeManager::shared()->setCurrentModeName(1);
        Quarvel::QVLanguage::shared()->init();
    }
    void TearDown() override {
        Quarvel::QVEntityManager::shared()->clear();
        Quarvel::RTSGame::shared()->clear();
        BattleDataTest::TearDown();
    }

    // A record from JSON text; the caller releases it.
    static Quarvel::QVData* record(const std::string& json) { return Quarvel::QVJson::decode(json); }

    // A building from its record with the grid cell (x, y), placed on the base as a
    // loaded base places it. Null for a type without a building.
    static Quarvel::QVBuilding* place(const std::string& json, float x = 0, float y = 0) {
        Quarvel::QVData* data = record(json);
        const platform::Vec2 layer = layerOf(x, y);
        data->set("x", static_cast<double>(layer.x));
        data->set("y", static_cast<double>(layer.y));
        Quarvel::QVBuilding* building = Quarvel::QVEntityManager::shared()->createBuilding(data);
        data->release();
        if (building) building->setPlaced(true);
        Quarvel::QVEntityManager::shared()->updateGlobalBuildingHandler();
        return building;
    }

    // Stores of 100000 for each of the three resources, each holding STOCK.
    static void stockResources(int stock) {
        Quarvel::QVGameWorld* world = Quarvel::QVGameWorld::shared();
        for (int type = 0; type < 3; ++type) {
            world->setCapacity(type, 100000);
            world->setResurce(type, stock);
        }
    }

    static platform::Vec2 layerOf(float x, float y) {
        return Quarvel::RTSDirector::getInstance()->gridToLayer(platform::Vec2(x, y), 40);
    }

    // The fixture base: base centre at level 2, producers, stores, a power plant, towers,
    // two mines, debris, an oil store under construction and a destroyed mortar tower.
    static const char* fixtureBase() {
        return R"({"buildingdata": [
            {"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
            {"id": 2, "t": 1, "l": 1, "x": 16, "y": 10},
            {"id": 3, "t": 2, "l": 2, "x": 20, "y": 10, "pr": 0},
            {"id": 4, "t": 3, "l": 2, "x": 10, "y": 16},
            {"id": 5, "t": 7, "l": 1, "x": 14, "y": 16},
            {"id": 6, "t": 6, "l": 1, "x": 18, "y": 16},
            {"id": 7, "t": 52, "l": 1, "x": 24, "y": 10},
            {"id": 8, "t": 54, "l": 2, "x": 24, "y": 14},
            {"id": 9, "t": 50, "l": 1, "x": 2, "y": 2},
            {"id": 10, "t": 50, "l": 1, "x": 4, "y": 2},
            {"id": 11, "t": 1000, "x": 30, "y": 30},
            {"id": 12, "t": 4, "l": 1, "x": 22, "y": 16, "cB": 100},
            {"id": 13, "t": 53, "l": 1, "x": 28, "y": 10, "h": -1}
        ]})";
    }

    // Loads the fixture base into the entity manager.
    static void loadFixtureBase() {
        Quarvel::QVData* base = record(fixtureBase());
        Quarvel::QVEntityManager::shared()->setup(base->getItem("buildingdata"), nullptr, nullptr);
        base->release();
    }
};

} // namespace testsupport
