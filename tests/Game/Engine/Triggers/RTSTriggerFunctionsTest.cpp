/*
 * Checks the text that trigger functions answer for given arguments. The function tests write a
 * parameter tree as protobuf text with call() and constant(), and evaluate() parses it and passes
 * it to RTSTriggersUtil::getValue; the CheckBool test hands a trigger member straight to the
 * condition. The functions read their facts from shared singletons such as the unit manager, the
 * trigger board, the world, the login user and the attack target. SetUp fills these before each
 * test, and a test then changes the facts it is about before it evaluates.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/Game/RTSGame.h"
#include "Engine/Triggers/RTSTriggerConditionCheckBool.h"
#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"
#include "Engine/Triggers/RTSTriggerFunctions.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVStorage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "support/TriggerWorld.h"

using namespace Quarvel;

namespace {

// The text goes between the quotes unescaped, so it must hold no quote or backslash. The trailing
// space lets pieces be joined end to end.
std::string constant(const std::string& text) {
    return "params { type: RTS_TRIGGERS_PARAM_CONSTANT data: \"" + text + "\" } ";
}
// A function call with constant arguments, as the body of its parameter node.
std::string call(const std::string& keyword, std::initializer_list<std::string> args = {}) {
    // No enclosing "params { }" is written here: evaluate() parses this text as the root node, and
    // a caller that nests it adds the braces itself.
    std::string text = "type: RTS_TRIGGERS_PARAM_FUNCTION data: \"" + keyword + "\" ";
    for (const std::string& arg : args) text += constant(arg);
    return text;
}
std::string evaluate(const std::string& body) {
    RTSConfig::RTSCfgTriggerParam param;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string. A parse failure is reported with its text, and the
    // evaluation still runs.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(body, &param)) << body;
    return RTSTriggersUtil::getValue(&param);
}

constexpr uint32_t GROUND = RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_GROUND;
constexpr uint32_t BIOLOGICAL = RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_BIOLOGICAL;
constexpr uint32_t MECHANICAL = RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_MECHANICAL;
constexpr uint32_t STRUCTURE = RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE;

// A small battle map: two riflemen of the attacker (one wounded), a tank and a tower of
// the defender, and a unit of the attacker that has no model yet. The attacker is the
// current player; the board holds the wounded rifleman.
class RTSTriggerFunctionsTest : public testsupport::TriggerWorldTest {
protected:
    void SetUp() override {
        TriggerWorldTest::SetUp();
        RTSTriggersConfiguration::shared()->startup();
        rifle = type("302", GROUND | BIOLOGICAL, 100);
        tank = type("310", GROUND | MECHANICAL, 500);
        tower = type("41", STRUCTURE, 1000);
        RTSGame* game = RTSGame::shared();
        IRTSPlayer* attacker = game->getAttackPlayer();
        IRTSPlayer* defender = game->getDefensePlayer();
        game->setCurrentPlayer(attacker);
        // Level 3.9 beats the other rifleman's 1.0, and GetUnitMaxLevel for 302 must answer 3: the
        // fraction is cut, not rounded up to 4.
        unit(&rifle, attacker, 3.9f, 100);
        // Half of the type's 100 life makes this the one unit that the mask 16 of
        // GetUnitCountByAttribute finds.
        IRTSUnit* wounded = unit(&rifle, attacker, 1.0f, 50);
        unit(&tank, defender, 5.0f, 500);
        unit(&tower, defender, 2.0f, 1000);
        // Built without unit(), which would give it a model. Five units are added in all, but an
        // unfiltered GetUnitCount must answer 4, so this one has to be passed over.
        IRTSUnit* modelless = new IRTSUnit();
        modelless->setOwnerPlayer(attacker);
        RTSUnitManager::shared()->addUnit(modelless);

        RTSTriggersBiz* board = RTSTriggersBiz::shared();
        board->setUnit(wounded);
        // The group, button and dialog numbers differ, so a check that read the wrong one of them
        // would not match.
        board->setSelectedGroup(4);
        board->setButtonType(7);
        board->setDialogType(12);

        // An attack: the stocks set below are those of the shown base.
        QVModeManager::shared()->setCurrentModeName(3);
        QVGameWorld* world = QVGameWorld::shared();
        // The trigger argument is one higher than the index here: "1" reads index 0 and gives 100,
        // "3" reads index 2 and gives 300.
        world->setResurce(0, 100);
        world->setResurce(1, 200);
        world->setResurce(2, 300);
        world->setPowerRatio(0.25);
        // Argument "10" must give 40; a sum of both amounts would show as 42.
        QVLoginUser::shared()->setCredits(40, 2);
        QVLoginUser::shared()->setInTutorial(false);
        // GetCookie puts "COOKIE_" before its argument, so "step" finds this entry. The stored
        // text comes back unchanged, with its six decimals.
        QVStorage::shared()->setValue("COOKIE_step", "2.000000");

        QVData* fort = new QVData(QVData::DATA_TYPE_OBJECT);
        fort->set("id", "f1");
        fort->set("bt", 2);
        fort->set("l", 7);
        fort->set("n", "");
        QVBaseObject* target = new QVBaseObject(fort);
        QVAttack::shared()->setTarget(target);
        // Gives up the local reference only after the hand-over. PveLevel reads the target later,
        // so QVAttack must hold a reference of its own by now.
        target->release();
        fort->release();
    }
    void TearDown() override {
        // The manager lets go of the buildings before they are deleted.
        RTSUnitManager::shared()->clear();
        for (IRTSUnit* structure : structures) delete structure;
        structures.clear();
        TriggerWorldTest::TearDown();
    }

    static RTSConfig::RTSCfgUnit type(const char* id, uint32_t attributes, int32_t lifeMax) {
        RTSConfig::RTSCfgUnit definition;
        definition.set_id(id);
        definition.set_attributes(attributes);
        definition.mutable_life()->set_lifemax(lifeMax);
        return definition;
    }
    // The model is filled before it is attached, and the unit is complete before the manager lists
    // it. The level is a float so that a test can give it a fraction.
    IRTSUnit* unit(RTSConfig::RTSCfgUnit* definition, IRTSPlayer* owner, float level, float life) {
        IRTSUnit* made = new IRTSUnit();
        IRTSUnitModel* model = new IRTSUnitModel();
        model->setConfig(definition);
        model->setAttributes(definition->attributes());
        model->setLevel(level);
        model->setLife(life);
        made->setModel(model);
        made->setOwnerPlayer(owner);
        // The manager owns the units it lists; buildings belong to the base.
        RTSUnitManager::shared()->addUnit(made);
        // Asked once the model and its attributes are in place. Of the units SetUp makes, this
        // keeps the tower, which TearDown then deletes.
        if (made->isStructure()) structures.push_back(made);
        return made;
    }

    // The models are given pointers to these definitions. As members they outlive the units, which
    // TearDown removes first; locals of SetUp would leave the pointers dangling.
    RTSConfig::RTSCfgUnit rifle, tank, tower;
    std::vector<IRTSUnit*> structures;   // owned: the manager leaves buildings alone
};

} // namespace

// Every function's result, and its fallback for another number of arguments.
TEST_F(RTSTriggerFunctionsTest, ResultsAndFallbacks) {
    // The middle argument of the compare functions picks the comparison, and a code that is not
    // known, such as 6, answers False. NumberCompare works on values, not text: 0.1 equals
    // 0.100000. NumberFloor cuts toward zero, so -3.7 gives -3. A unit type of "0" or "abc"
    // filters nothing, so both count 4. The mask 145 is 128 + 16 + 1, and the current unit must
    // have all three bits. SetUp picks no skill, and -1 is what matches then.
    const struct {
        std::string body;
        // Compared as exact text, so the number format counts: arithmetic gives six decimals
        // ("3.750000"), counts, levels and NumberFloor give none. With a wrong number of
        // arguments, checks fall back to "False", numbers to "0" and GetCookie to empty text.
        const char* result;
    } cases[] = {
        {call("BoolCompare", {"True", "0", "True"}), "True"},
        {call("BoolCompare", {"True", "0", "False"}), "False"},
        {call("BoolCompare", {"False", "1", "True"}), "True"},
        {call("BoolCompare", {"True", "2", "True"}), "False"},
        {call("BoolCompare", {"True", "0"}), "False"},
        {call("NumberCompare", {"0.1", "0", "0.100000"}), "True"},
        {call("NumberCompare", {"1", "1", "2"}), "True"},
        {call("NumberCompare", {"3", "2", "2"}), "True"},
        {call("NumberCompare", {"1", "3", "2"}), "True"},
        {call("NumberCompare", {"2", "4", "2"}), "True"},
        {call("NumberCompare", {"1", "5", "2"}), "False"},
        {call("NumberCompare", {"1", "6", "1"}), "False"},
        {call("NumberCompare", {"1", "0"}), "False"},
        {call("NumberAddition", {"1.5", "2.25"}), "3.750000"},
        {call("NumberAddition", {"1", "2", "3"}), "0"},
        {call("NumberSubtraction", {"1", "3"}), "-2.000000"},
        {call("NumberSubtraction", {"1"}), "0"},
        {call("NumberMultiplication", {"1.5", "4"}), "6.000000"},
        {call("NumberMultiplication", {}), "0"},
        {call("NumberDivision", {"1", "4"}), "0.250000"},
        {call("NumberDivision", {"1", "0"}), "inf"},
        {call("NumberDivision", {"1"}), "0"},
        {call("NumberMax", {"2", "5"}), "5.000000"},
        {call("NumberMax", {"2"}), "0"},
        {call("NumberMin", {"2", "5"}), "2.000000"},
        {call("NumberMin", {"2", "5", "1"}), "0"},
        {call("NumberFloor", {"-3.7"}), "-3"},
        {call("NumberFloor", {"3.700000"}), "3"},
        {call("NumberFloor", {}), "0"},
        {call("NumberRandom", {"1"}), "0"},
        {call("GetUserResource", {"1"}), "100"},
        {call("GetUserResource", {"2"}), "200"},
        {call("GetUserResource", {"3"}), "300"},
        {call("GetUserResource", {"10"}), "40"},   // the free credits, not the bought ones
        {call("GetUserResource", {"4"}), "0"},
        {call("GetUserResource", {}), "0"},
        {call("GetUnitCount", {"0", "0", "0"}), "4"},
        {call("GetUnitCount", {"2", "0", "0"}), "3"},
        {call("GetUnitCount", {"0", "1", "0"}), "2"},
        {call("GetUnitCount", {"0", "2", "0"}), "2"},
        {call("GetUnitCount", {"0", "0", "302"}), "2"},
        {call("GetUnitCount", {"0", "0", "abc"}), "4"},
        {call("GetUnitCount", {"4", "0", "302"}), "0"},
        {call("GetUnitCount", {"0", "0"}), "0"},
        {call("GetUnitCountByAttribute", {"0", "1"}), "3"},
        {call("GetUnitCountByAttribute", {"1", "0"}), "3"},
        {call("GetUnitCountByAttribute", {"16", "0"}), "1"},
        {call("GetUnitCountByAttribute", {"2", "8"}), "1"},
        {call("GetUnitCountByAttribute", {"128", "0"}), "4"},
        {call("GetUnitCountByAttribute", {"1"}), "0"},
        {call("GetUnitMaxLevel", {"302"}), "3"},
        {call("GetUnitMaxLevel", {"310"}), "5"},
        {call("GetUnitMaxLevel", {"999"}), "0"},
        {call("GetUnitMaxLevel", {}), "0"},
        {call("GetUnitGroupCount", {"1", "2"}), "0"},
        {call("GetFreeHeroCount"), "0"},
        {call("GetTutorialsCompleted"), "True"},
        {call("PveLevel"), "7"},
        {call("GetCookie", {"step"}), "2.000000"},
        {call("GetCookie", {"never"}), ""},
        {call("GetCookie", {}), ""},
        {call("CheckTypeByCurrentUnit", {"302"}), "True"},
        {call("CheckTypeByCurrentUnit", {"310"}), "False"},
        {call("CheckTypeByCurrentUnit", {}), "False"},
        {call("CheckStaticAttributeByCurrentUnit", {"65"}), "True"},
        {call("CheckStaticAttributeByCurrentUnit", {"128"}), "False"},
        {call("CheckStaticAttributeByCurrentUnit", {}), "False"},
        {call("CheckDynamicAttributeByCurrentUnit", {"145"}), "True"},   // own, wounded, alive
        {call("CheckDynamicAttributeByCurrentUnit", {"2"}), "False"},
        {call("CheckDynamicAttributeByCurrentUnit", {}), "False"},
        {call("checkSkillByCurrentSkill", {"-1"}), "True"},
        {call("checkSkillByCurrentSkill", {"0"}), "False"},
        {call("checkSkillByCurrentSkill", {}), "False"},
        {call("CheckGroupByCurrentGroup", {"4"}), "True"},
        {call("CheckGroupByCurrentGroup", {"3"}), "False"},
        {call("CheckGroupByCurrentGroup", {}), "False"},
        {call("checkButtonType", {"7"}), "True"},
        {call("checkButtonType", {"6"}), "False"},
        {call("checkButtonType", {}), "False"},
        {call("checkDialogType", {"12"}), "True"},
        {call("checkDialogType", {"0"}), "False"},
        {call("checkDialogType", {"12", "12"}), "False"},
    };
    // The cases run in order on one world, so a row must not upset a later one. PowerProductivity
    // would not fit in the table: the GetUserResource rows change the ratio it reads.
    for (const auto& c : cases) EXPECT_EQ(c.result, evaluate(c.body)) << c.body;
    // Only searched for "nan", since the sign printed before it depends on the platform.
    EXPECT_NE(std::string::npos, evaluate(call("NumberDivision", {"0", "0"})).find("nan"));
}

// The power ratio as the world holds it; reading a resource recomputes the shown base,
// and a base without a power plant runs at the floor of 0.01.
TEST_F(RTSTriggerFunctionsTest, PowerProductivityIsTheWorldsPowerRatio) {
    // Has to come before the resource is read: the 0.25 from SetUp is still in place here, and
    // after the next line it is gone.
    EXPECT_EQ("0.250000", evaluate(call("PowerProductivity")));
    EXPECT_EQ("100", evaluate(call("GetUserResource", {"1"})));
    EXPECT_EQ("0.010000", evaluate(call("PowerProductivity")));
}

// Nested calls: the fallback of a wrong count evaluates no argument, so a random number
// inside it is never drawn.
TEST_F(RTSTriggerFunctionsTest, AWrongCountEvaluatesNoArgument) {
    QVRandom* random = QVGlobals::shared()->random;
    random->init(11);
    // Joined by hand because call() wraps its arguments as constants only. NumberAddition takes
    // two arguments and gets three here, the first of them a random draw.
    const std::string nested = "type: RTS_TRIGGERS_PARAM_FUNCTION data: \"NumberAddition\" "
                               "params { " + call("NumberRandom", {"0", "1"}) + "} " + constant("1") + constant("2");
    EXPECT_EQ("0", evaluate(nested));
    QVRandom fresh;
    fresh.init(11);
    // A second generator with the same seed gives its first number. The shared one can match it
    // only if the evaluation above drew nothing.
    EXPECT_EQ(fresh.nextInt(), random->nextInt());
}

// "NumberRandom" draws from the general generator: same seed, same number; the battle
// generator is not touched.
TEST_F(RTSTriggerFunctionsTest, RandomNumbersComeFromTheGeneralGenerator) {
    QVGlobals* globals = QVGlobals::shared();
    globals->random->init(42);
    globals->battleRandom->init(5);
    // 10 + 10 x 0.6681065, the first double of the .NET generator seeded with 42.
    EXPECT_EQ("16.681065", evaluate(call("NumberRandom", {"10", "20"})));
    // Seeded again, or the second call would go on with the next number of the sequence.
    globals->random->init(42);
    EXPECT_EQ("16.681065", evaluate(call("NumberRandom", {"10", "20"})));
    QVRandom battle;
    battle.init(5);
    EXPECT_EQ(battle.nextInt(), globals->battleRandom->nextInt());
}

// Takes away one fact after another that SetUp provided: the current unit, the attack mode and the
// finished tutorial. The functions must then answer a default instead of failing or using what is
// left over.
TEST_F(RTSTriggerFunctionsTest, FactsOfAnotherMomentAnswerTheirDefaults) {
    RTSTriggersBiz::shared()->setUnit(nullptr);
    QVModeManager::shared()->setCurrentModeName(1);
    QVLoginUser::shared()->setInTutorial(true);
    EXPECT_EQ("False", evaluate(call("CheckTypeByCurrentUnit", {"302"})));
    // A mask of 0 asks for no bit at all, yet the answer is False: without a unit the mask does
    // not matter.
    EXPECT_EQ("False", evaluate(call("CheckDynamicAttributeByCurrentUnit", {"0"})));
    // The fort of level 7 is still the target; the mode alone turns the answer to 0.
    EXPECT_EQ("0", evaluate(call("PveLevel")));
    EXPECT_EQ("False", evaluate(call("GetTutorialsCompleted")));
    EXPECT_FALSE(RTSTriggerFunctionGetTutorialsCompleted::shared()->tutorialsIsCompleted());
    // A target that is a player's base has no fort level.
    QVModeManager::shared()->setCurrentModeName(2);
    QVBaseObject* player = new QVBaseObject(nullptr);
    QVAttack::shared()->setTarget(player);
    player->release();
    EXPECT_EQ(0, RTSTriggerFunctionPveLevel::shared()->GetPvELevel());
}

// Only the exact text "True" counts as true. "true" and "x" are therefore both false, they agree,
// and the condition holds.
TEST_F(RTSTriggerFunctionsTest, CheckBoolHoldsWhenBothAgree) {
    const struct {
        const char* a;
        const char* b;
        const char* result;
    } cases[] = {{"True", "True", "True"}, {"False", "False", "True"}, {"true", "x", "True"},
                 {"True", "False", "False"}, {"False", "True", "False"}};
    for (const auto& c : cases) {
        RTSConfig::RTSCfgTriggerMember member;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            std::string("key: \"CheckBool\" ") + constant(c.a) + constant(c.b), &member));
        EXPECT_EQ(c.result, RTSTriggerConditionCheckBool::shared()->getValue(&member)) << c.a << " " << c.b;
    }
    // One parameter leaves nothing to compare with, and a null member has none at all; both answer
    // False instead of reading past the end.
    RTSConfig::RTSCfgTriggerMember one;
    one.set_key("CheckBool");
    one.add_params()->set_data("True");
    EXPECT_EQ("False", RTSTriggerConditionCheckBool::shared()->getValue(&one));
    EXPECT_EQ("False", RTSTriggerConditionCheckBool::shared()->getValue(nullptr));
}
