#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "HashLog.h"
#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Foundation/QVBaseObject.h"
#include "Foundation/QVBitPacker.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Game/QVABTest.h"
#include "Game/QVAttack.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVModeReplay.h"
#include "Game/QVReplayManager.h"
#include "Game/QVTick.h"
#include "Game/QVBuilding.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "Foundation/IQVGameLayer.h"
#include "support/HeadlessBattle.h"

namespace testsupport {

// The replay sweep: battles drawn from a seed (a base of 80 buildings with 8 to 20 towers
// of six kinds, some short of power; an army of 1 to 5 squads, most led by a hero; frames
// of 16 to 40 ms with a few of 0.3 to 45 s; every input code, retreats and stance changes
// among them; the camera zoomed and panned in the battle and in its replays), each played
// through the game's own frame loop and recorded, then replayed from its recording at 1x,
// 2x and 4x, one battle after another in one process as a player's device plays them.
// Every frame's full state hash (the launcher's log, HashLog) and the end result of each
// replay must be the battle's.
//
// Everything is drawn from the seed by the sweep's own generator, never a library
// distribution, so that every build and compiler plays the same battles.
class ReplaySweep {
public:
    // A small generator of the sweep's own (xorshift64*).
    class Draw {
    public:
        explicit Draw(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
            if (state_ == 0) state_ = 1;
        }
        uint64_t next() {
            state_ ^= state_ >> 12;
            state_ ^= state_ << 25;
            state_ ^= state_ >> 27;
            return state_ * 0x2545F4914F6CDD1Dull;
        }
        // lo .. hi, both included.
        int between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
        bool chance(int percent) { return between(1, 100) <= percent; }

    private:
        uint64_t state_;
    };

    // An input of the player, given between two frames.
    struct Input {
        enum Kind { SelectGroup, SelectAll, SelectNone, OrderPoint, OrderBuilding, Skill, AutoBattle, Deploy, Retreat };
        int frame;
        Kind kind;
        int group;              // SelectGroup, Deploy
        platform::Vec2 point;   // OrderPoint, Skill, Deploy
        int pick;               // OrderBuilding, Skill: which standing building
    };
    // The camera between two frames (of the battle, or real frames of a replay).
    struct Camera {
        int frame;
        float scale;
        platform::Vec2 position;
    };

    struct Battle {
        int seed = 0;
        std::string base;          // as base/load answers it
        std::string army;          // the attack record: seed, monsters, heroes
        int towers = 0;
        bool shortOfPower = false;
        bool walkIn = false;       // spawned in the visited base and walked in before the attack
        bool autoBattle = true;
        std::vector<int> heldBack;   // squads deployed during the battle
        bool retreat = false;
        std::vector<float> frames;   // the battle's frame times, at most this many frames
        std::vector<Input> inputs;
        std::vector<Camera> battleCamera;
        std::vector<Camera> replayCamera;
    };

    // One recorded battle or one replay of it.
    struct Run {
        std::vector<uint64_t> hashes;   // every frame's, as it ended
        int frames = 0;
        int stars = -1;
        int percent = -1;
        int loot[3] = {-1, -1, -1};
        std::string stream;             // the recording, bytes
        std::vector<int> codes;         // the action codes in the stream, in order
        int longestFrame = 0;           // ms, as recorded
        std::vector<std::string> parted;   // a replay's first differing frame and fields
    };

    static constexpr int kGroupsMost = 5;
    static constexpr int kFramesMost = 2200;

    // --- the battles -------------------------------------------------------------------

