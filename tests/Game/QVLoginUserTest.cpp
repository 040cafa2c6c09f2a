/*
 * Checks how a user record in JSON becomes the state of the shared login user, and how that state
 * reaches the analytics account, the log and the save. Most tests put the surroundings in place
 * first (experience table, mail, player name, platform id), then call the setup helper and read
 * the getters. That order matters, because setup takes those values in while it runs. All of these
 * objects are shared, so the fixture purges them before and after each test, and loops purge again
 * where a case must not inherit from the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreloadedData.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

class QVLoginUserTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        purgeAll();
        // Has to follow purgeAll, which purges QVGlobals as well. The tests for a missing platform
        // user id expect this value.
        QVGlobals::setDeviceIdentify("device-77");
    }
    void TearDown() override {
        purgeAll();
        PlatformTest::TearDown();
    }
    // Run on both sides of a test: before, so nothing left by other tests is seen, and after, so
    // nothing is passed on.
    static void purgeAll() {
        QVLoginUser::purge();
        QVPreloadedData::purge();
        QVConfigs::purge();
        QVGameWorld::purge();
        QVGlobals::purge();
        platform::AnalyticsSdk::shared().reset();
    }
    // Applies the JSON text of a user record.
    static void setup(const std::string& json) {
        QVData* record = QVJson::decode(json.c_str());
        // A fatal assertion leaves only this helper, not the calling test; the JSON is printed to
        // show which record failed to parse.
        ASSERT_NE(nullptr, record) << json;
        QVLoginUser::shared()->setup(record);
        record->release();
    }
};

TEST_F(QVLoginUserTest, LevelStaysWithinOneToSixtyAndReachesTheAnalyticsAccount) {
    struct Case {
        int set, level;
    };
    // Covers both ends and what lies beyond them: 0 and -3 become 1, 75 becomes 60, while 1, 42
    // and 60 pass unchanged.
    const Case cases[] = {{0, 1}, {-3, 1}, {1, 1}, {42, 42}, {60, 60}, {75, 60}};
    // The record has to be applied first, since that opens the account whose level is compared
    // below.
    setup("{\"userid\":5}");
    platform::AnalyticsAccount* account = platform::AnalyticsSdk::shared().currentAccount();
    ASSERT_NE(nullptr, account);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        QVLoginUser::shared()->setLevel(c.set);
        EXPECT_EQ(c.level, QVLoginUser::shared()->getLevel());
        EXPECT_EQ(c.level, account->level());
    }
}

TEST_F(QVLoginUserTest, LevelFromBasePointsAndTheExperienceTable) {
    struct Case {
        const char* label;
        const char* table;   // the "user" "exp" list, or null for no configuration
        int points;
        int level;
    };
    // The level is one more than the number of thresholds reached, and equality counts as reached.
    // With [10,30,60], 25 points reach only 10 and give 2, while 30 points reach 10 and 30 and
    // give 3. Points beyond the last threshold, like a missing or empty table, leave the level
    // alone.
    const Case cases[] = {
        {"below the first threshold", "[10,30,60]", 5, 1},
        {"between two thresholds", "[10,30,60]", 25, 2},
        {"equal to a threshold", "[10,30,60]", 30, 3},
        {"equal to the first threshold", "[10,30,60]", 10, 2},
        {"beyond the table: the level stays", "[10,30,60]", 500, 7},
        {"no table: the level stays", nullptr, 0, 7},
        {"an empty table: the level stays", "[]", 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the case that has no table would still find the one from the previous
        // round.
        QVConfigs::purge();
        if (c.table) QVConfigs::shared()->setup(std::string("{\"general\":{\"user\":{\"exp\":") + c.table + "}}}");
        // No computed case yields 7, so finding it afterwards means that setup left the level
        // untouched.
        QVLoginUser::shared()->setLevel(7);
        setup("{\"basepoints\":" + std::to_string(c.points) + "}");
        EXPECT_EQ(c.level, QVLoginUser::shared()->getLevel());
    }
}

TEST_F(QVLoginUserTest, SetupReadsIdsServerAndSettings) {
    struct Case {
        const char* label;
        const char* record;
        int userId, baseId, serverId;
        const char* settings;   // the settings object as JSON, compared as records
    };
    // Each id has two accepted names, and a missing server gives id 0. When stats is an object,
    // its e-mail is replaced by the user's mail, and the two first-pay flags are added as 0 only
    // where they are absent. Without such an object nothing is added and the settings stay empty.
    const Case cases[] = {
        {"plain ids", R"({"userid":11,"baseid":12,"server":{"id":3,"code":"EU1"}})", 11, 12, 3, "{}"},
        {"ids under their second names", R"({"user_id":21,"base_id":22})", 21, 22, 0, "{}"},
        {"the first name wins", R"({"userid":31,"user_id":32,"baseid":33,"base_id":34})", 31, 33, 0, "{}"},
        {"ids not above 0 are not taken", R"({"userid":0,"baseid":-4})", 0, 0, 0, "{}"},
        {"settings get the e-mail and the first-pay flags",
         R"({"stats":{"email":"old@server","Rated":1}})", 0, 0, 0,
         R"({"email":"me@mail","Rated":1,"first_pay":0,"fp_received":0})"},
        {"first-pay flags present stay", R"({"stats":{"first_pay":1,"fp_received":2}})", 0, 0, 0,
         R"({"email":"me@mail","first_pay":1,"fp_received":2})"},
        {"stats that are no object give no settings", R"({"stats":"x"})", 0, 0, 0, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVLoginUser::purge();
        // Set before the record is applied, because setup writes this mail into the settings; the
        // record's old@server must lose against it.
        QVLoginUser::shared()->setMail("me@mail");
        setup(c.record);
        QVLoginUser* user = QVLoginUser::shared();
        EXPECT_EQ(c.userId, user->getUserId());
        EXPECT_EQ(c.baseId, user->getBaseId());
        EXPECT_EQ(c.serverId, user->getServerId());
        QVData* expected = QVJson::decode(c.settings);
        ASSERT_NE(nullptr, expected);
        EXPECT_TRUE(expected->equals(user->getSettings())) << user->getSettings()->toString();
        expected->release();
    }
}

TEST_F(QVLoginUserTest, SetupWithoutStatsLeavesEmptySettingsAndReadsTheRest) {
    setup(R"({"s":"sess-9","expId":"B","credits":40,"credits2":2,"bind":"me@bound","newbiecd":-5})");
    QVLoginUser* user = QVLoginUser::shared();
    EXPECT_EQ(0, user->getSettings()->count());
    // A missing setting also reads as 0, so existConfig is needed to tell it from one that was
    // stored as 0.
    EXPECT_EQ(0, user->getConfigAsInteger("first_pay"));
    EXPECT_FALSE(user->existConfig("first_pay"));
    EXPECT_EQ("sess-9", user->getSession());
    EXPECT_EQ("B", user->getExpId());
    // The total is the sum of both kinds, 40 + 2 = 42, while the charged credits are the 2 alone.
    // The log line checked below keeps the two apart.
    EXPECT_EQ(42, user->getCredits());
    EXPECT_EQ(2, user->getChargedCredits());
    EXPECT_EQ("me@bound", user->getBind());
    // The negative -5 from the record reads as 0.
    EXPECT_EQ(0, user->getNewbieCD());
    EXPECT_TRUE(platform::LogBuffer::contains("(QVDevice)(set) 40, 2"));

    // Applied on top of the first record without a purge, to show that setup merges instead of
    // starting over.
    setup(R"({"newbiecd":90})");
    EXPECT_EQ(90, user->getNewbieCD());
    EXPECT_EQ("sess-9", user->getSession()) << "members that are absent stay";
}

TEST_F(QVLoginUserTest, SetupOpensTheAnalyticsAccount) {
    struct Case {
        const char* label;
        const char* record;
        const char* playerName;
        const char* platformUserId;
        const char* accountId;
        const char* accountName;
        const char* gameServer;
    };
    // The expected values follow three fallbacks. The account id is the platform user id, or else
    // the device's. The account name is the player's name, or else the user id as text, here 11.
    // The game server is the server's code, or else S and its id, so S3, and S0 when the record
    // names no server.
    const Case cases[] = {
        {"named player on a coded server", R"({"userid":11,"server":{"id":3,"code":"EU1"}})", "Rex", "p-1", "p-1",
         "Rex", "EU1"},
        {"unnamed player, server without code", R"({"userid":11,"server":{"id":3}})", "", "p-1", "p-1", "11",
         "S3"},
        {"no platform id: the device's", R"({"userid":12})", "Ann", "", "device-77", "Ann", "S0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVLoginUser::purge();
        // Forgets the account of the previous case, so that currentAccount() below can only be the
        // one opened in this round.
        platform::AnalyticsSdk::shared().reset();
        // Name and platform id must be in place before the record is applied, since the account is
        // opened from them during setup.
        QVGameWorld::shared()->setPlayerName(c.playerName);
        QVLoginUser::shared()->setPlatformUserId(c.platformUserId);
        setup(c.record);
        platform::AnalyticsAccount* account = QVLoginUser::shared()->getAnalyticsAccount();
        ASSERT_NE(nullptr, account);
        EXPECT_EQ(account, platform::AnalyticsSdk::shared().currentAccount());
        EXPECT_EQ(c.accountId, account->id());
        EXPECT_EQ(1, account->accountType());
        EXPECT_EQ(c.accountName, account->accountName());
        EXPECT_EQ(0, account->gender());
        EXPECT_EQ(1, account->level());
        EXPECT_EQ(c.gameServer, account->gameServer());
    }

    QVLoginUser::shared()->setup(nullptr);
    EXPECT_EQ(nullptr, QVLoginUser::shared()->getAnalyticsAccount()) << "a null record forgets the account";
}

TEST_F(QVLoginUserTest, PlatformUserIdFallsBackToTheDevice) {
    QVLoginUser* user = QVLoginUser::shared();
    EXPECT_EQ("device-77", user->getPlatformUserId());
    user->setPlatformUserId("uuid-5");
    EXPECT_EQ("uuid-5", user->getPlatformUserId());
    user->clear();
    // clear() drops the id that was set, so the device's answers again.
    EXPECT_EQ("device-77", user->getPlatformUserId());
}

TEST_F(QVLoginUserTest, SettingsTravelBackWithTheSave) {
    QVLoginUser* user = QVLoginUser::shared();
    // The save starts with an old stats member, to show that exporting without settings removes it
    // while level stays as it was.
    QVData* save = QVJson::decode(R"({"stats":{"stale":1},"level":3})");
    ASSERT_NE(nullptr, save);
    user->exportData(save);
    EXPECT_FALSE(save->hasProperty("stats")) << "no settings: no member";
    EXPECT_EQ(3, save->getInteger("level"));

    user->setConfig("Rated", 1);
    user->setConfig("name", "Rex");
    // A null name and a null value are both ignored, so the export below holds two members and not
    // four. The cast states that the text form of setConfig is meant.
    user->setConfig(nullptr, 5);
    user->setConfig("ignored", static_cast<const char*>(nullptr));
    user->exportData(save);
    ASSERT_NE(nullptr, save->getItem("stats"));
    EXPECT_EQ(2, save->getItem("stats")->count());
    EXPECT_EQ(1, save->getItem("stats")->getInteger("Rated"));
    EXPECT_EQ("Rex", std::string(save->getItem("stats")->getString("name")));
    EXPECT_FALSE(user->existConfig("ignored"));

    user->setConfig("Rated", 2);
    EXPECT_EQ(1, save->getItem("stats")->getInteger("Rated")) << "the save holds a copy";
    // The setting was stored as a number and is read as text.
    EXPECT_EQ("2", user->getConfigAsString("Rated"));
    save->release();
}

TEST_F(QVLoginUserTest, ChannelUserInfoLogsWhenEmpty) {
    QVLoginUser* user = QVLoginUser::shared();
    // The getter itself writes the log line when there is nothing to return, so it has to be
    // called before the log is checked.
    EXPECT_EQ("", user->getChannelUserInfo());
    EXPECT_TRUE(platform::LogBuffer::contains("Channel.UserInfo.empty"));
    user->setChannelUserInfo("gp:42");
    EXPECT_EQ("gp:42", user->getChannelUserInfo());
    EXPECT_TRUE(platform::LogBuffer::contains("ChannelUserInfo: gp:42"));
}

TEST_F(QVLoginUserTest, ClearForgetsTheUser) {
    // Gives the members checked below values other than their defaults, so that each default found
    // afterwards is the work of clear().
    setup(R"({"s":"x","userid":5,"baseid":6,"credits":9,"stats":{"a":1},"server":{"id":2}})");
    QVLoginUser* user = QVLoginUser::shared();
    user->setLevel(30);
    user->clear();
    EXPECT_EQ("", user->getSession());
    EXPECT_EQ(0, user->getUserId());
    EXPECT_EQ(0, user->getBaseId());
    EXPECT_EQ(0, user->getServerId());
    // The server record is null after clearing, yet getServerId() still answers with 0.
    EXPECT_EQ(nullptr, user->getServer());
    EXPECT_EQ(0, user->getCredits());
    // The level returns to 1, the lowest allowed, and not to 0.
    EXPECT_EQ(1, user->getLevel());
    // The settings can still be asked for after clearing; they are empty, not null.
    EXPECT_EQ(0, user->getSettings()->count());
    EXPECT_EQ(nullptr, user->getAnalyticsAccount());
}

} // namespace
