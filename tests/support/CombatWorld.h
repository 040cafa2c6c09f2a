#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Projectile/RTSProjectileFactory.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVRandom.h"
#include "Engine/QVDebugLogManager.h"
#include "support/BattleWorld.h"

namespace testsupport {

// The battle world of BattleWorldTest with weapons, shots and effects of a test's own:
// edit() changes the unit data file and loads it again before the test spawns units.
class CombatWorldTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        file_ = battleFile();
        resetCombat();
        Quarvel::QVGlobals::shared()->battleRandom->init(7);
    }
    void TearDown() override {
        resetCombat();
        BattleWorldTest::TearDown();
    }

    static void resetCombat() {
        Quarvel::RTSEffectFactory::shared()->clear();
        Quarvel::RTSProjectileFactory::purge();
        Quarvel::QVDebugLogManager::shared()->clear();
    }

    // Changes the battle data and loads it again.
    void edit(const std::function<void(RTSConfig::RTSCfgFile&)>& change) {
        change(file_);
        // Units made before the edit point at the records of the file they were made from:
        // they and their weapons take their type's new record, as after a restart. The
        // structures are the base's, not the manager's, and need it as much. The weapons'
        // ids are read before the old records go.
        std::vector<Quarvel::IRTSUnit*> units = Quarvel::RTSUnitManager::shared()->getUnits();
        units.insert(units.end(), structures_.begin(), structures_.end());
        std::vector<std::pair<Quarvel::IRTSWeaponModel*, std::string>> weapons;
        for (Quarvel::IRTSUnit* unit : units) {
            for (Quarvel::IRTSWeapon* weapon : unit->getWeapons()) {
                Quarvel::IRTSWeaponModel* model = weapon ? weapon->getModel() : nullptr;
                if (model && model->getConfig()) weapons.emplace_back(model, model->getConfig()->id());
            }
        }
        Quarvel::RTSConfiguration::purge();
        Quarvel::RTSConfiguration::clearFileData();
        loadDataFile(file_);
        for (Quarvel::IRTSUnit* unit : units) {
            if (Quarvel::IRTSUnitModel* model = unit->getModel()) {
                model->setConfig(Quarvel::RTSConfiguration::shared()->getUnit(model->getType()));
            }
        }
        for (const auto& weapon : weapons) {
            weapon.first->setConfig(Quarvel::RTSConfiguration::shared()->getWeapon(weapon.second));
        }
    }

    static RTSConfig::RTSCfgWeapon* weaponIn(RTSConfig::RTSCfgFile& file, const std::string& id) {
        for (RTSConfig::RTSCfgWeapon& weapon : *file.mutable_weapons()) {
            if (weapon.id() == id) return &weapon;
        }
        RTSConfig::RTSCfgWeapon* weapon = file.add_weapons();
        weapon->set_id(id);
        weapon->set_targetstaticattributerequiredfilter(0);
        weapon->set_targetstaticattributeexcludedfilter(0);
        weapon->set_targetdynamicattributefilter(RTSConfig::RTS_UNIT_DYNAMIC_ATTRIBUTES_ENEMY);
        weapon->set_minrange(0);
        weapon->set_maxrange(300);
        weapon->set_rate(20);
        weapon->set_projectilecount(1);
        weapon->set_projectilerate(0);
        weapon->set_randomsize(0);
        weapon->set_projectileid("");
        weapon->set_projectiletype(RTSConfig::RTS_PROJECTILE_TYPE_MELEE);
        return weapon;
    }

    static RTSConfig::RTSCfgEffect* effectIn(RTSConfig::RTSCfgFile& file, const std::string& id,
                                              RTSConfig::RTS_EFFECT_TYPE type, const std::vector<float>& amounts) {
        RTSConfig::RTSCfgEffect* effect = file.add_effects();
        effect->set_id(id);
        effect->set_type(type);
        for (float amount : amounts) effect->add_amounts(amount);
        return effect;
    }

    // A shot's unit type: a flyer of the speed without acceleration, and no picture.
    static void projectileIn(RTSConfig::RTSCfgFile& file, const std::string& id, float speed) {
        RTSConfig::RTSCfgUnit* unit = file.add_units();
        unit->set_id(id);
        unit->set_attributes(0);
        RTSConfig::RTSCfgMover* mover = unit->mutable_mover();
        mover->set_type(RTSConfig::RTS_MOVER_TYPE_FLY);
        mover->set_speed(speed);
        mover->set_acceleration(0);
        mover->set_deceleration(0);
        mover->set_turn(0);
        mover->set_turnslowdown(0);
        unit->mutable_display()->set_displaytype(RTSConfig::RTS_DISPLAY_TYPE_NONE);
        unit->mutable_display()->set_displayid("");
    }

    // Applies the effect ids from the source at the target unit, else at the point.
    static void hit(Quarvel::IRTSUnit* source, Quarvel::IRTSUnit* target, const platform::Vec2& point,
                    const std::vector<std::string>& effects) {
        Quarvel::RTSEffectFactory::shared()->applyEffects(source, target, point, effects, {}, {}, nullptr);
    }

    Quarvel::RTSUnit* soldierAt(Quarvel::IRTSPlayer* player, float x, float y, int id) {
        return spawn(player, "{\"id\": " + std::to_string(id) + ", \"t\": \"302\", \"x\": " + std::to_string(x) +
                                 ", \"y\": " + std::to_string(y) + "}");
    }
    Quarvel::RTSUnit* unitAt(Quarvel::IRTSPlayer* player, const std::string& type, float x, float y, int id) {
        return spawn(player, "{\"id\": " + std::to_string(id) + ", \"t\": \"" + type + "\", \"x\": " +
                                 std::to_string(x) + ", \"y\": " + std::to_string(y) + "}");
    }
    static float life(Quarvel::IRTSUnit* unit) { return unit->getModel()->getLife(); }

    RTSConfig::RTSCfgFile file_;
};

} // namespace testsupport
