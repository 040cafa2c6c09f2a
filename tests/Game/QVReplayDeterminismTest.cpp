#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Foundation/RTSConfiguration.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeReplay.h"
#include "Game/QVABTest.h"
#include "HashLog.h"
#include "support/HeadlessBattle.h"
#include "support/ModeWorld.h"

namespace {

using namespace Quarvel;
using quarvel_launcher::HashLog;
using testsupport::HeadlessBattle;
using testsupport::ModeWorldTest;

// How a recorded battle begins.
enum class Start {
    Touch,    // the attack button, between two frames, from a base viewed a moment ago
    Second,   // the switch held back while a save was awaited, made by the once-a-second step
};

// What a battle showed: one hash per recorded frame, and its result.
struct Outcome {
    std::vector<uint64_t> hashes;
    int stars = -1;
    int percent = -1;
    int loot[3] = {-1, -1, -1};
    std::string stream;   // the whole recording, standard base64
};

// The army issue's fixture battle attacks player 9's base on the loopback server, with an
// input of every action code, jittered frames and one of 20 s, autosaves and an end; the
// recording comes back from the server and plays at 1x, 2x and 4x as the same battle.
class QVReplayDeterminismTest : public ModeWorldTest {
protected:
    static constexpr int kSeed = 20261227;
    // The frame in which the hero's barrage is touched (never when below 1).
    static inline int fireFrame_ = 20;
    // The inputs: every action code, or two squads deployed from the panel.
    static inline bool twoDeploys_ = false;

    void SetUp() override {
        ModeWorldTest::SetUp();
        HeadlessBattle::clearBattle();
        installChargingHero();
        // The launcher's log of the battle's frames, which names the fields of the first
        // frame in which a replay parts from its battle.
        HashLog::reset();
        HashLog::watch();
    }
    void TearDown() override {
        HashLog::reset();
        HeadlessBattle::clearBattle();
        // The battle data read for this test's hero stays with the process otherwise.
        RTSConfiguration::clearFileData();
        ModeWorldTest::TearDown();
    }

