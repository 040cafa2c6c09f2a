/*
 * Checks how game actions become analytics events. Each record call on the model turns its
 * arguments into texts, puts player levels into ranges and hands one named event to the SDK, whose
 * event list the tests read back. Card states and hero skill values are different: they gather in
 * the model over several calls, go out with the next feeding or attack event and are then
 * forgotten. A tutorial step also lands in the QVStats queue.
 */
#include "Model/QVTalkingDataModel.h"

#include <gtest/gtest.h>

#include <iterator>

#include "Foundation/QVData.h"
#include "Game/QVLoginUser.h"
#include "Game/QVStats.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "support/TempFolder.h"

using namespace Quarvel;

class QVTalkingDataModelTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Model, user, statistics and SDK are shared by the whole process, so cards, levels or
        // events of an earlier test would show up here. They are dropped once PlatformTest is set
        // up, and again in TearDown before it is taken down.
        QVTalkingDataModel::purge();
        QVLoginUser::purge();
        QVStats::purge();
        platform::AnalyticsSdk::shared().reset();
    }
    void TearDown() override {
        QVTalkingDataModel::purge();
        QVLoginUser::purge();
        QVStats::purge();
        platform::AnalyticsSdk::shared().reset();
        PlatformTest::TearDown();
    }
    static QVTalkingDataModel* model() { return QVTalkingDataModel::shared(); }
    // Needs at least one recorded event, since back() on an empty list is undefined.
    static const platform::AnalyticsSdk::Event& lastEvent() { return platform::AnalyticsSdk::shared().events().back(); }
};

TEST_F(QVTalkingDataModelTest, LevelsGoInBucketsOfFive) {
    // Ranges start at 1, 6, 11 and so on, so 5 closes the first and 6 opens the second. Zero and
    // negative levels fall into "1~5" instead of producing a range below 1.
    const struct {
        int level;
        const char* range;
    } cases[] = {{-3, "1~5"}, {-2, "1~5"}, {0, "1~5"}, {1, "1~5"}, {5, "1~5"}, {6, "6~10"}, {10, "6~10"}, {11, "11~15"}, {60, "56~60"}};
    for (const auto& c : cases) EXPECT_EQ(c.range, QVTalkingDataModel::getLevelRange(c.level)) << c.level;
}