    static Battle draw(int seed) {
        Draw d(static_cast<uint64_t>(seed));
        Battle b;
        b.seed = seed;
        b.shortOfPower = d.chance(30);
        // Now and then an army that takes the base centre, against few towers.
        const bool strong = d.chance(25);
        b.towers = strong ? d.between(8, 10) : d.between(8, 20);
        b.base = baseOf(d, b.towers, b.shortOfPower);
        const int groups = strong ? kGroupsMost : d.between(1, kGroupsMost);
        const bool hero = d.chance(80);
        b.army = armyOf(d, seed, groups, hero, strong);
        b.walkIn = d.chance(40);
        b.autoBattle = d.chance(60);
        if (!b.walkIn && groups > 1) {
            for (int g = 2; g <= groups; ++g) {
                if (d.chance(35)) b.heldBack.push_back(g);
            }
        }
        b.retreat = d.chance(40);

        const int length = d.between(1200, kFramesMost);
        for (int f = 0; f < length; ++f) b.frames.push_back(static_cast<float>(d.between(16, 40)) / 1000.0f);
        // A few long frames: the device was busy, or the app away.
        const int longOnes = d.between(0, 3);
        for (int i = 0; i < longOnes; ++i) {
            const int at = d.between(50, length - 50);
            b.frames[static_cast<size_t>(at)] =
                d.chance(30) ? static_cast<float>(d.between(16500, 45000)) / 1000.0f
                             : static_cast<float>(d.between(300, 3000)) / 1000.0f;
        }

        // Every input code, spread over the battle.
        const auto at = [&](int from, int to) { return d.between(from * length / 100, to * length / 100); };
        // Every draw its own statement: the order in which a call's arguments are worked out
        // is the compiler's, and g++ and clang take them in other orders.
        const auto cell = [&]() {
            const int x = d.between(8, 38);
            const int y = d.between(8, 38);
            return HeadlessBattle::cellPoint(static_cast<float>(x), static_cast<float>(y));
        };
        b.inputs.push_back({at(1, 5), Input::SelectGroup, d.between(1, groups), {}, 0});
        b.inputs.push_back({at(5, 10), Input::OrderPoint, 0, cell(), 0});
        b.inputs.push_back({at(10, 15), Input::SelectAll, 0, {}, 0});
        // The base centre first (the 41st building): a battle that takes it has loot.
        b.inputs.push_back({at(15, 20), Input::OrderBuilding, 0, {}, 40});
        b.inputs.push_back({at(20, 25), Input::Skill, 0, {}, d.between(0, 79)});
        b.inputs.push_back({at(25, 30), Input::AutoBattle, 0, {}, 0});
        b.inputs.push_back({at(30, 35), Input::SelectNone, 0, {}, 0});
        b.inputs.push_back({at(35, 40), Input::SelectAll, 0, {}, 0});
        b.inputs.push_back({at(40, 45), Input::OrderPoint, 0, cell(), 0});
        b.inputs.push_back({at(45, 50), Input::AutoBattle, 0, {}, 0});
        b.inputs.push_back({at(50, 55), Input::Skill, 0, {}, d.between(0, 79)});
        b.inputs.push_back({at(55, 60), Input::SelectGroup, d.between(1, groups), {}, 0});
        b.inputs.push_back({at(60, 65), Input::OrderBuilding, 0, {}, d.between(0, 79)});
        b.inputs.push_back({at(65, 70), Input::Skill, 0, {}, d.between(0, 79)});
        for (size_t i = 0; i < b.heldBack.size(); ++i) {
            const int point = d.between(0, 4);
            b.inputs.push_back({at(2, 40), Input::Deploy, b.heldBack[i], Quarvel::RTSAttack::getDeployPoint(point), 0});
        }
        if (b.retreat) b.inputs.push_back({at(70, 85), Input::Retreat, 0, {}, 0});
        std::stable_sort(b.inputs.begin(), b.inputs.end(),
                         [](const Input& x, const Input& y) { return x.frame < y.frame; });
        // A player gives one input a frame: a recording keeps the last input of each frame.
        for (size_t i = 1; i < b.inputs.size(); ++i) {
            if (b.inputs[i].frame <= b.inputs[i - 1].frame) b.inputs[i].frame = b.inputs[i - 1].frame + 1;
        }

        // The player looks around: zooms and pans, in the battle and, otherwise, in each replay.
        const auto camera = [&](std::vector<Camera>& out, int count) {
            for (int i = 0; i < count; ++i) {
                const int frame = d.between(1, length - 1);
                const int scale = d.between(50, 150);
                const int x = d.between(-400, 400);
                const int y = d.between(-300, 300);
                out.push_back({frame, static_cast<float>(scale) / 100.0f,
                               platform::Vec2(static_cast<float>(x), static_cast<float>(y))});
            }
            std::stable_sort(out.begin(), out.end(), [](const Camera& x, const Camera& y) { return x.frame < y.frame; });
        };
        camera(b.battleCamera, d.between(2, 6));
        camera(b.replayCamera, d.between(2, 6));
        return b;
    }

    // --- playing ---------------------------------------------------------------------

