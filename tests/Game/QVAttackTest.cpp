// The attack session: whether a view or an attack may begin, the neighbour check, the
// battle timer, the lost units and the end of a battle.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVGameWorld.h"
#include "Game/QVInputManager.h"
#include "Game/QVInputMode.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeAttack.h"
#include "Game/QVModeManager.h"
#include "Game/QVTick.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeReplay.h"
#include "Platform/Scene/Director.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVReplayManager.h"
#include "Game/QVStats.h"
#include "Model/QVAcademy.h"
#include "Model/QVUnionModel.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "support/ModeWorld.h"

namespace {

using namespace Quarvel;
using testsupport::ModeWorldTest;

// Player 9's base 10, as another player's base in the store.
const char* kOtherBase = R"({"userid": 9, "base": {"baseid": 10, "name": "Nine", "level": 5,
    "buildingdata": [{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}]}})";

class QVAttackTest : public ModeWorldTest {
protected:
    static QVAttack* attack() { return QVAttack::shared(); }
    static void target(const std::string& json) { attackTarget(json); }
    // An army group on the field: the player has units for a battle.
    static void armyInGroup(unsigned container) {
        RTSUnit* unit = attackerInGroup(container);
        ASSERT_NE(nullptr, unit);
        ASSERT_TRUE(unit->isBattle()) << "a combat unit";
        ASSERT_EQ(container, unit->getModel()->getContainer());
        ASSERT_EQ(unit, RTSUnitManager::shared()->getUnitByContainer(container));
    }
    // The last scroll tip shown; empty when none.
    static std::string lastTip() {
        auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
        return tips && !tips->getTexts().empty() ? tips->getTexts().back() : std::string();
    }
    static bool startedBattle() {
        return RTSAbilityFactory::shared()->getLastEvent() == RTSConfig::RTS_UNIT_EVENT_START_BATTLE;
    }
    // The fields of every request of the call the server has seen; owned.
    QVData* requestsOf(const char* mod, const char* act) {
        QVData* requests = serverRequests();
        QVData* found = new QVData(QVData::DATA_TYPE_ARRAY);
        for (int i = 0; requests && i < requests->count(); ++i) {
            QVData* fields = requests->getItem(i)->getItem("fields");
            if (std::string(mod) == fields->getString("mod") && std::string(act) == fields->getString("act")) {
                found->add(fields);
            }
        }
        if (requests) requests->release();
        return found;
    }
    // Player 9's base shown in view mode, its owner away; player 7 left home with metal
    // for the attack's cost.
    void viewOtherBase() {
        seedOwnBase(R"({"resources": {"r1": 1000}})");
        loadOwnBase();
        ASSERT_TRUE(server_.seedBase(kOtherBase));
        target(R"({"id": 10, "u": 9, "l": 5, "bt": 1})");
        QVModeManager::shared()->switchTo(GAME_MODE_VIEW, 9, 10);
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_EQ(GAME_MODE_VIEW, QVModeManager::shared()->getCurrentModeName());
    }
};

