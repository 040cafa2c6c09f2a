#pragma once

#include <string>
#include <vector>

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Army/RTSAttack.h"
#include "Engine/Effect/QVGiblets.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/RTSAudio.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVJson.h"
#include "support/BattleData.h"

namespace testsupport {

// A small battle world built in code, independent of the fixture files: a unit data file
// with a base (base centre 14, barracks 56, defence tower 52), an army (soldier 302,
// tank 303, aircraft 310, hero 6009) and a drone (400), the configuration items of those
// types, and the battle singletons emptied before and after each test.
class BattleWorldTest : public BattleDataTest {
protected:
    void SetUp() override {
        BattleDataTest::SetUp();
        resetBattle();
        loadDataFile(battleFile());
        Quarvel::QVConfigs::shared()->setup(itemsText());
        // Structures stand lower on the map by their footprint: 3 cells for the barracks.
        Quarvel::QVConfigs::shared()->getItem(56)->sizeX = 3;
        Quarvel::IRTSBattleWorld::shared()->setCurrentModeName(3);   // attack
    }
    void TearDown() override {
        resetBattle();
        for (Quarvel::IRTSUnit* structure : structures_) delete structure;
        structures_.clear();
        BattleDataTest::TearDown();
    }

    static void resetBattle() {
        Quarvel::RTSUnitManager::shared()->clear();
        Quarvel::RTSUnit::purgeMoveGuideline();
        Quarvel::RTSGame::shared()->clear();
        Quarvel::RTSAttack::shared()->clear();
        Quarvel::RTSAudio::shared()->clear();
        Quarvel::QVGiblets::shared()->clear();
        Quarvel::RTSAbilityFactory::purge();
        Quarvel::QVConfigs::purge();
        Quarvel::IRTSBattleWorld::shared()->setCurrentModeName(1);
    }

    static Quarvel::IRTSPlayer* defender() { return Quarvel::RTSGame::shared()->getDefensePlayer(); }
    static Quarvel::IRTSPlayer* attacker() { return Quarvel::RTSGame::shared()->getAttackPlayer(); }
    static Quarvel::RTSUnitManager* manager() { return Quarvel::RTSUnitManager::shared(); }

    // A unit entity record from JSON text; the caller releases it.
    static Quarvel::QVData* record(const std::string& json) { return Quarvel::QVJson::decode(json); }

    // A unit from its record, attached and registered. Structures belong to the base's
    // buildings, not to the manager; the fixture deletes them after the test.
    Quarvel::RTSUnit* spawn(Quarvel::IRTSPlayer* player, const std::string& json) {
        Quarvel::QVData* data = record(json);
        Quarvel::RTSUnit* unit = Quarvel::RTSUnitFactory::shared()->create(player, data, true, 0, 0);
        data->release();
        if (unit && unit->isStructure()) structures_.push_back(unit);
        return unit;
    }

    // The base of the defender and the army of the attacker; the attacker commands.
    void buildBattle() {
        spawn(defender(), R"({"id": 1, "t": "14", "x": 0, "y": 0, "l": 3})");
        spawn(defender(), R"({"id": 2, "t": "56", "x": 200, "y": -100, "l": 2})");
        spawn(defender(), R"({"id": 3, "t": "52", "x": -200, "y": 100, "l": 1})");
        spawn(attacker(), R"({"id": 10, "t": "302", "x": 600, "y": 600, "c": 1})");
        spawn(attacker(), R"({"id": 11, "t": "302", "x": 620, "y": 600, "c": 1})");
        spawn(attacker(), R"({"id": 12, "t": "303", "x": 640, "y": 600, "c": 2})");
        spawn(attacker(), R"({"id": 13, "t": "6009", "x": 660, "y": 600, "c": 1, "q": 3, "exp": 120})");
        Quarvel::RTSGame::shared()->setCurrentPlayer(attacker());
    }