    // The process as the game has it before its first battle: data, seams, the game layer
    // in a running scene. Once per process; later battles follow the game's own clearing.
    static void startProcess() {
        using namespace Quarvel;
        HeadlessBattle::clearBattle();
        HeadlessBattle::loadData();
        QVReplayManager::shared()->initialize();
        platform::Scene* scene = platform::Scene::create();
        platform::Director::shared().runWithScene(scene);
        IQVGameLayer* layer = IQVGameLayer::shared();
        layer->setup();
        scene->addChild(layer);
        // A world is on screen from now on: every base load empties it first.
        QVGameWorld::shared()->setRendered(true);
        quarvel_launcher::HashLog::reset();
    }

    // The battle played and recorded; keepFields keeps every frame's fields too, for the
    // report of a replay that parts.
    static Run record(const Battle& b, bool keepFields) {
        using namespace Quarvel;
        quarvel_launcher::HashLog::watch(keepFields);
        QVABTest::shared()->replay = true;
        QVABTest::shared()->autoBattle = b.autoBattle;
        QVModeManager* modes = QVModeManager::shared();
        modes->setIdle(true);
        modes->setCurrentModeName(b.walkIn ? GAME_MODE_VIEW : GAME_MODE_ATTACK);
        HeadlessBattle::loadBase(b.base);

        // The visited base's session and army, as a base load prepares them.
        QVAttack* attack = QVAttack::shared();
        attack->clear();
        QVData* target = QVJson::decode(R"({"id": 7001, "u": 7, "n": "fixture", "l": 5, "bt": 1,
                                            "rr1": 12001, "rr2": 8003, "rr3": 401})");
        QVBaseObject* object = new QVBaseObject(target);
        attack->setTarget(object);
        object->release();
        target->release();
        QVData* army = QVJson::decode(b.army);
        attack->setup(army);
        RTSAttack::shared()->setup(army);
        army->release();
        RTSAttack::shared()->renewAttackerIds();
        RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getAttackPlayer());
        RTSAttack* squads = RTSAttack::shared();
        if (b.walkIn) {
            // Spawned on the visited base, the squads walk to their entry points before the
            // player touches attack.
            squads->spawnAll();
            for (int f = 0; f < 80; ++f) QVTick::shared()->advanceTime(0.025f);
            modes->switchTo(GAME_MODE_ATTACK, 0, 0);
        } else {
            // Straight into the attack, on the entry points; the squads held back enter later.
            squads->spawnAll(b.heldBack);
            attack->start();
        }