// The refusals come before anything is loaded or sent, each with its tip.
TEST_F(QVAttackTest, AttackViewBaseRefusesWithItsTip) {
    struct Case {
        const char* label;
        const char* target;   // null: none
        bool isView;
        bool units;
        int mode;
        int seconds;
        bool ownerOnline;
        const char* tip;
    };
    const Case cases[] = {
        {"no target", nullptr, false, true, 1, 0, false, ""},
        {"no units for an attack", R"({"id": 10, "u": 9})", false, false, 1, 0, false,
         "Your troops are all in their transports."},
        {"owner online, seen 299 s ago", R"({"id": 10, "u": 9})", true, true, 2, 299, true,
         "The owner is in the base right now."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->clearScrollTip();
        attack()->setTarget(nullptr);
        if (c.target) target(c.target);
        RTSUnitManager::shared()->clear();
        if (c.units) armyInGroup(1);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        QVModeManager::shared()->setSecondsCounter(c.seconds);
        QVGameWorld::shared()->setOwnerOnline(c.ownerOnline);
        EXPECT_FALSE(attack()->attackViewBase(c.isView));
        EXPECT_EQ(c.tip, lastTip());
        EXPECT_EQ(GAME_MODE_NONE, QVModeManager::shared()->getLoadingMode());
    }
    RTSUnitManager::shared()->clear();
}

// From the own base the cost in metal is checked for an attack only, never taken; a
// shortfall opens the get-resource dialog and starts nothing.
TEST_F(QVAttackTest, TheAttackCostIsCheckedOnlyForAnOrdinaryAttack) {
    struct Case {
        const char* label;
        bool isView;
        int battleType;
        bool tutorial;
        int metal;
        bool expected;
        int mode;   // the mode loading, else the current one
    };
    // Level 1 attacks cost 50 metal.
    const Case cases[] = {
        {"attack short of metal", false, 1, false, 49, false, GAME_MODE_BUILD},
        {"attack with the metal", false, 1, false, 50, true, GAME_MODE_ATTACK},
        {"view costs nothing", true, 1, false, 0, true, GAME_MODE_VIEW},
        {"alliance battle costs nothing", false, 3, false, 0, true, GAME_MODE_ATTACK},
        {"tutorial attack costs nothing", false, 1, true, 0, true, GAME_MODE_ATTACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVGetResourceDlg::clearOpened();
        RTSUnitManager::shared()->clear();
        armyInGroup(1);
        RTSAbilityFactory::purge();
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);
        QVModeManager::shared()->setLoadingMode(GAME_MODE_NONE);
        QVLoginUser::shared()->setInTutorial(c.tutorial);
        target(R"({"id": 10, "u": 9, "bt": )" + std::to_string(c.battleType) + "}");
        QVGameWorld::shared()->setCapacity(0, 10000);
        QVGameWorld::shared()->setResurce(0, c.metal);
        EXPECT_EQ(c.expected, attack()->attackViewBase(c.isView)) << lastTip();
        QVModeManager* modes = QVModeManager::shared();
        EXPECT_EQ(c.mode, modes->getLoadingMode() ? modes->getLoadingMode() : modes->getCurrentModeName());
        EXPECT_EQ(c.expected ? 0u : 1u, QVGetResourceDlg::getOpened().size());
        EXPECT_EQ(c.metal, QVGameWorld::shared()->getResource(0)) << "the cost is never taken here";
        // The battle's start is told when the battle starts, once its base has loaded.
        EXPECT_FALSE(startedBattle());
        gateway_->clear();
        QVModeManager::shared()->setLoading(false);
    }
    QVLoginUser::shared()->setInTutorial(false);
    RTSUnitManager::shared()->clear();
}

// A recording is a function of its battle alone. The army's research goes into the battle
// and into its recording; the replay's army has the recorded research, whatever the base
// shown before it held; and a battle after the replay writes the same research as before.
// (The research was lost as the world was emptied for the attacked base, and a replay
// mixed the recorded research into the table of the base shown before it.)
TEST_F(QVAttackTest, TheRecordedResearchIsTheBattlesWhateverCameBefore) {
    const auto load = [](int mode, const char* json) {
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);
        QVModeManager::shared()->setLoadingMode(mode);
        QVData* answer = QVJson::decode(json);
        QVModeBuild::shared()->IQVMode::onBaseLoaded(answer);
        answer->release();
    };
    const char* home = R"({"code": 0, "baseid": 8, "userid": 7, "name": "Seven", "academy": {"302": {"l": 3}},
        "buildingdata": [{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}]})";
    const char* defended = R"({"code": 0, "baseid": 10, "userid": 9, "name": "Nine", "academy": {"303": {"l": 2}},
        "buildingdata": [{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}]})";
    QVReplayManager::shared()->initialize();   // the recording's research tables
    std::vector<std::vector<int>> researched;
    std::vector<std::string> streams;
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE("battle " + std::to_string(battle));
        load(GAME_MODE_BUILD, home);
        load(GAME_MODE_ATTACK, defended);
        EXPECT_EQ(3, QVAcademy::shared()->getLevel(302, true)) << "the army's research goes into the battle";
        EXPECT_EQ(0, QVAcademy::shared()->getLevel(303, true)) << "the defender's does not";
        REPLAY_HEADER header;
        QVReplayManager::gatherHeader(header);
        researched.push_back(header.sides[1].academy);
        // The battle recorded (at the same time of the clock both times), and after the
        // first its replay played.
        target(R"({"id": 10, "u": 9, "l": 5, "bt": 1})");
        attack()->start();
        ASSERT_TRUE(QVReplayManager::shared()->isRecording());
        for (int frame = 0; frame < 5; ++frame) QVTick::shared()->advanceTime(0.025f);
        QVReplayManager::shared()->endRecord();
        QVTick::shared()->advanceTime(0.025f);
        std::string stream;
        QVReplayManager::shared()->writeStream(stream);
        streams.push_back(stream);
        if (battle == 2) break;
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_REPLAY);
        QVModeReplay::shared()->start(stream);
        ASSERT_TRUE(QVReplayManager::shared()->isReplaying());
        EXPECT_EQ(3, QVAcademy::shared()->getLevel(302, true)) << "the replay's army has the recorded research";
        EXPECT_EQ(0, QVAcademy::shared()->getLevel(303, true));
        QVReplayManager::shared()->setReplaying(false);
    }
    EXPECT_EQ(researched[0], researched[1]) << "the battle after the replay writes the same research";
    EXPECT_EQ(streams[0], streams[1]) << "and the same recording, byte for byte";
    RTSUnitManager::shared()->clear();
}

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

