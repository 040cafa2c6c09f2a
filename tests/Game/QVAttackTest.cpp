// The attack session: whether a view or an attack may begin, the neighbour check, the
// battle timer, the lost units and the end of a battle.
#include <gtest/gtest.h>

#include "support/fixtures/QVAttackFixture.h"

namespace {

using QVAttackTest = QVAttackFixture;

// The permit depends on the code alone. Of the three refusals only 7 leaves the second flag off,
// and an allowed attack carries an empty text.
TEST_F(QVAttackTest, CheckAttackPermit) {
    struct Case {
        int a;
        bool allowed;
        bool second;
        const char* text;
    };
    const Case cases[] = {
        {1, false, true, "The owner is in the base right now."},
        {5, false, true, "This base is under protection."},
        {7, false, false, "This base is under attack already."},
        {0, true, true, ""},
        {2, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        const QVAttackPermit permit = QVAttack::checkAttackPermit(c.a);
        EXPECT_EQ(c.allowed, permit.allowed);
        EXPECT_EQ(c.second, permit.second);
        EXPECT_EQ(c.text, permit.text);
    }
}

// The timer counts in attack mode only; the 300th second ends the battle.
TEST_F(QVAttackTest, TheBattleTimer) {
    // The ticks run from the given remaining seconds, and both the seconds left and the ended flag
    // are checked. So a case tells a timer that stood still from one that ran out.
    struct Case {
        const char* label;
        int mode;
        int remaining;
        bool timerEnabled;
        int ticks;
        int remainingAfter;
        bool ended;
    };
    const Case cases[] = {
        {"299 ticks of 300", GAME_MODE_ATTACK, 300, true, 299, 1, false},
        {"the 300th tick ends it", GAME_MODE_ATTACK, 300, true, 300, 0, true},
        {"remaining 1 ends at the next", GAME_MODE_ATTACK, 1, true, 1, 0, true},
        {"a disabled battle timer freezes it", GAME_MODE_ATTACK, 1, false, 5, 1, false},
        {"nothing in replay mode", GAME_MODE_REPLAY, 1, true, 5, 1, false},
        {"nothing in view mode", GAME_MODE_VIEW, 1, true, 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        attack()->clear();
        // Clear puts the 40 s countdown back, and with it running the ticks would go to the wait
        // before the battle. Zero lets the first tick count against the battle's own time.
        attack()->setCountdown(0);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        RTSTriggersBiz::shared()->setBattleTimerEnabled(c.timerEnabled);
        attack()->setRemaining(c.remaining);
        for (int i = 0; i < c.ticks; ++i) attack()->tick();
        EXPECT_EQ(c.remainingAfter, attack()->getRemaining());
        EXPECT_EQ(c.ended, attack()->isEnded());
    }
    // The switch belongs to a shared object and the cases above turn it off, so it is put back for
    // whatever runs next.
    RTSTriggersBiz::shared()->setBattleTimerEnabled(true);
}

// The army left waiting starts the battle when the 40 s countdown runs out.
TEST_F(QVAttackTest, TheCountdownStartsTheBattle) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    attack()->clear();
    // After 39 of the 40 ticks the battle must still be waiting. The next one brings the countdown
    // to 0, starts the battle and takes the first second from its 300, which leaves 299.
    for (int i = 0; i < 39; ++i) attack()->tick();
    EXPECT_FALSE(attack()->isStarted());
    attack()->tick();
    EXPECT_TRUE(attack()->isStarted());
    EXPECT_EQ(299, attack()->getRemaining()) << "the battle's first second is counted in the same tick";
    EXPECT_EQ(0, attack()->getCountdown());
}

TEST_F(QVAttackTest, LogUnitDeathCountsTheCurrentPlayersUnitsByGroup) {
    // Deaths count only for the current player's units, so the attacker has to be current before
    // any are logged.
    RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getAttackPlayer());
    armyInGroup(1);
    armyInGroup(2);
    // Unit 101 is logged twice and counts twice: a death is not checked against earlier ones. This
    // gives 2 for group 1 and 1 for group 2.
    for (IRTSUnit* unit : {RTSUnitManager::shared()->getUnit(101), RTSUnitManager::shared()->getUnit(101),
                           RTSUnitManager::shared()->getUnit(102)}) {
        attack()->logUnitDeath(unit);
    }
    // A null unit is passed over and must not add a group.
    attack()->logUnitDeath(nullptr);
    RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getDefensePlayer());
    attack()->logUnitDeath(RTSUnitManager::shared()->getUnit(102));   // not the current player's
    const std::map<unsigned, int> expected = {{1u, 2}, {2u, 1}};
    EXPECT_EQ(expected, attack()->getDeaths());
    RTSUnitManager::shared()->clear();
}