        Run run;
        QVReplayManager* replays = QVReplayManager::shared();
        size_t nextInput = 0;
        size_t nextCamera = 0;
        for (size_t f = 0; f < b.frames.size() && replays->isRecording(); ++f) {
            const int frame = static_cast<int>(f) + 1;
            for (; nextInput < b.inputs.size() && b.inputs[nextInput].frame <= frame; ++nextInput) give(b.inputs[nextInput]);
            for (; nextCamera < b.battleCamera.size() && b.battleCamera[nextCamera].frame <= frame; ++nextCamera) {
                look(b.battleCamera[nextCamera]);
            }
            QVTick::shared()->advanceTime(b.frames[f]);
        }
        // Not over by itself within its frames: the player ends it, between two frames. The
        // result is the battle's as its last recorded frame left it; the frame after it,
        // in which the recording stops, is no part of the battle.
        const bool endedByPlayer = replays->isRecording();
        if (endedByPlayer) {
            if (IQVMode* mode = modes->getCurrentMode()) mode->end();
        }
        run.hashes = quarvel_launcher::HashLog::lastAttack();
        run.frames = replays->getRecordedFrames();
        result(run);
        if (endedByPlayer) QVTick::shared()->advanceTime(0.025f);
        replays->writeStream(run.stream);
        readCodes(run);
        return run;
    }

    // The recording played back at the speed, as the replay mode plays it.
    static Run replay(const Battle& b, const std::string& stream, int speed) {
        using namespace Quarvel;
        QVModeManager* modes = QVModeManager::shared();
        modes->setIdle(true);
        modes->setCurrentModeName(GAME_MODE_REPLAY);
        QVModeReplay::shared()->start(stream);
        QVReplayManager* replays = QVReplayManager::shared();
        Run run;
        if (!replays->isReplaying()) return run;
        replays->setSpeed(speed);
        size_t nextCamera = 0;
        for (int call = 1; replays->isReplaying() && call < 100000; ++call) {
            for (; nextCamera < b.replayCamera.size() && b.replayCamera[nextCamera].frame <= call; ++nextCamera) {
                look(b.replayCamera[nextCamera]);
            }
            replays->advanceTime();
        }
        run.hashes = quarvel_launcher::HashLog::lastReplay();
        run.frames = replays->getPlayedFrames();
        run.parted = quarvel_launcher::HashLog::lastDifference();
        result(run);
        return run;
    }

    // What differs between a battle and a replay of it, one line each; empty when none.
    static std::vector<std::string> compare(const Run& battle, const Run& played) {
        std::vector<std::string> out;
        if (played.frames != battle.frames) {
            out.push_back("played " + std::to_string(played.frames) + " of " + std::to_string(battle.frames) + " frames");
        }
        const size_t n = std::min(battle.hashes.size(), played.hashes.size());
        for (size_t f = 0; f < n; ++f) {
            if (battle.hashes[f] == played.hashes[f]) continue;
            out.push_back("frame " + std::to_string(f) + " parts");
            for (const std::string& line : played.parted) out.push_back("  " + line);
            break;
        }
        if (battle.hashes.size() != played.hashes.size()) {
            out.push_back(std::to_string(played.hashes.size()) + " frames hashed of " +
                          std::to_string(battle.hashes.size()));
        }
        if (played.stars != battle.stars) out.push_back("stars " + std::to_string(played.stars) + " vs " + std::to_string(battle.stars));
        if (played.percent != battle.percent) {
            out.push_back("destruction " + std::to_string(played.percent) + " % vs " + std::to_string(battle.percent) + " %");
        }
        for (int r = 0; r < 3; ++r) {
            if (played.loot[r] != battle.loot[r]) {
                out.push_back("loot r" + std::to_string(r + 1) + " " + std::to_string(played.loot[r]) + " vs " +
                              std::to_string(battle.loot[r]));
            }
        }
        return out;
    }

    // A digest of a run's frame hashes, to compare two builds' runs by.
    static uint64_t digest(const std::vector<uint64_t>& hashes) {
        uint64_t h = 1469598103934665603ull;
        for (uint64_t v : hashes) h = (h ^ v) * 1099511628211ull;
        return h;
    }

    // A battle recorded and replayed at the three speeds: what went wrong, one line each
    // (empty: nothing). A battle that parts is recorded and replayed again with the fields
    // kept, so that the report names them. The recorded run is handed back.
    static std::vector<std::string> sweep(int seed, Run* recorded = nullptr, std::vector<Run>* replays = nullptr) {
        const Battle b = draw(seed);
        const Run battle = record(b, getenv("QV_SWEEP_FIELDS") != nullptr);
        std::vector<std::string> failures;
        if (battle.frames == 0) failures.push_back("seed " + std::to_string(seed) + ": nothing was recorded");
        for (int speed : {1, 2, 4}) {
            Run played = replay(b, battle.stream, speed);
            std::vector<std::string> parts = compare(battle, played);
            if (!parts.empty()) {
                // Once more with every frame's fields kept, for their names and values.
                const Run again = record(b, true);
                const Run playedAgain = replay(b, again.stream, speed);
                if (again.hashes != battle.hashes || again.stream != battle.stream) {
                    parts.push_back("recorded again the battle is another");
                }
                const std::vector<std::string> second = compare(again, playedAgain);
                if (second.empty()) parts.push_back("recorded and replayed again it agrees");
                for (const std::string& line : second) parts.push_back("again: " + line);
                played = playedAgain;
            }
            for (const std::string& line : parts) {
                failures.push_back("seed " + std::to_string(seed) + " at " + std::to_string(speed) + "x: " + line);
            }
            if (replays) replays->push_back(played);
        }
        if (recorded) *recorded = battle;
        return failures;
    }