// Early from a viewed base the attack starts at once and the check rides in the save.
TEST_F(QVAttackTest, AnAttackSoonAfterTheViewSwitchesAtOnceWithTheCheckInTheSave) {
    viewOtherBase();
    armyInGroup(1);
    seconds(10);
    EXPECT_TRUE(attack()->attackViewBase(false)) << lastTip();
    EXPECT_EQ(GAME_MODE_ATTACK, QVModeManager::shared()->getCurrentModeName());
    EXPECT_TRUE(attack()->isStarted());
    EXPECT_TRUE(startedBattle()) << "the battle's start is told as it starts";
    ASSERT_TRUE(waitForAnswer());
    tickAndAnswer();
    QVData* checks = requestsOf("neighbour", "check");
    EXPECT_EQ(0, checks->count()) << "no check of its own";
    checks->release();
    QVData* saves = baseSaves();
    ASSERT_LE(1, saves->count());
    const std::string presave = saves->getItem(0)->getString("presave");
    EXPECT_NE(std::string::npos, presave.find(R"("mod":"neighbour")")) << presave;
    EXPECT_NE(std::string::npos, presave.find(R"("act":"check")")) << presave;
    saves->release();
    RTSUnitManager::shared()->clear();
}

// 300 s after the view loaded the owner may be back: the check goes first and the
// switch waits for its answer; a refusal tips and stays in view.
TEST_F(QVAttackTest, AnAttackLongAfterTheViewSendsTheCheckAndWaits) {
    viewOtherBase();
    armyInGroup(1);
    // A purchase queued for the battle travels with the check and stays until it is taken.
    QVData* purchase = QVJson::decode(R"({"mod": "store", "act": "purchase2", "t": 100000})");
    QVPreSaveRequest::shared()->addRequests(purchase);
    purchase->release();
    QVModeManager::shared()->setSecondsCounter(300);
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "neighbour_check", "code": 3}]})"));
    EXPECT_TRUE(attack()->attackViewBase(false));
    EXPECT_EQ(GAME_MODE_VIEW, QVModeManager::shared()->getCurrentModeName());
    ASSERT_TRUE(tickAndAnswer());
    QVData* checks = requestsOf("neighbour", "check");
    ASSERT_EQ(1, checks->count());
    QVData* check = checks->getItem(0);
    EXPECT_STREQ("3", check->getString("mode"));
    EXPECT_STREQ("1", check->getString("bt"));
    EXPECT_STREQ("9", check->getString("userid"));
    EXPECT_STREQ("10", check->getString("baseid"));
    EXPECT_NE(std::string::npos, std::string(check->getString("presave")).find("purchase2"));
    checks->release();
    EXPECT_EQ(GAME_MODE_VIEW, QVModeManager::shared()->getCurrentModeName());
    EXPECT_EQ("This base cannot be attacked now.", lastTip());
    EXPECT_EQ(1, QVPreSaveRequest::shared()->getCount()) << "a failed check keeps the purchase";

    EXPECT_TRUE(attack()->attackViewBase(false));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(0, QVPreSaveRequest::shared()->getCount()) << "the accepted check took it";
    EXPECT_EQ(GAME_MODE_ATTACK, QVModeManager::shared()->getCurrentModeName());
    RTSUnitManager::shared()->clear();
}

