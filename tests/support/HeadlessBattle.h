#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "App/QVGameWiring.h"
#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Army/RTSAttack.h"
#include "Foundation/RTSConfiguration.h"
#include "Engine/Effect/QVEffects.h"
#include "Engine/Effect/QVGiblets.h"
#include "Engine/Effect/RTSDotEffectFactory.h"
#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/Effect/RTSOrderTargetEffectFactory.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/Projectile/RTSProjectileFactory.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Upgrade/UpgradeBiz.h"
#include "Engine/Weapon/RTSWeaponFireDot.h"
#include "Engine/Unit/RTSUnit.h"
#include "Platform/Core/Ref.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/RTSBattleHash.h"
#include "Foundation/RTSDirector.h"
#include "Engine/State/IRTSState.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVRandom.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/IQVMode.h"
#include "Game/QVModeAttack.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Game/QVTick.h"
#include "Game/QVBuilding.h"
#include "Platform/Core/Clock.h"
#include "Platform/Files/FileUtils.h"

namespace testsupport {

// A whole battle played headless on the project's fixture data: a base of 80 buildings
// with 20 defence towers, loaded as the game loads a base (its power numbers with it),
// against an army of 60 units in 5 squads, one of them led by the hero, deployed and
// ordered by a script at fixed frames, for the battle timer's 300 s of frames of 0.025 s
// through the game's own frame loop, with the battle clock of a recording. Each frame's
// state goes into the battle's full state hash (QVReplayManager::battleHash).
//
// The caller provides the project's asset folders and a writable folder; setUp() and
// tearDown() empty the battle's singletons, so that battles can follow one another in one
// process.
class HeadlessBattle {
public:
    static constexpr float kFrame = 0.025f;
    static constexpr int kFrames = 12000;   // 300 s
    static constexpr int kFramesPerSecond = 40;
    static constexpr int kGroups = 5;
    static constexpr int kUnitsPerGroup = 12;
    // The battle clock starts at a day of battle time, so that no cool-down stamped "never"
    // (0) blocks the first use.
    static constexpr int64_t kClockStart = 86400000;

    enum class End { None, TimeOut, ArmySpent, BaseDestroyed };

    struct Result {
        int frames = 0;                 // frames played
        End end = End::None;
        int stars = 0;
        int percent = 0;                // destruction
        int timeLeft = 0;               // seconds on the battle timer
        Quarvel::RESOURCE_DATA_2 loot;  // taken in mode 0 (full)
        std::vector<uint64_t> hashes;   // one per frame, when kept
        std::vector<int> survivorIds;   // for the caller to fill
        int hitPictures = 0;            // for the caller to fill
    };

    // One scripted input: at the frame, deploy a squad at a point, or order the whole army
    // to a point, or fire the hero's skill at a point.
    struct Input {
        enum Kind { Deploy, Order, Skill } kind;
        int frame;
        int group;
        platform::Vec2 point;
    };

    // Other sizes: unitsPerGroup soldiers in each squad, the first buildings plots of the base.
    explicit HeadlessBattle(int seed, int unitsPerGroup = kUnitsPerGroup, int buildings = 80)
        : seed_(seed), unitsPerGroup_(unitsPerGroup), buildings_(buildings) {}

    // The battle data as an earlier battle read it, as a session's later battles find it
    // (it is read at login only).
    void setKeepBattleData(bool keep) { keepBattleData_ = keep; }

    // Empties everything a battle leaves behind: units, buildings, the army, the attack
    // session, the recording, the timed lists, effects, shots, paths and upgrade levels.
    static void clearBattle() {
        using namespace Quarvel;
        RTSUnitManager::shared()->clear();
        QVEntityManager::shared()->clear();
        RTSAttack::shared()->clear();
        QVAttack::shared()->clear();
        QVAttack::shared()->setTarget(nullptr);
        QVReplayManager::shared()->clear();
        RTSHerosUtility::shared()->clear();
        RTSDotEffectFactory::shared()->clear();
        RTSOrderTargetEffectFactory::shared()->clear();
        RTSWeaponFireDot::shared()->clear();
        RTSEffectFactory::shared()->clear();
        RTSProjectileFactory::purge();
        RTSPathing::purge();
        RTSMoveUtil::clear();
        RTSEffects::shared()->clear();
        // The pooled pictures: the frame loop alone never plays them out.
        QVEffects::shared()->clear();
        QVGiblets::shared()->clear();
        RTSAbilityFactory::shared()->clear();
        RTSTriggersBiz::shared()->clear();
        UpgradeBiz::clear();
        QVTick::shared()->clear();
        RTSUnit::purgeMoveGuideline();
        RTSGame::shared()->clear();
        platform::AutoreleasePool::shared().drain();
    }