// The end runs once: the statistics, the save at once and the trigger events.
TEST_F(QVAttackTest, TheEndOfABattleRunsOnce) {
    viewOtherBase();
    RTSTriggers::notify("Startup");
    // The seconds left go into the statistics: this 42 is the last number of the event's text
    // expected below.
    attack()->setRemaining(42);
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    // The queue is shared and may already hold events, so its size now is the index at which the
    // battle's event will appear.
    const int before = QVStats::shared()->getQueueSize();
    QVModeAttack::shared()->end();
    // The second call must add nothing: the queue may grow by one event only, and each trigger
    // count below stays at 1.
    QVModeAttack::shared()->end();
    EXPECT_TRUE(attack()->isEnded());
    ASSERT_EQ(before + 1, QVStats::shared()->getQueueSize());
    QVData* event = QVStats::shared()->getEvent(before);
    EXPECT_STREQ("battle", event->getString(0));
    EXPECT_EQ(0, event->getInteger(2)) << "lost: the base centre stands";
    EXPECT_EQ(7, event->getInteger(3));
    EXPECT_STREQ("7,8:2:9:10:2:42", event->getString(4));
    EXPECT_EQ(1, event->getInteger(5));
    EXPECT_EQ(1u, RTSTriggers::shared()->getNotifyCount("BattleEnd"));
    EXPECT_EQ(1u, RTSTriggers::shared()->getNotifyCount("BattleLost"));
    EXPECT_EQ(0u, RTSTriggers::shared()->getNotifyCount("BattleWin"));
    EXPECT_FALSE(QVReplayManager::shared()->isRecording());
}

TEST_F(QVAttackTest, SetupTakesTheAttackersSide) {
    QVData* record = QVJson::decode(R"({"level": 12, "basecenter_level": 6, "honor": 340, "rand_seed": 77,
        "name": "Raider", "flag": 4, "unionname": "Wolves"})");
    // A value other than 300 goes in first, so the check below shows that setup winds the battle
    // time back.
    attack()->setRemaining(5);
    attack()->setup(record);
    record->release();
    EXPECT_EQ(300, attack()->getRemaining());
    EXPECT_EQ(12, attack()->getLevel());
    EXPECT_EQ(6, attack()->getBaseCenterLevel());
    EXPECT_EQ(340, attack()->getAttackerHonor());
    EXPECT_EQ(77, attack()->getRandomSeed());
    EXPECT_EQ("Raider", attack()->getName());
    EXPECT_EQ(4, attack()->getFlag());
    EXPECT_EQ("Wolves", attack()->getUnionName());
}

TEST_F(QVAttackTest, BaseObjectKeys) {
    // Each group in "al" is hero, unit type, units deployed and units dead. "6009:302:5:2" gives
    // hero 6009 five deployed and two dead; the second 6009 group, the one for hero 0 and the one
    // with three numbers drop out, which leaves 6009 and 6011.
    QVData* record = QVJson::decode(R"({"id": 10, "u": 9, "r1": 100, "rr1": 40, "r2": 70, "hn": 5, "h": 8,
        "al": "6009:302:5:2,6009:303:1:0,0:302:3:1,6010:310:2,6011:310:4:1", "r": 1, "ld": 3})");
    QVBaseObject* object = new QVBaseObject(record);
    record->release();
    EXPECT_EQ(40, object->getResource(0)) << "rr1 over r1";
    EXPECT_EQ(70, object->getResource(1));
    EXPECT_EQ(8, object->getHonor()) << "h over hn";
    EXPECT_EQ(1, object->getBattleType()) << "no bt: a player's base";
    EXPECT_EQ(3, object->getLd());
    // The record has no such value, and -1 stands for that, so it cannot be mistaken for a real 0.
    EXPECT_EQ(-1, object->getIr());
    EXPECT_FALSE(object->isRNotOne());
    EXPECT_TRUE(object->getR());
    const auto& heroes = object->getHeroesAndUnits();
    ASSERT_EQ(2u, heroes.size()) << "three numbers or hero type 0 are ignored";
    EXPECT_EQ(302, heroes.at(6009)->getInteger("unitType")) << "the first group of a type wins";
    EXPECT_EQ(5, heroes.at(6009)->getInteger("deployCount"));
    EXPECT_EQ(2, heroes.at(6009)->getInteger("deadCount"));
    EXPECT_EQ(4, heroes.at(6011)->getInteger("deployCount"));
    object->release();

    // A null record is allowed and gives the defaults: a player's base, and an "r" that is not 1.
    QVBaseObject* empty = new QVBaseObject(nullptr);
    EXPECT_EQ(1, empty->getBattleType());
    EXPECT_TRUE(empty->isRNotOne());
    empty->release();
}