TEST_F(QVAttackTest, NeighbourCheckAnswers) {
    struct Case {
        const char* label;
        const char* answer;
        int battleType;
        int mode;   // the mode afterwards
        const char* tip;
    };
    const Case cases[] = {
        {"allowed", R"({"code": 0, "check_res": {"a": 0}, "mode": 3})", 1, GAME_MODE_ATTACK, ""},
        {"owner at home", R"({"code": 0, "check_res": {"a": 1}, "mode": 3})", 1, GAME_MODE_VIEW,
         "The owner is in the base right now."},
        {"protected", R"({"code": 0, "check_res": {"a": 5}, "mode": 3})", 1, GAME_MODE_VIEW,
         "This base is under protection."},
        {"no check result", R"({"code": 0, "mode": 3})", 1, GAME_MODE_VIEW, "The server sent no answer."},
        {"under attack", R"({"code": 18})", 1, GAME_MODE_VIEW, "Someone else is attacking this base."},
        {"refused, player's base", R"({"code": 4})", 1, GAME_MODE_VIEW, "This base cannot be attacked now."},
        {"refused, computer base", R"({"code": 4})", 2, GAME_MODE_VIEW, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->clearScrollTip();
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
        target(R"({"id": 10, "u": 9, "bt": )" + std::to_string(c.battleType) + "}");
        QVData* answer = QVJson::decode(c.answer);
        attack()->neigbourCheckCallback(answer);
        answer->release();
        EXPECT_EQ(c.mode, QVModeManager::shared()->getCurrentModeName());
        EXPECT_EQ(c.tip, lastTip());
    }
}

// The timer counts in attack mode only; the 300th second ends the battle.
TEST_F(QVAttackTest, TheBattleTimer) {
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
        attack()->setCountdown(0);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        RTSTriggersBiz::shared()->setBattleTimerEnabled(c.timerEnabled);
        attack()->setRemaining(c.remaining);
        for (int i = 0; i < c.ticks; ++i) attack()->tick();
        EXPECT_EQ(c.remainingAfter, attack()->getRemaining());
        EXPECT_EQ(c.ended, attack()->isEnded());
    }
    RTSTriggersBiz::shared()->setBattleTimerEnabled(true);
}

// The army left waiting starts the battle when the 40 s countdown runs out.
TEST_F(QVAttackTest, TheCountdownStartsTheBattle) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    attack()->clear();
    for (int i = 0; i < 39; ++i) attack()->tick();
    EXPECT_FALSE(attack()->isStarted());
    attack()->tick();
    EXPECT_TRUE(attack()->isStarted());
    EXPECT_EQ(299, attack()->getRemaining()) << "the battle's first second is counted in the same tick";
    EXPECT_EQ(0, attack()->getCountdown());
}

TEST_F(QVAttackTest, StartRecordsAPlayersBaseAndTakesTheAllianceTime) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    target(R"({"id": 10, "u": 9, "bt": 1})");
    attack()->start();
    EXPECT_TRUE(QVReplayManager::shared()->isRecording());
    EXPECT_EQ(300, attack()->getRemaining());

    QVReplayManager::shared()->setRecording(false);
    target(R"({"id": 10, "u": 9, "bt": 3})");
    QVUnionModel::shared()->setLastUnionBattleTime(200);
    attack()->start();
    EXPECT_FALSE(QVReplayManager::shared()->isRecording());
    EXPECT_EQ(160, attack()->getRemaining()) << "the alliance's time less the countdown";
}