TEST_F(QVTalkingDataModelTest, EventsCarryTheirParametersAsTexts) {
    // Level 7 is where "6~10" comes from in the events that take the player's level from
    // QVLoginUser. The attack on a computer base is given its level, 3, and so reports "1~5".
    QVLoginUser::shared()->setLevel(7);
    using Parameters = platform::AnalyticsSdk::Parameters;
    const struct {
        const char* label;
        // A plain function pointer, so the lambdas cannot capture anything; they reach the model
        // through the static model().
        void (*record)();
        const char* name;
        Parameters parameters;
    } cases[] = {
        {"building", [] { model()->buildingRecord(12, 3, QVTalkingDataModel::RECORD_TYPE_START); }, "building",
         {{"buildId", "12"}, {"buildType", "3"}, {"buildRecordType", "1"}}},
        {"academy", [] { model()->academyRecord(302, QVTalkingDataModel::RECORD_TYPE_CANCEL); }, "academy",
         {{"academyType", "302"}, {"academyRecordType", "2"}}},
        {"production", [] { model()->produceUnitRecord(303, 2, 5, 1); }, "produceUnit",
         {{"UserLevel", "6~10"}, {"produceUnitType", "303"}, {"produceUnitLevel", "2"}, {"produceUnitCount", "5"},
          {"produceUnitTypeRecordType", "1"}}},
        {"scout", [] { model()->pvpScoutRecord(12); }, "pvpScout", {{"attackerLevel", "6~10"}, {"defenderLevel", "11~15"}}},
        {"computer base", [] { model()->pveAttackRecord(3, 901, true); }, "pveAttack",
         {{"attackerLevel", "1~5"}, {"pveId", "901"}, {"isWin", "1"}}},
        {"reward", [] { model()->claimRewardRecord(44, 1); }, "claimReward",
         {{"userLevel", "6~10"}, {"giftId", "44"}, {"claimType", "1"}}},
        {"rename", [] { model()->changeNameRecord(); }, "changeName", {{"userLevel", "6~10"}}},
        {"alliance level", [] { model()->unionMissionRecord(9); }, "unionMission", {{"userLevel", "6~10"}, {"unionLevel", "9"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.record();
        EXPECT_EQ(c.name, lastEvent().name);
        EXPECT_EQ(c.parameters, lastEvent().parameters);
    }
    // Each record reaches the SDK once, in the order the game made them.
    const auto& events = platform::AnalyticsSdk::shared().events();
    // Asserted before the loop, because a shorter list would be indexed past its end.
    ASSERT_EQ(std::size(cases), events.size());
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(cases[i].name, events[i].name) << i;
}

TEST_F(QVTalkingDataModelTest, ATutorialStepIsAlsoAStatisticsEvent) {
    model()->newbieRecord("build_first", 3);
    EXPECT_EQ("newbie", lastEvent().name);
    EXPECT_EQ((std::map<std::string, std::string>{{"stepName", "build_first"}, {"step", "3"}}), lastEvent().parameters);
    // The one call feeds both the SDK and the statistics queue, where the step name and number sit
    // at positions 2 and 3 of the event.
    ASSERT_EQ(1, QVStats::shared()->getQueueSize());
    const QVData* event = QVStats::shared()->getEvent(0);
    EXPECT_STREQ("newbie", event->getString(0));
    EXPECT_STREQ("build_first", event->getString(2));
    EXPECT_EQ(3, event->getInteger(3));
}

TEST_F(QVTalkingDataModelTest, FeedingCardsAreCountedAndForgottenWithTheFeed) {
    // The first state recorded for a card wins, so the second call for card 1 changes nothing.
    // recordEarCardChangeState() does replace a state, which takes card 3 from 0 to 2.
    model()->recordEarCardState(1, true, true);      // 2
    model()->recordEarCardState(1, false, false);    // kept
    model()->recordEarCardState(2, false, true);     // 1
    model()->recordEarCardState(3, true, false);     // 0
    model()->recordEarCardChangeState(3, true, true);   // overwritten: 2
    EXPECT_EQ(2, model()->getCardState(1));
    EXPECT_EQ(1, model()->getCardState(2));
    EXPECT_EQ(2, model()->getCardState(3));
    model()->eatCardRecord(50, 6010);
    EXPECT_EQ("eatCard", lastEvent().name);
    // Cards are counted by state: 1 and 3 hold state 2, giving "eatExpCard" 2, and card 2 holds
    // state 1, giving "eatHeroCard" 1.
    EXPECT_EQ((std::map<std::string, std::string>{
                  {"heroId", "50"}, {"heroType", "6010"}, {"eatExpCard", "2"}, {"eatHeroCard", "1"}}),
              lastEvent().parameters);
    // -1 means no state is recorded; the feeding event has emptied the list, so the next feed
    // starts from nothing.
    EXPECT_EQ(-1, model()->getCardState(1));
}

TEST_F(QVTalkingDataModelTest, AnAttackOnAPlayerReportsEachHerosFirstSkillValue) {
    model()->recordHeroSkill(6010, "fire", 12);
    model()->recordHeroSkill(6010, "ice", 30);
    model()->recordHeroSkill(6020, "storm", 7);
    // Both skills of hero 6010 are kept, though only the first one, "fire" with 12, goes into the
    // event.
    EXPECT_EQ(2, model()->getHeroSkillCount(6010));
    model()->pvpAttackRecord(8, 14, 65);
    EXPECT_EQ("pvpAttack", lastEvent().name);
    // The hero's id is itself the parameter name, next to the three fixed ones.
    EXPECT_EQ((std::map<std::string, std::string>{{"attackerLevel", "6~10"},
                                                   {"defenderLevel", "11~15"},
                                                   {"destroyPercent", "65"},
                                                   {"6010", "12"},
                                                   {"6020", "7"}}),
              lastEvent().parameters);
    model()->pvpAttackRecord(8, 14, 10);
    // Only the three fixed parameters are left: the first attack used up the skill values, so they
    // are not reported twice.
    EXPECT_EQ(3u, lastEvent().parameters.size());
}