// "over" with an error code: the server has closed the battle all the same.
TEST_F(QVAttackTest, OverWithAnErrorCodeCountsAsAcknowledged) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    // Both answers carry the same error code, so "over" alone makes the difference between them.
    QVData* answer = QVJson::decode(R"({"code": 12, "over": 1, "type": "attack", "saveseq": 4})");
    QVModeAttack::shared()->onBaseSaved(answer);
    answer->release();
    EXPECT_TRUE(attack()->isOver());
    EXPECT_EQ(4, attack()->getSaveSeq());
    EXPECT_EQ(0, QVModeManager::shared()->getFailures());

    // Clear takes back the over flag but not the save number, which is why 4 is still expected
    // after the refused answer with 5.
    attack()->clear();
    answer = QVJson::decode(R"({"code": 12, "type": "attack", "saveseq": 5})");
    QVModeAttack::shared()->onBaseSaved(answer);
    answer->release();
    EXPECT_FALSE(attack()->isOver());
    EXPECT_EQ(4, attack()->getSaveSeq()) << "a failed save changes nothing";
}

} // namespace

namespace {

using namespace Quarvel;

class QVModeReplayTest : public testsupport::ModeWorldTest {};

// A short battle recorded here: three frames, the defender and the attacker named; the
// standard base64 of the whole stream.
std::string shortRecording() {
    // The header fills in what the replay must give back later: side 0 becomes the target's name
    // and side 1 the attacker's.
    REPLAY_HEADER header;
    header.appVersion = "1.2.3";
    header.configVersion = "1.0.0";
    header.startTime = 1798400000000LL;
    header.seed = 4242;
    header.sides[0].name = "defender";
    header.sides[0].level = 7;
    header.sides[1].name = "raider";
    return testsupport::recordedBattle(header, 3, 0.03f);
}

// The replay is fetched, decoded and played; the same replay again needs no request.
TEST_F(QVModeReplayTest, AReplayIsFetchedDecodedAndLoadedOnce) {
    const std::string recording = shortRecording();
    // The ids have to be in place before the mode switch, which asks the server for the replay
    // they name.
    QVReplayManager::shared()->setReplayId(12);
    QVReplayManager::shared()->setDefenderUserId(9);
    // The recording is joined into the JSON as it stands; base64 has no quotes or backslashes that
    // would need escaping.
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_replay", "fields": {"d": ")" + recording +
                               R"("}}]})"));
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(GAME_MODE_REPLAY, QVModeManager::shared()->getCurrentModeName());
    // Encoding the stored bytes again must give the very text the server sent, which shows that
    // decoding lost nothing.
    EXPECT_EQ(recording, QVModeReplay::encodeBase64(QVReplayManager::shared()->getRecordingText()));
    EXPECT_TRUE(QVReplayManager::shared()->isReplaying());
    EXPECT_EQ(3, QVReplayManager::shared()->getTotalFrames());
    ASSERT_NE(nullptr, QVAttack::shared()->getTarget());
    EXPECT_EQ("defender", QVAttack::shared()->getTarget()->getName());
    EXPECT_EQ("raider", QVAttack::shared()->getName());
    EXPECT_NE(nullptr, dynamic_cast<QVReplayMode*>(QVInputManager::shared()->getCurrent())) << "touches select and pan";
    EXPECT_FALSE(QVModeManager::shared()->isLoading());
    EXPECT_EQ(1, serverRequestsOf("battle_log"));

    // The replay id has not changed, so loading again starts from the recording already held: the
    // request count stays at 1 and the played frames are back at 0.
    QVModeReplay::shared()->loadBase(0, 0);
    tick();
    EXPECT_EQ(1, serverRequestsOf("battle_log")) << "the loaded replay plays again without a request";
    EXPECT_TRUE(QVReplayManager::shared()->isReplaying());
    EXPECT_EQ(0, QVReplayManager::shared()->getPlayedFrames()) << "from its first frame";
    // Leaving once must be enough. Had the second load put another replay mode on top of the
    // first, one would still be current here.
    QVInputManager::shared()->exitCurrentMode();
    EXPECT_EQ(nullptr, dynamic_cast<QVReplayMode*>(QVInputManager::shared()->getCurrent())) << "one replay mode only";
}

// One or two equals signs mark a last group of one or two bytes. A single "Y" carries six bits,
// too few for a byte, and "****" is outside the alphabet, so both decode to nothing.
TEST_F(QVModeReplayTest, Base64) {
    const std::pair<const char*, const char*> cases[] = {
        {"YmF0dGxlIDEy", "battle 12"}, {"YQ==", "a"}, {"YWI=", "ab"}, {"", ""}, {"Y", ""}, {"****", ""}};
    for (const auto& c : cases) EXPECT_EQ(c.second, QVModeReplay::decodeBase64(c.first)) << c.first;
}

} // namespace