    // The fixture's hero as one whose skill costs energy: it carries only its barrage (80
    // energy, aimed at a point) and gains 100 energy on entering the field, so that its
    // skill is fired as a player fires it, through the energy and cool-down checks, and a
    // replay that repeated only the volley would keep the hero's energy apart.
    void installChargingHero() {
        using namespace RTSConfig;
        RTSConfiguration::clearFileData();
        platform::FileUtils& files = platform::FileUtils::shared();
        bool ok = false;
        const std::vector<uint8_t> bytes =
            files.getDataFromFile(files.fullPathForFilename(RTSConfiguration::kDataFile), &ok);
        RTSCfgFile file;
        ASSERT_TRUE(ok && file.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())));
        for (RTSCfgUnit& unit : *file.mutable_units()) {
            if (unit.id() != "6009") continue;
            unit.clear_weapons();
            unit.add_weapons("w_hero_barrage");
            unit.add_abilities("pa_hero_charge");
        }
        RTSCfgPassiveAbility* charge = file.add_passive();
        charge->set_id("pa_hero_charge");
        charge->set_event(RTS_UNIT_EVENT_ENTER_BATTLE);
        charge->add_effects("e_hero_charge");
        RTSCfgEffect* effect = file.add_effects();
        effect->set_id("e_hero_charge");
        effect->set_type(RTS_EFFECT_TYPE_ENERGY);
        effect->add_amounts(100);   // on the hero alone
        const std::string folder = writablePath() + "charging/";
        std::filesystem::create_directories(folder + "config");
        const std::string edited = file.SerializePartialAsString();
        files.writeDataToFile(std::vector<uint8_t>(edited.begin(), edited.end()),
                              folder + RTSConfiguration::kDataFile);
        files.addSearchPath(folder, true);
    }

    static void result(Outcome& outcome) {
        outcome.stars = QVEntityManager::shared()->getAttackStar();
        outcome.percent = QVEntityManager::shared()->getDamagePercent();
        const RESOURCE_DATA_2 loot = RTSAttack::shared()->getLootResources(false, 0);
        outcome.loot[0] = loot.r1;
        outcome.loot[1] = loot.r2;
        outcome.loot[2] = loot.r3;
    }

    // One input of the script, given between two frames as a player would.
    static void input(int frame) {
        if (twoDeploys_) {
            deploys(frame);
            return;
        }
        RTSUnitManager* units = RTSUnitManager::shared();
        QVReplayManager* replays = QVReplayManager::shared();
        switch (frame) {
        case 40:
            // A deploy of a squad the army does not have: the action reaches the stream and
            // nothing happens, in the battle or in its replay. (A recorded deploy is a squad
            // entering during the battle: the replay leaves it off the field until then.)
            replays->recordUnitDeployment(100, 100, 9);
            break;
        case 60:
            units->setSelect(true, 1);
            break;
        case 61:
            units->order(HeadlessBattle::cellPoint(18, 18));
            break;
        case 300:
            units->setSelect(true, 0);
            break;
        case 301:
            for (const auto& entry : QVEntityManager::shared()->getEntities()) {
                if (entry.second->getWeapon() && entry.second->getModel() && entry.second->getModel()->isAlive()) {
                    units->order(entry.second);
                    break;
                }
            }
            break;
        case 900: {
            // The deploy panel's automatic-battle toggle.
            QVABTest* switches = QVABTest::shared();
            switches->autoBattle = !switches->autoBattle;
            replays->recordSetAI();
            units->changeStance(switches->autoBattle ? 1 : 2, true);
            break;
        }
        case 1100:
            units->setSelect(false, 0);
            break;
        case 1500:
            units->setSelect(true, 0);
            break;
        case 1501:
            units->order(HeadlessBattle::cellPoint(30, 30));
            break;
        case 7000:
            units->retreat();
            break;
        default:
            // The hero's barrage on a tower, touched as a player touches it, soon after the
            // hero came with its energy.
            if (frame == fireFrame_) {
                IRTSUnit* tower = nullptr;
                for (const auto& entry : QVEntityManager::shared()->getEntities()) {
                    if (entry.second->getWeapon() && entry.second->getModel() && entry.second->getModel()->isAlive()) {
                        tower = entry.second;
                        break;
                    }
                }
                for (RTSHero* hero : units->getHeroes()) {
                    if (hero->getModel() && tower) {
                        EXPECT_FLOAT_EQ(100, hero->getModel()->getEnergy()) << "charged on entering the field";
                        const platform::Vec2 at = tower->getModel()->getPosition() + platform::Vec2(0.6f, 0.6f);
                        EXPECT_TRUE(RTSHerosUtility::shared()->fireSkill(hero, at, tower));
                        EXPECT_FLOAT_EQ(20, hero->getModel()->getEnergy()) << "the barrage took its 80";
                        EXPECT_FALSE(RTSHerosUtility::shared()->fireSkill(hero, at, tower)) << "cooling down";
                        break;
                    }
                }
            }
            break;
        }
    }

    // The deploy panel's road: a slot's touch (every unit unselected, then the slot's squad
    // selected) and, a frame later, a touch on the field that sends the squad there; the
    // second squad some seconds later, while the others wait at their deploy points.
    static void deploys(int frame) {
        RTSUnitManager* units = RTSUnitManager::shared();
        switch (frame) {
        case 3:
        case 150:
            units->setSelect(false, 0);
            units->setSelect(true, frame == 3 ? 1 : 2);
            break;
        case 4:
            units->order(HeadlessBattle::cellPoint(18, 18));
            break;
        case 151:
            units->order(HeadlessBattle::cellPoint(22, 16));
            break;
        default:
            break;
        }
    }

    // Frames of 16 to 40 ms from a fixed generator, and one of 20 s.
    static float frameTime(int frame, uint32_t& state) {
        if (frame == 2000) return 20.0f;
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(16 + (state >> 16) % 25) / 1000.0f;
    }

    // The battle recorded, saved piece by piece and closed on the server.
    Outcome record(Start start, int& twentySecondFrame) {
        HeadlessBattle battle(kSeed);
        battle.setUp(false);
        QVReplayManager::shared()->initialize();
        // Squads deployed by hand fight where they are sent: the automatic battle is off.
        QVABTest::shared()->autoBattle = !twoDeploys_;
        QVGameWorld* world = QVGameWorld::shared();
        world->setUserId(9);
        world->setBaseId(10);
        world->setCapacity(0, 100000);
        world->setResurce(0, 100000);
        QVData* target = QVJson::decode(R"({"id": 10, "u": 9, "n": "fixture", "l": 5, "bt": 1, "rr1": 12001})");
        QVBaseObject* object = new QVBaseObject(target);
        QVAttack::shared()->setTarget(object);
        object->release();
        target->release();
        // The visited base, its army spawned as the view does.
        QVModeManager* modes = QVModeManager::shared();
        modes->setCurrentModeName(GAME_MODE_VIEW);
        RTSAttack::shared()->spawnAll();
        modes->setSecondsCounter(10);
        if (start == Start::Second) modes->setIdle(false);   // a save still awaits its answer
        EXPECT_TRUE(QVAttack::shared()->attackViewBase(false));
        QVReplayManager* replays = QVReplayManager::shared();
        EXPECT_EQ(start == Start::Touch, replays->isRecording());
        if (start == Start::Second) modes->setIdle(true);    // its answer came

        Outcome outcome;
        uint32_t jitter = 7;
        bool recorded = replays->isRecording();
        twentySecondFrame = -1;
        size_t frames = 0;   // recorded so far
        for (int frame = 1; frame < 20000; ++frame) {
            if (recorded) input(static_cast<int>(frames) + 1);
            if (recorded && frames % 200 == 199) world->save(true);   // the autosave
            const float dt = frameTime(frame, jitter);
            QVTick::shared()->advanceTime(dt);
            if (recorded && replays->getRecordedFrames() == static_cast<int>(frames) + 1) {
                ++frames;
                if (dt > 16.0f) twentySecondFrame = static_cast<int>(frames);
            }
            recorded = recorded || replays->isRecording();
            if (gateway_->getNetwork()->isInProc()) waitForAnswer();
            if (QVAttack::shared()->isEnded() && !replays->isRecording()) break;
        }
        EXPECT_TRUE(QVAttack::shared()->isEnded());
        // Each recorded frame's full state hash, taken as the frame ended.
        outcome.hashes = HashLog::lastAttack();
        EXPECT_EQ(frames, outcome.hashes.size());
        result(outcome);
        std::string bytes;
        replays->writeStream(bytes);
        outcome.stream = QVModeReplay::encodeBase64(bytes);
        // The end's save, and any that had to wait, reach the server, which closes the battle.
        for (int i = 0; i < 10 && !QVAttack::shared()->isOver(); ++i) {
            world->save(true);
            tickAndAnswer();
        }
        EXPECT_TRUE(QVAttack::shared()->isOver());
        battle.tearDown();
        return outcome;
    }

    // The last battle's recording fetched from the server and played at the speed.
    Outcome play(int speed, const Outcome& recorded) {
        HeadlessBattle::clearBattle();
        QVData* battles = QVJson::decode(server_.battles().c_str());
        const int id = battles && battles->count() > 0 ? battles->getItem(battles->count() - 1)->getInteger("id") : 0;
        if (battles) battles->release();
        QVReplayManager* replays = QVReplayManager::shared();
        replays->setReplayId(id);
        replays->setDefenderUserId(9);
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);
        QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
        Outcome outcome;
        if (!tickAndAnswer() || !replays->isReplaying()) return outcome;
        outcome.stream = QVModeReplay::encodeBase64(replays->getRecordingText());
        replays->setSpeed(speed);
        for (size_t calls = 0; replays->isReplaying() && calls < recorded.hashes.size() + 10; ++calls) {
            replays->advanceTime();
        }
        // Every replayed frame's hash, taken as it ended, also those played within one real
        // frame at 2x and 4x.
        outcome.hashes = HashLog::lastReplay();
        result(outcome);
        return outcome;
    }

    // The fields of the first frame the last replay parted in, one a line.
    static std::string partedFields() {
        std::string text;
        for (const std::string& line : HashLog::lastDifference()) text += line + "\n";
        return text;
    }

    static void expectSame(const Outcome& recorded, const Outcome& played, int speed) {
        SCOPED_TRACE("played at " + std::to_string(speed) + "x");
        EXPECT_EQ(recorded.stream, played.stream) << "the fetched stream is the local one bit for bit";
        ASSERT_EQ(recorded.hashes.size(), played.hashes.size()) << "every recorded frame is played";
        for (size_t frame = 0; frame < played.hashes.size(); ++frame) {
            ASSERT_EQ(recorded.hashes[frame], played.hashes[frame])
                << "the battles part in frame " << frame + 1 << "\n" << partedFields();
        }
        EXPECT_EQ(recorded.stars, played.stars);
        EXPECT_EQ(recorded.percent, played.percent);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(recorded.loot[r], played.loot[r]) << "loot r" << r + 1;
    }

    // The action codes of the stream's frames, in order, and its longest frame in ms.
    static std::vector<int> codesOf(const std::string& stream, int& longest) {
        std::vector<int> codes;
        QVReplayManager* replays = QVReplayManager::shared();
        longest = 0;
        if (!replays->parseData(stream, nullptr, nullptr)) return codes;
        int ms = 0;
        while (replays->readFrame(&ms)) {
            longest = std::max(longest, ms);
            if (replays->getPendingAction() != 0) codes.push_back(replays->getPendingAction());
        }
        replays->clear();
        return codes;
    }

    void prove(Start start, int fireFrame = 20, bool twoDeploys = false) {
        fireFrame_ = fireFrame;
        twoDeploys_ = twoDeploys;
        int twentySecondFrame = -1;
        const Outcome recorded = record(start, twentySecondFrame);
        int longest = 0;
        const std::vector<int> codes = codesOf(recorded.stream, longest);
        ASSERT_GT(recorded.hashes.size(), 2000u);
        std::vector<int> expected = fireFrame < 40 ? std::vector<int>{8, 2, 3, 6, 4, 7, 1, 5, 4, 6, 9}
                                                   : std::vector<int>{2, 3, 6, 8, 4, 7, 1, 5, 4, 6, 9};
        if (twoDeploys) expected = {3, 6, 3, 6};
        EXPECT_EQ(expected, codes) << "every code reaches the stream";
        ASSERT_GT(twentySecondFrame, 0);
        EXPECT_EQ(16383, longest) << "the 20 s frame is clamped to its field";
        QVData* battles = QVJson::decode(server_.battles().c_str());
        ASSERT_NE(nullptr, battles);
        EXPECT_GE(battles->getItem(battles->count() - 1)->getInteger("pieces"), 3) << "autosaves carried pieces";
        EXPECT_FALSE(battles->getItem(battles->count() - 1)->getBoolean("open")) << "the end closed the battle";
        battles->release();
        for (int speed : {1, 2, 4}) expectSame(recorded, play(speed, recorded), speed);
    }
};

TEST_F(QVReplayDeterminismTest, ABattleStartedFromATouchReplaysFrameForFrame) { prove(Start::Touch); }

TEST_F(QVReplayDeterminismTest, ABattleStartedInTheOnceASecondStepReplaysFrameForFrame) { prove(Start::Second); }

// Two squads sent onto the field from the panel at different frames, the others left at
// their deploy points, and the app away for 20 s in between: the replay keeps the waiting
// squads where they wait and moves each sent one when the recording did.
TEST_F(QVReplayDeterminismTest, SquadsDeployedAtDifferentFramesReplayFrameForFrame) {
    prove(Start::Touch, 0, true);
}

// The barrage drops its rockets from above; fired after a sentry tower's first rockets, it
// once turned the rockets' kind for the rest of the process, so that the replay's tower
// rockets flew as drops from the start and hit a rifleman the recorded ones had not reached.
TEST_F(QVReplayDeterminismTest, ABarrageFiredAfterTheTowersFirstRocketsReplaysFrameForFrame) {
    prove(Start::Touch, 200);
}

} // namespace