TEST_F(QVAttackTest, LogUnitDeathCountsTheCurrentPlayersUnitsByGroup) {
    RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getAttackPlayer());
    armyInGroup(1);
    armyInGroup(2);
    for (IRTSUnit* unit : {RTSUnitManager::shared()->getUnit(101), RTSUnitManager::shared()->getUnit(101),
                           RTSUnitManager::shared()->getUnit(102)}) {
        attack()->logUnitDeath(unit);
    }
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
    attack()->setRemaining(42);
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    const int before = QVStats::shared()->getQueueSize();
    QVModeAttack::shared()->end();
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
    QVData* record = QVJson::decode(R"({"id": 10, "u": 9, "r1": 100, "rr1": 40, "r2": 70, "hn": 5, "h": 8,
        "al": "6009:302:5:2,6009:303:1:0,0:302:3:1,6010:310:2,6011:310:4:1", "r": 1, "ld": 3})");
    QVBaseObject* object = new QVBaseObject(record);
    record->release();
    EXPECT_EQ(40, object->getResource(0)) << "rr1 over r1";
    EXPECT_EQ(70, object->getResource(1));
    EXPECT_EQ(8, object->getHonor()) << "h over hn";
    EXPECT_EQ(1, object->getBattleType()) << "no bt: a player's base";
    EXPECT_EQ(3, object->getLd());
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

    QVBaseObject* empty = new QVBaseObject(nullptr);
    EXPECT_EQ(1, empty->getBattleType());
    EXPECT_TRUE(empty->isRNotOne());
    empty->release();
}

// The end's save carries the result; the server closes the battle and nothing more of it
// is sent.
TEST_F(QVAttackTest, TheEndSavesTheResultAndTheServerClosesTheBattle) {
    viewOtherBase();
    armyInGroup(1);
    seconds(10);
    ASSERT_TRUE(attack()->attackViewBase(false));
    ASSERT_TRUE(waitForAnswer());
    seconds(3);
    const int before = baseSaveCount();
    QVModeAttack::shared()->end();
    seconds(3);
    QVData* saves = baseSaves();
    ASSERT_EQ(before + 1, saves->count());
    QVData* last = saves->getItem(saves->count() - 1);
    EXPECT_STREQ("attack", last->getString("type"));
    EXPECT_STREQ("1", last->getString("over"));
    EXPECT_EQ(nullptr, last->getItem("win")) << "the base centre stands";
    EXPECT_STREQ("7", last->getString("attackeruserid"));
    EXPECT_STREQ("8", last->getString("attackerbaseid"));
    EXPECT_STREQ("1", last->getString("bt"));
    saves->release();
    EXPECT_TRUE(attack()->isOver());
    QVData* record = stored();
    ASSERT_NE(nullptr, record);
    QVData* nine = QVJson::decode(server_.storedBase(9).c_str());
    QVData* attacks = nine->getItem("base")->getItem("attacks");
    ASSERT_NE(nullptr, attacks);
    EXPECT_STREQ("1", attacks->getItem(attacks->count() - 1)->getString("over"));
    nine->release();
    record->release();

    QVGameWorld::shared()->save(true);
    seconds(3);
    EXPECT_EQ(before + 1, baseSaveCount()) << "a closed battle sends nothing more";
    RTSUnitManager::shared()->clear();
}

// "over" with an error code: the server has closed the battle all the same.
TEST_F(QVAttackTest, OverWithAnErrorCodeCountsAsAcknowledged) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    QVData* answer = QVJson::decode(R"({"code": 12, "over": 1, "type": "attack", "saveseq": 4})");
    QVModeAttack::shared()->onBaseSaved(answer);
    answer->release();
    EXPECT_TRUE(attack()->isOver());
    EXPECT_EQ(4, attack()->getSaveSeq());
    EXPECT_EQ(0, QVModeManager::shared()->getFailures());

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
    QVReplayManager::shared()->setReplayId(12);
    QVReplayManager::shared()->setDefenderUserId(9);
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_replay", "fields": {"d": ")" + recording +
                               R"("}}]})"));
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(GAME_MODE_REPLAY, QVModeManager::shared()->getCurrentModeName());
    EXPECT_EQ(recording, QVModeReplay::encodeBase64(QVReplayManager::shared()->getRecordingText()));
    EXPECT_TRUE(QVReplayManager::shared()->isReplaying());
    EXPECT_EQ(3, QVReplayManager::shared()->getTotalFrames());
    ASSERT_NE(nullptr, QVAttack::shared()->getTarget());
    EXPECT_EQ("defender", QVAttack::shared()->getTarget()->getName());
    EXPECT_EQ("raider", QVAttack::shared()->getName());
    EXPECT_NE(nullptr, dynamic_cast<QVReplayMode*>(QVInputManager::shared()->getCurrent())) << "touches select and pan";
    EXPECT_FALSE(QVModeManager::shared()->isLoading());
    EXPECT_EQ(1, serverRequestsOf("battle_log"));

    QVModeReplay::shared()->loadBase(0, 0);
    tick();
    EXPECT_EQ(1, serverRequestsOf("battle_log")) << "the loaded replay plays again without a request";
    EXPECT_TRUE(QVReplayManager::shared()->isReplaying());
    EXPECT_EQ(0, QVReplayManager::shared()->getPlayedFrames()) << "from its first frame";
    QVInputManager::shared()->exitCurrentMode();
    EXPECT_EQ(nullptr, dynamic_cast<QVReplayMode*>(QVInputManager::shared()->getCurrent())) << "one replay mode only";
}