    // The battle data, the configuration, the language and the game's seams, as the game
    // has them when a battle begins.
    static void loadData() {
        using namespace Quarvel;
        installGameWiring();
        RTSConfiguration::shared()->load();
        loadConfiguration();
    }

    // The configuration is installed once, as the start-up handshake does, since a second
    // set-up would add every item's lists again.
    static void loadConfiguration() {
        using namespace Quarvel;
        if (!QVConfigs::shared()->getFlags()) {
            QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
        }
        QVLanguage::shared()->init();
    }

    // A base as the server answers base/load: its buildings and the values of its owner,
    // with more of them given as JSON members ("\"academy\": {...}, ").
    static std::string baseAnswer(const std::string& buildings, const std::string& more = std::string()) {
        return R"({"code": 0, "baseid": 7001, "userid": 7, "name": "fixture", "level": 5, "honor": 100,
                   "resources": {"r1": 12001, "r2": 8003, "r3": 401}, )" +
               more + buildings.substr(1);
    }

    // Loads a base answer as the game loads every base: the world shown before emptied
    // (once one is shown), the research, the world's numbers (stocks, and the power ratio
    // with the towers' slowdown when power is short), the buildings, their step and the
    // path grid.
    static void loadBase(const std::string& answer) {
        using namespace Quarvel;
        QVData* base = QVJson::decode(answer);
        QVModeAttack::shared()->IQVMode::onBaseLoaded(base);
        base->release();
    }

    // Loads the data, the base and the army and, unless the caller starts it its own way,
    // starts the battle.
    void setUp(bool start = true) {
        using namespace Quarvel;
        clearBattle();
        // The battle data is read again (a test may have swapped its file), unless the
        // battle stands for one of a session's.
        installGameWiring();
        if (!keepBattleData_ || RTSConfiguration::shared()->size() == 0) RTSConfiguration::shared()->load();
        loadConfiguration();
        QVModeManager::shared()->setCurrentModeName(3);   // attack
        loadBase(baseAnswer(baseRecord(buildings_)));

        QVData* target = QVJson::decode(R"({"id": 7001, "n": "fixture", "l": 5, "bt": 1,
                                            "rr1": 12001, "rr2": 8003, "rr3": 401})");
        QVBaseObject* object = new QVBaseObject(target);
        QVAttack::shared()->setTarget(object);
        object->release();
        target->release();

        // The attacker's side, with the battle's seed, as an attack record gives it.
        QVData* side = QVJson::decode("{\"rand_seed\": " + std::to_string(seed_) +
                                      ", \"level\": 5, \"basecenter_level\": 3, \"name\": \"raider\"}");
        QVAttack::shared()->setup(side);
        side->release();
        platform::Clock::setMilliseconds(platform::Clock::kVirtualStartMs + kClockStart);