    static RTSConfig::RTSCfgFile battleFile() {
        using namespace RTSConfig;
        RTSCfgFile file;
        auto unit = [&](const char* id, uint32_t attributes, int life, int radius, const char* weapon, int moverType,
                        float speed) {
            RTSCfgUnit* u = file.add_units();
            u->set_id(id);
            u->set_attributes(attributes);
            u->mutable_life()->set_lifemax(life);
            u->set_radius(radius);
            u->set_sight(250);
            u->set_repairtime(30);
            u->mutable_display()->set_displaytype(RTS_DISPLAY_TYPE_UNIT);
            u->mutable_display()->set_displayid("");
            if (weapon) u->add_weapons(weapon);
            if (moverType != 0) {
                RTSCfgMover* m = u->mutable_mover();
                m->set_type(static_cast<RTS_MOVER_TYPE>(moverType));
                m->set_speed(speed);
                m->set_acceleration(1);
                m->set_deceleration(1);
                m->set_turn(10);
                m->set_turnslowdown(0);
            }
            return u;
        };
        const uint32_t ground = RTS_UNIT_STATIC_ATTRIBUTES_GROUND;
        const uint32_t structure = RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE | ground;
        const uint32_t combat = RTS_UNIT_STATIC_ATTRIBUTES_COMBAT;
        unit("14", structure, 3000, 4, nullptr, 0, 0);
        unit("56", structure, 1500, 3, nullptr, 0, 0);
        unit("52", structure | combat, 1200, 2, "w_tower", 0, 0)->set_attackablesize(30);
        unit("302", ground | combat | RTS_UNIT_STATIC_ATTRIBUTES_BIOLOGICAL, 100, 1, "w_rifle", 2, 2);
        unit("303", ground | combat | RTS_UNIT_STATIC_ATTRIBUTES_MECHANICAL, 400, 1, "w_cannon", 2, 3);
        unit("310", RTS_UNIT_STATIC_ATTRIBUTES_AIR | combat, 200, 1, "w_rocket", 3, 5);
        RTSCfgUnit* hero = unit("6009", ground | combat | RTS_UNIT_STATIC_ATTRIBUTES_HEROIC, 800, 1, "w_hero", 2, 2);
        hero->mutable_energy()->set_energymax(100);
        unit("400", RTS_UNIT_STATIC_ATTRIBUTES_WORKER | ground | RTS_UNIT_STATIC_ATTRIBUTES_NOSAVE, 50, 1, nullptr, 2,
             2);

        auto weapon = [&](const char* id, uint32_t maxRange, uint32_t requiredStatic) {
            RTSCfgWeapon* w = file.add_weapons();
            w->set_id(id);
            w->set_targetstaticattributerequiredfilter(requiredStatic);
            w->set_targetstaticattributeexcludedfilter(0);
            w->set_targetdynamicattributefilter(RTS_UNIT_DYNAMIC_ATTRIBUTES_ENEMY);
            w->set_minrange(0);
            w->set_maxrange(maxRange);
            w->set_rate(20);
            w->set_projectilecount(1);
            w->set_projectilerate(5);
            w->set_randomsize(0);
            w->set_projectileid("");
            w->set_projectiletype(RTS_PROJECTILE_TYPE_FIRE);
        };
        weapon("w_tower", 300, 0);
        weapon("w_rifle", 150, RTS_UNIT_STATIC_ATTRIBUTES_GROUND);
        weapon("w_cannon", 300, RTS_UNIT_STATIC_ATTRIBUTES_GROUND);
        weapon("w_rocket", 450, 0);
        weapon("w_hero", 200, 0);

        // The soldier's life at research levels 2 and 3.
        RTSCfgUpgrade* upgrade = file.add_upgrades();
        upgrade->set_id("u302_life");
        RTSCfgUpgradeItem* item = upgrade->add_items();
        item->set_apply(RTS_UPGRADE_APPLY_TYPE_MODEL);
        item->add_targets("302");
        for (float life : {150.0f, 200.0f}) {
            RTSCfgUpgradeLevel* level = item->add_levels();
            level->set_time(0);
            RTSCfgUpgradeProperty* property = level->add_properties();
            property->set_type(RTS_PROPERTY_TYPE_LIFE);
            property->set_amount(life);
        }
        return file;
    }

    // The configuration items of the battle's types: 12 upgrade times for the barracks,
    // three level costs for the base centre, the hero's quality and skill.
    static std::string itemsText() {
        return R"({"configs": [
            {"id": 14, "category": "building", "costs": [{"r1": 1}, {"r1": 2}, {"r1": 3}]},
            {"id": 56, "category": "building", "upgradeTime": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]},
            {"id": 52, "category": "building"},
            {"id": 302, "category": "unit"},
            {"id": 303, "category": "unit"},
            {"id": 310, "category": "unit"},
            {"id": 400, "category": "unit"},
            {"id": 6009, "category": "unit", "quality": 4, "skill": 77}
        ]})";
    }

    // The structures spawned, which the fixture deletes after the test.
    std::vector<Quarvel::IRTSUnit*> structures_;
};

} // namespace testsupport