// A fetched stream that is not a whole recording is refused whole: the tip, then home.
TEST_F(QVModeReplayTest, AStreamThatIsNoRecordingIsRefused) {
    QVReplayManager::shared()->setReplayId(12);
    // "battle 12" in standard base64.
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_replay", "fields": {"d": "YmF0dGxlIDEy"}}]})"));
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_FALSE(QVReplayManager::shared()->isReplaying());
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, tips);
    ASSERT_FALSE(tips->getTexts().empty());
    EXPECT_EQ("This battle cannot be replayed.", tips->getTexts().back());
    EXPECT_TRUE(platform::Director::shared().getScheduler().isScheduled("replay_go_home", QVModeReplay::shared()));
}

// A recording whose count announces one frame more than it holds is refused whole: the
// tip, then home, and nothing of it plays.
TEST_F(QVModeReplayTest, AStreamOneFrameShortIsRefused) {
    REPLAY_HEADER header;
    header.appVersion = "1.2.3";
    header.configVersion = "1.0.0";
    header.startTime = 1798400000000LL;
    QVReplayManager* replays = QVReplayManager::shared();
    ASSERT_TRUE(replays->startRecord(header));
    for (int frame = 0; frame < 3; ++frame) {
        replays->recordRetreat();   // 14 bits a frame: more than ten for each announced one
        replays->frameStart(0.03f);
        if (frame == 2) replays->endRecord();
        replays->frameEnd();
    }
    const_cast<QVBitPacker&>(replays->getStream()).setInteger(48, 4, 16, true);
    std::string recording;
    replays->getReplayLogs(recording);
    replays->clear();
    replays->setReplayId(14);
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_replay", "fields": {"d": ")" + recording +
                               R"("}}]})"));
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_FALSE(replays->isReplaying());
    EXPECT_EQ(0, replays->getTotalFrames());
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, tips);
    ASSERT_FALSE(tips->getTexts().empty());
    EXPECT_EQ("This battle cannot be replayed.", tips->getTexts().back());
    EXPECT_TRUE(platform::Director::shared().getScheduler().isScheduled("replay_go_home", QVModeReplay::shared()));
}

TEST_F(QVModeReplayTest, ARefusedReplayTipsAndGoesHome) {
    QVReplayManager::shared()->setReplayId(13);
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_replay", "code": 4}]})"));
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, tips);
    ASSERT_FALSE(tips->getTexts().empty());
    EXPECT_EQ("This battle cannot be replayed.", tips->getTexts().back());
    EXPECT_TRUE(platform::Director::shared().getScheduler().isScheduled("replay_go_home", QVModeReplay::shared()));
}

TEST_F(QVModeReplayTest, Base64) {
    const std::pair<const char*, const char*> cases[] = {
        {"YmF0dGxlIDEy", "battle 12"}, {"YQ==", "a"}, {"YWI=", "ab"}, {"", ""}, {"Y", ""}, {"****", ""}};
    for (const auto& c : cases) EXPECT_EQ(c.second, QVModeReplay::decodeBase64(c.first)) << c.first;
}

} // namespace
