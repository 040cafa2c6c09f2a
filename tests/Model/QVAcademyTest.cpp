// Research: the table and its record, the research commands, the clock and the mines.
#include <gtest/gtest.h>

#include "support/fixtures/QVAcademyFixture.h"

namespace {

// Nothing is loaded here: 302, 50 and 51 have level 1 by themselves, while 303 reads 0. Since
// every player starts this way, the save needs no entry for it, and "-" stands for no academy
// written.
TEST_F(QVAcademyTest, AFreshPlayerHasTheStartingTypesAndWritesNoAcademy) {
    for (int type : {302, 50, 51}) EXPECT_EQ(1, academy()->getLevel(type, false)) << type;
    EXPECT_EQ(0, academy()->getLevel(303, false));
    EXPECT_TRUE(writes("-"));
}

// The record's level 12 for 302 is cut to that unit's maximum of 5 while loading. Level 2 of 303
// is below its maximum and stays, together with its 40 seconds left.
TEST_F(QVAcademyTest, ALoadedLevelIsCappedAtTheUnitsMaximum) {
    load(R"({"302": {"l": 12}, "303": {"l": 2, "t": 40}})");
    EXPECT_EQ(5, academy()->getLevel(302, false));
    EXPECT_EQ(2, academy()->getLevel(303, false));
    EXPECT_EQ(40, academy()->getTime(303));
}

// An entry is written when it says more than a fresh player's state does. A level of 0 is left out
// even where the entry itself is needed for its remaining time, as with 304.
TEST_F(QVAcademyTest, WritesEntriesByTheExportRules) {
    const struct {
        const char* table;
        const char* written;
    } cases[] = {
        {R"({"302": {"l": 1}})", "-"},                          // a starting type at level 1
        {R"({"302": {"l": 1, "t": 600}})", R"({"302":{"l":1,"t":600}})"},   // ... unless it researches
        {R"({"303": {"l": 2}})", R"({"303":{"l":2}})"},
        {R"({"304": {"l": 0, "t": 30}})", R"({"304":{"t":30}})"},        // a first level under way
        {R"({"310": {"l": 0}})", "-"},
    };
    for (const auto& c : cases) {
        // Emptied before each row, so that entries of the row before cannot turn up in this one's
        // output.
        academy()->clear();
        load(c.table);
        EXPECT_TRUE(writes(c.written)) << c.table;
    }
}

// A refusal must come before payment: the research of 302 is paid from resource 1, which has to
// keep its full 10000.
TEST_F(QVAcademyTest, UpgradeStopsAtTheMaximumLevel) {
    load(R"({"302": {"l": 5}})");
    EXPECT_FALSE(academy()->upgrade(item(302)));
    EXPECT_EQ(10000, QVGameWorld::shared()->getResource(1));
}

TEST_F(QVAcademyTest, TheClockStopsBelowHalfLifeAndDuringAnUpgrade) {
    // The research starts with 600 seconds. Ten free seconds leave 590, ten at 40% life and ten
    // under upgrade take nothing off, and ten more with both obstacles gone give 580. The time
    // lost is not made up afterwards.
    ASSERT_TRUE(academy()->upgrade(item(302)));
    IRTSUnitModel* model = centre_->getModel();
    ASSERT_NE(nullptr, model);
    const float full = model->getLife();
    seconds(10);
    EXPECT_EQ(590, academy()->getTime(302));
    model->setLife(model->getMaxLife() * 0.4f);
    seconds(10);
    EXPECT_EQ(590, academy()->getTime(302)) << "below half life";
    model->setLife(full);
    centre_->setCountdownUpgrade(20);
    seconds(10);
    EXPECT_EQ(590, academy()->getTime(302)) << "under upgrade";
    centre_->setCountdownUpgrade(0);
    seconds(10);
    EXPECT_EQ(580, academy()->getTime(302));
}

TEST_F(QVAcademyTest, CancelRefundsHalfTheCostTruncated) {
    // The trap mine's next research costs 301 metal and 99 oil.
    ASSERT_TRUE(academy()->upgrade(item(50)));
    EXPECT_EQ(9699, QVGameWorld::shared()->getResource(0));
    EXPECT_EQ(9901, QVGameWorld::shared()->getResource(1));
    // A refused cancel may not pay anything out or stop the research; the cancel after it is
    // measured against the same balances.
    EXPECT_FALSE(academy()->cancel(item(302))) << "not the type being researched";
    ASSERT_TRUE(academy()->cancel(item(50)));
    EXPECT_EQ(9699 + 150, QVGameWorld::shared()->getResource(0));
    EXPECT_EQ(9901 + 49, QVGameWorld::shared()->getResource(1));
    // The refund is also entered in the resource validation with the truncated amounts, 301 / 2 =
    // 150 and 99 / 2 = 49, so that entry and balance agree.
    const RESOURCE_VALIDATION_ENTITY& logged = QVResourceValidation::shared()->getEntities().back();
    EXPECT_EQ(2, logged.kind);
    EXPECT_EQ(150, logged.r1);
    EXPECT_EQ(49, logged.r2);
    EXPECT_EQ(0, academy()->getTime(50));
    EXPECT_EQ(1, academy()->getLevel(50, false));
    EXPECT_EQ(0, academy()->getStartStamp());
    EXPECT_FALSE(centre_->isResearching());
}

// diff copies the stamp into the save as "bu" but does not use it up. It goes when clearSaveStatus
// marks the save as acknowledged.
TEST_F(QVAcademyTest, TheStartStampGoesWithTheSaveAndLeavesOnItsAcknowledgement) {
    ASSERT_TRUE(academy()->upgrade(item(302)));
    QVData* delta = new QVData(QVData::DATA_TYPE_OBJECT);
    academy()->diff(delta);
    EXPECT_EQ(academy()->getStartStamp(), delta->getInteger("bu"));
    delta->release();
    academy()->clearSaveStatus();
    EXPECT_EQ(0, academy()->getStartStamp());
}

// The second argument of getLevel picks the table: false reads the base's, true the attacker's in
// battle. prepareAttackData fills the latter from the own table when given null, and from the
// record's "academy" otherwise.
TEST_F(QVAcademyTest, AnAttackMovesTheTableIntoTheBattle) {
    // The own research goes into the battle, and stays there when the world is emptied
    // for the attacked base.
    load(R"({"303": {"l": 3}})");
    academy()->prepareAttackData(nullptr);
    // Even the starting type 302 reads 0 on the base side now: the starting levels move along with
    // the rest.
    for (int type : {302, 303}) EXPECT_EQ(0, academy()->getLevel(type, false)) << type;
    academy()->clear();
    EXPECT_EQ(3, academy()->getLevel(303, true));
    EXPECT_EQ(1, academy()->getLevel(302, true));

    // A replay's attacker has the recorded research alone, nothing of the base shown before.
    load(R"({"303": {"l": 3}})");
    QVData* attacked = QVJson::decode(R"({"academy": {"304": {"l": 2}}})");
    academy()->prepareAttackData(attacked);
    attacked->release();
    // The record names 304 alone, yet 302 is at level 1 in battle, because the starting types are
    // added to a recorded table too. Level 3 of 303 from the first half must be gone from both
    // tables.
    for (int type : {302, 303, 304}) EXPECT_EQ(0, academy()->getLevel(type, false)) << type;
    EXPECT_EQ(0, academy()->getLevel(303, true));
    EXPECT_EQ(2, academy()->getLevel(304, true));
    EXPECT_EQ(1, academy()->getLevel(302, true));
}

TEST_F(QVAcademyTest, AResearchedMineLevelReachesEveryMineOnTheMap) {
    QVBuilding* first = place(R"({"id": 3, "t": 50, "l": 1})", 2, 2);
    QVBuilding* second = place(R"({"id": 4, "t": 50, "l": 1})", 4, 2);
    ASSERT_TRUE(first && second);
    academy()->setLevel(50, 2, false);
    ASSERT_TRUE(academy()->upgrade(item(50)));
    // 120 seconds are enough to finish the step from level 2 to 3. Two mines are placed to show
    // that the end of a research reaches all buildings of the type and not just one.
    seconds(120);
    EXPECT_EQ(3, academy()->getLevel(50, false));
    EXPECT_EQ(3.0f, first->getModel()->getLevel());
    EXPECT_EQ(3.0f, second->getModel()->getLevel());
}

TEST_F(QVAcademyTest, TheCentreRefusesItsUpgradeWhileResearching) {
    QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
    centre_->upgradeCheck(result);
    EXPECT_FALSE(result->getBoolean("error"));
    ASSERT_TRUE(academy()->upgrade(item(302)));
    // The result object is used twice, so the first check's fields are cleared. "error" is a plain
    // flag here, whereas the academy's own check puts a rule's number in it.
    result->clear();
    centre_->upgradeCheck(result);
    EXPECT_TRUE(result->getBoolean("error"));
    EXPECT_EQ(QVLanguage::shared()->getGame("base_upper_not_allow_when_training"), result->getString("errorMsg"));
    result->release();
}

TEST_F(QVAcademyTest, UpgradeCheckNamesTheFirstRuleThatRefuses) {
    // The numbers are 1 for a running research, 2 for the base centre's level, 3 for the
    // technology centre's level, 4 for missing resources and 0 for no objection. checkBusy set to
    // false skips the first rule, as the two checks of 303 show.
    auto check = [](int type, bool checkBusy) {
        QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
        academy()->upgradeCheck(item(type), result, checkBusy);
        const int error = result->getInteger("error");
        result->release();
        return error;
    };
    EXPECT_EQ(0, check(302, true));
    EXPECT_EQ(2, check(314, true)) << "the attack helicopter needs base centre level 3";
    EXPECT_EQ(3, check(310, true)) << "the tank needs technology centre level 2";
    QVGameWorld::shared()->setResurce(1, 100);
    EXPECT_EQ(4, check(302, true)) << "500 oil missing 400";
    QVGameWorld::shared()->setResurce(1, 10000);
    ASSERT_TRUE(academy()->upgrade(item(302)));
    EXPECT_EQ(1, check(303, true)) << "a research runs";
    EXPECT_EQ(0, check(303, false));
    // This removes the technology centre with everything else. The 1 that follows does not mean
    // busy, since checkBusy is off: it is the bare error flag read as a number.
    QVEntityManager::shared()->clear();
    EXPECT_EQ(1, check(302, false)) << "no technology centre: an error without a number";
}

TEST_F(QVAcademyTest, TheCentreShowsTheResearchAndItsEndSparkles) {
    QVGameWorld::shared()->setSettled(true);
    ASSERT_TRUE(academy()->upgrade(item(302)));   // 600 s
    // An update of zero length is enough to bring the badge in line with the academy, but it has
    // to run after the change. The badge's tag is the researched type.
    centre_->update(0, nullptr);
    ASSERT_NE(nullptr, centre_->getTrainingIcon());
    EXPECT_EQ(302, centre_->getTrainingIcon()->getTag());
    EXPECT_TRUE(centre_->getTrainingIcon()->isVisible());
    EXPECT_NE(nullptr, centre_->getTrainingIcon()->getChildByTag(5));
    // Finishes the research directly, without running its 600 seconds down.
    academy()->upgraded(item(302));
    bool sparkle = false;
    // A pool entry may be the clip itself or a node that carries the clip as a child, so both
    // places are searched for type 732.
    for (platform::Node* node : QVEffects::shared()->getEffectPool()) {
        QVMovieClip* clip = dynamic_cast<QVMovieClip*>(node);
        for (platform::Node* child : node->getChildren()) {
            if (!clip) clip = dynamic_cast<QVMovieClip*>(child);
        }
        sparkle |= clip && clip->getType() == 732;
    }
    EXPECT_TRUE(sparkle);
    centre_->update(0, nullptr);
    EXPECT_EQ(nullptr, centre_->getTrainingIcon()) << "no research, no badge";
}

} // namespace