        QVData* army = QVJson::decode(armyRecord(unitsPerGroup_));
        RTSAttack::shared()->setup(army);
        army->release();
        RTSAttack::shared()->renewAttackerIds();
        RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getAttackPlayer());

        // The battle starts as an attack on a player's base does: recorded from here on.
        if (start) QVAttack::shared()->start();
    }

    // The script: a squad every 5 s at the deploy points, the army ordered at the base
    // centre and at towers, the hero's skill on a tower.
    static std::vector<Input> defaultScript() {
        std::vector<Input> script;
        for (int g = 1; g <= kGroups; ++g) {
            script.push_back({Input::Deploy, 1 + (g - 1) * 200, g, Quarvel::RTSAttack::getDeployPoint(g - 1)});
        }
        script.push_back({Input::Order, 1200, 0, cellPoint(18, 18)});
        script.push_back({Input::Skill, 1600, 0, cellPoint(14, 22)});
        script.push_back({Input::Order, 3000, 0, cellPoint(30, 30)});
        script.push_back({Input::Skill, 4000, 0, cellPoint(26, 26)});
        script.push_back({Input::Order, 6000, 0, cellPoint(22, 34)});
        return script;
    }

    void tearDown() { clearBattle(); }

    // Plays up to frames frames, or until the battle is over; with frameTimes, each frame's
    // wall time in seconds (the frame loop, not the hash). A run of the whole battle
    // (kFrames) goes on until the battle's own timer ends it, which its 300 s of once-a-second
    // steps do within a second after the 12,000th frame.
    Result run(const std::vector<Input>& script, int frames, bool keepHashes,
               std::vector<double>* frameTimes = nullptr) {
        using namespace Quarvel;
        Result result;
        size_t next = 0;
        const int last = frames >= kFrames ? frames + kFramesPerSecond : frames;
        for (int frame = 1; frame <= last; ++frame) {
            for (; next < script.size() && script[next].frame <= frame; ++next) apply(script[next]);
            const auto start = std::chrono::steady_clock::now();
            QVTick::shared()->advanceTime(kFrame);
            if (frameTimes) {
                frameTimes->push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            if (keepHashes) result.hashes.push_back(frameHash());
            result.frames = frame;
            if (QVAttack::shared()->isEnded()) break;
        }
        QVAttack* attack = QVAttack::shared();
        const double damaged = QVEntityManager::shared()->getPercentDamaged();
        if (attack->isEnded() && attack->getRemaining() <= 0) {
            result.end = End::TimeOut;   // the battle timer ran out
        } else if (attack->isEnded()) {
            result.end = damaged == 100 ? End::BaseDestroyed : End::ArmySpent;
        } else if (result.frames >= kFrames) {
            // The battle's time is up (its timer is off, a trigger holds it): it ends as
            // the game ends a battle, its recording with it.
            if (IQVMode* mode = QVModeManager::shared()->getCurrentMode()) mode->end();
            attack->setEnded(true);
            result.end = End::TimeOut;
        }
        result.timeLeft = attack->getRemaining();
        result.stars = QVEntityManager::shared()->getAttackStar();
        result.percent = QVEntityManager::shared()->getDamagePercent();
        result.loot = RTSAttack::shared()->getLootResources(false, 0);
        return result;
    }

    // The frame's full battle state hash (QVReplayManager::battleHash), as the recording
    // numbers the units while one runs.
    static uint64_t frameHash() {
        Quarvel::QVReplayManager* replays = Quarvel::QVReplayManager::shared();
        return replays->battleHash(!replays->isReplaying());
    }

    static platform::Vec2 cellPoint(float x, float y) {
        return Quarvel::RTSDirector::getInstance()->gridToLayer(platform::Vec2(x, y), 40);
    }

    // 80 buildings on a 9 x 9 block of 4-cell plots: the base centre in the middle, 20
    // towers (5 of each gun type) spread over the block, the others producers, stores and
    // power plants.
    static std::string baseRecord(int buildings = 80) {
        const int towers[] = {52, 53, 54, 55};
        const int others[] = {1, 2, 3, 4, 6};
        std::string json = R"({"buildingdata": [)";
        int id = 0;
        int towerCount = 0;
        int otherCount = 0;
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                if (id == buildings) break;
                int type = 0;
                if (row == 4 && column == 4) {
                    type = 14;
                } else if ((row + column) % 4 == 1 && towerCount < 20) {
                    type = towers[towerCount++ % 4];
                } else {
                    type = others[otherCount++ % 5];
                }
                if (id > 0) json += ",";
                json += "{\"id\": " + std::to_string(++id) + ", \"t\": " + std::to_string(type) +
                        ", \"l\": 1, \"x\": " + std::to_string(6 + column * 4) + ", \"y\": " +
                        std::to_string(6 + row * 4) + "}";
            }
        }
        return json + "]}";
    }

    // Five squads of 12: riflemen, rocket soldiers, tanks, riflemen and helicopters; the
    // hero leads the first.
    static std::string armyRecord(int unitsPerGroup = kUnitsPerGroup) {
        const int types[kGroups] = {302, 303, 310, 302, 314};
        std::string json = R"({"monsters": [)";
        int id = 500;
        for (int g = 0; g < kGroups; ++g) {
            for (int k = 0; k < unitsPerGroup; ++k) {
                if (id > 500) json += ",";
                json += "{\"id\": " + std::to_string(++id) + ", \"t\": " + std::to_string(types[g]) +
                        ", \"c\": " + std::to_string(g + 1) + "}";
            }
        }
        json += R"(], "heroes": [{"id": 900, "t": 6009, "c": 1, "q": 3, "l": 5, "sexp": 0}]})";
        return json;
    }

private:
    void apply(const Input& input) {
        using namespace Quarvel;
        RTSUnitManager* units = RTSUnitManager::shared();
        switch (input.kind) {
        case Input::Deploy:
            RTSAttack::shared()->spawn(input.group, input.point);
            break;
        case Input::Order:
            units->setSelect(true, 0);
            units->order(input.point);
            break;
        case Input::Skill:
            for (RTSHero* hero : units->getHeroes()) {
                if (hero->getModel()) RTSHerosUtility::shared()->fireSkill(hero, input.point, nullptr);
            }
            break;
        }
    }

    int seed_;
    int unitsPerGroup_;
    int buildings_;
    bool keepBattleData_ = false;
};

} // namespace testsupport