private:
    static void give(const Input& input) {
        using namespace Quarvel;
        RTSUnitManager* units = RTSUnitManager::shared();
        switch (input.kind) {
        case Input::SelectGroup:
            units->setSelect(false, 0);
            units->setSelect(true, static_cast<unsigned>(input.group));
            break;
        case Input::SelectAll:
            units->setSelect(true, 0);
            break;
        case Input::SelectNone:
            units->setSelect(false, 0);
            break;
        case Input::OrderPoint:
            units->order(input.point);
            break;
        case Input::OrderBuilding:
            if (IRTSUnit* building = standing(input.pick)) units->order(building);
            break;
        case Input::Skill: {
            IRTSUnit* building = standing(input.pick);
            if (!building) break;
            const platform::Vec2 at = building->getModel()->getPosition();
            for (RTSHero* hero : units->getHeroes()) {
                if (hero->getModel() && hero->getModel()->getContainer() != 0 && hero->getModel()->isAlive()) {
                    RTSHerosUtility::shared()->fireSkill(hero, at, nullptr);
                    break;
                }
            }
            break;
        }
        case Input::AutoBattle: {
            // The deploy panel's automatic-battle toggle: the stance of the whole army.
            QVABTest* switches = QVABTest::shared();
            switches->autoBattle = !switches->autoBattle;
            QVReplayManager::shared()->recordSetAI();
            units->changeStance(switches->autoBattle ? 1 : 2, true);
            break;
        }
        case Input::Deploy:
            RTSAttack::shared()->spawn(input.group, input.point);
            break;
        case Input::Retreat:
            units->retreat();
            break;
        }
    }

    // The pick-th standing building of the base (counted round), or null.
    static Quarvel::IRTSUnit* standing(int pick) {
        using namespace Quarvel;
        std::vector<IRTSUnit*> found;
        for (const auto& entry : QVEntityManager::shared()->getEntities()) {
            QVBuilding* building = entry.second;
            if (building->getModel() && building->getModel()->isAlive() && building->isPlaced()) found.push_back(building);
        }
        return found.empty() ? nullptr : found[static_cast<size_t>(pick) % found.size()];
    }

    static void look(const Camera& camera) {
        Quarvel::IQVGameLayer* layer = Quarvel::IQVGameLayer::shared();
        if (!layer) return;
        layer->setScale(camera.scale);
        layer->setPosition(camera.position);
    }

    static void result(Run& run) {
        using namespace Quarvel;
        run.stars = QVEntityManager::shared()->getAttackStar();
        run.percent = QVEntityManager::shared()->getDamagePercent();
        const RESOURCE_DATA_2 loot = RTSAttack::shared()->getLootResources(false, 0);
        run.loot[0] = loot.r1;
        run.loot[1] = loot.r2;
        run.loot[2] = loot.r3;
    }

    // The action codes of a recording and its longest frame, read from the stream by the
    // recording format alone (a reader of the sweep's own, which leaves the replay
    // manager as the game left it).
    static void readCodes(Run& run) {
        using namespace Quarvel;
        QVReplayManager* replays = QVReplayManager::shared();
        QVBitPacker in;
        in.init(run.stream);
        in.moveCursor(48);
        const int frames = in.getInteger(16, true);
        in.getInteger(16, true);
        in.getLong(48, true);
        in.getLong(32, true);
        const int entities = in.getInteger(10, true);
        for (int i = 0; i < entities && !in.failed(); ++i) {
            const int kind = in.getInteger(2, true);
            in.getInteger(10, true);
            if (kind == 0) {
                in.getInteger(12, false);
                in.getInteger(12, false);
                const int type = replays->getTypeByIndex(in.getInteger(7, true), MAPPING_BUILDING);
                in.getInteger(5, true);
                in.getBit();
                in.getBit();
                if (type == 1 || type == 2) {
                    in.getBit();
                    in.getLong(32, true);
                }
                if (type == 56) in.getBit();
            } else {
                in.getInteger(7, true);
                in.getInteger(4, true);
                if (kind == 1) {
                    in.getInteger(3, true);
                    in.getInteger(8, true);
                    in.getLong(32, true);
                }
            }
        }
        for (int side = 0; side < 2; ++side) {
            const int research = in.getInteger(5, true);
            for (int i = 0; i < research; ++i) {
                in.getInteger(5, true);
                in.getInteger(5, true);
                in.getBit();
            }
            for (int v = 0; v < 7; ++v) in.getLong(32, true);
            in.getInteger(7, true);
            in.getInteger(5, true);
            in.getInteger(8, true);
            in.getString();
            in.getString();
            in.getBit();
        }
        for (int f = 0; f < frames && !in.failed(); ++f) {
            const int ms = in.getInteger(in.getBit() ? 14 : 8, true);
            run.longestFrame = std::max(run.longestFrame, ms);
            if (!in.getBit()) continue;
            const int code = in.getInteger(4, true);
            run.codes.push_back(code);
            switch (code) {
            case 1: in.getBit(); break;
            case 2: in.getInteger(12, false); in.getInteger(12, false); in.getInteger(4, true); break;
            case 3: in.getInteger(4, true); break;
            case 6: in.getInteger(12, false); in.getInteger(12, false); break;
            case 7: in.getInteger(10, true); break;
            case 8:
                in.getInteger(7, true);
                in.getInteger(10, true);
                in.getInteger(12, false);
                in.getInteger(12, false);
                break;
            default: break;
            }
        }
        if (in.failed()) run.codes.push_back(-1);
    }

    static std::string baseOf(Draw& d, int towers, bool shortOfPower) {
        const int towerKinds[] = {52, 53, 54, 55, 58, 59};
        const int others[] = {1, 2, 3, 4, 1, 2};
        // Power for the towers, or less than they use.
        int plants = shortOfPower ? d.between(0, 1) : 5;
        std::string json = R"({"buildingdata": [)";
        int id = 0;
        int placedTowers = 0;
        // Nine by nine cells of four on the map of 40 cells a side: the widest building (a
        // side of 3) ends inside it, since a building out of the map is left out.
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                if (id == 80) break;
                int type = 0;
                int level = 1;
                if (row == 4 && column == 4) {
                    type = 14;
                } else if ((row * 9 + column) % 4 == 1 && placedTowers < towers) {
                    type = towerKinds[placedTowers++ % 6];
                } else if (plants > 0 && (row + column) % 5 == 0) {
                    type = 6;
                    level = 3;
                    --plants;
                } else {
                    type = others[d.between(0, 5)];
                }
                if (id > 0) json += ",";
                json += "{\"id\": " + std::to_string(++id) + ", \"t\": " + std::to_string(type) + ", \"l\": " +
                        std::to_string(level) + ", \"x\": " + std::to_string(4 + column * 4) + ", \"y\": " +
                        std::to_string(4 + row * 4);
                // Factories with their stock, producing or not.
                if (type == 1 || type == 2) {
                    const int stored = d.between(0, 400);
                    const int producing = d.between(0, 1);
                    json += ", \"st\": " + std::to_string(stored) + ", \"pr\": " + std::to_string(producing);
                }
                json += "}";
            }
        }
        // The defender's research and union, which its base brings.
        const int rockets = d.between(1, 3);
        const int tanks = d.between(1, 2);
        const int flag = d.between(0, 9);
        const bool longName = d.chance(50);
        const std::string more = "\"academy\": {\"303\": {\"l\": " + std::to_string(rockets) +
                                 "}, \"310\": {\"l\": " + std::to_string(tanks) +
                                 "}}, \"unionid\": 41, \"flag\": " + std::to_string(flag) +
                                 ", \"unionname\": \"" + (longName ? "Ironclad" : "Ox") + "\", ";
        return HeadlessBattle::baseAnswer(json + "]}", more);
    }

    static std::string armyOf(Draw& d, int seed, int groups, bool hero, bool strong) {
        const int types[] = {302, 303, 310, 314};
        // The attacker's research, honour and union come with the attack.
        const int honor = d.between(0, 900);
        const int flag = d.between(0, 9);
        const int riflemen = d.between(1, 3);
        const int helicopters = d.between(1, 2);
        std::string json = "{\"rand_seed\": " + std::to_string(1000 + seed * 7919) +
                           ", \"level\": 5, \"basecenter_level\": 3, \"name\": \"raider" + std::to_string(seed % 7) +
                           "\", \"honor\": " + std::to_string(honor) + ", \"flag\": " + std::to_string(flag) +
                           ", \"unionname\": \"Wolves\", \"academy\": {\"302\": {\"l\": " + std::to_string(riflemen) +
                           "}, \"314\": {\"l\": " + std::to_string(helicopters) + "}}, \"monsters\": [";
        int id = 500;
        for (int g = 1; g <= groups; ++g) {
            const int type = types[strong ? d.between(2, 3) : d.between(0, 3)];
            const int count = strong ? d.between(12, 16) : d.between(5, 14);
            for (int k = 0; k < count; ++k) {
                if (id > 500) json += ",";
                json += "{\"id\": " + std::to_string(++id) + ", \"t\": " + std::to_string(type) + ", \"c\": " +
                        std::to_string(g) + "}";
            }
        }
        json += "], \"heroes\": [";
        if (hero) {
            const int type = d.chance(75) ? 6011 : 6009;
            json += "{\"id\": 900, \"t\": " + std::to_string(type) + ", \"c\": " + std::to_string(d.between(1, groups)) +
                    ", \"q\": 3, \"l\": 5, \"sexp\": 0}";
        }
        return json + "]}";
    }
};

} // namespace testsupport
