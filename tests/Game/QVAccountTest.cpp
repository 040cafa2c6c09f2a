/*
 * Checks how the shared QVAccount takes over a bound account's record and what it holds without a
 * usable one. Setup first clears the account, then copies the record's fields and sets the
 * platform, so nothing of a former account survives.
 */
#include <gtest/gtest.h>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVAccount.h"

using namespace Quarvel;

namespace {

class QVAccountTest : public ::testing::Test {
protected:
    void SetUp() override { QVAccount::purge(); }
    void TearDown() override { QVAccount::purge(); }
};

TEST_F(QVAccountTest, SetupKeepsTheBoundAccount) {
    QVData* record = QVJson::decode(
        R"({"s1":"me@mail","ulevel":12,"puid2":"p-2","uid2":"77","uname":"Rex","level":9,"flogin":1})");
    ASSERT_NE(nullptr, record);
    QVAccount* account = QVAccount::shared();
    // The record has no value for this field, so only the clearing inside setup can empty it.
    account->relinkPuid2 = "left over";
    account->setup(record);
    record->release();
    EXPECT_EQ("me@mail", account->s1);
    // The record gives "s1" alone; setup fills both fields from it.
    EXPECT_EQ("me@mail", account->s2);
    EXPECT_EQ(12, account->ulevel);
    EXPECT_EQ("p-2", account->puid2);
    EXPECT_EQ("77", account->uid2);
    EXPECT_EQ("Rex", account->uname);
    EXPECT_EQ(9, account->level);
    EXPECT_TRUE(account->forceLogin);
    EXPECT_TRUE(account->enabled);
    EXPECT_EQ("android", account->platform);
    EXPECT_EQ("", account->relinkPuid2) << "set-up starts from a cleared record";
}

TEST_F(QVAccountTest, WithoutARecordOnlyThePlatformIsSet) {
    struct Case {
        const char* label;
        const char* record;   // null for no record
        bool forceLogin;
    };
    // The text "1" counts like the number 1, while 2 does not force a login.
    const Case cases[] = {
        {"no record", nullptr, false},
        {"flogin other than 1", R"({"flogin":2})", false},
        {"flogin as text 1", R"({"flogin":"1"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVAccount* account = QVAccount::shared();
        // Stale values go in first, so that the checks cannot pass on fields setup never touched.
        account->uname = "old";
        account->forceLogin = true;
        QVData* record = c.record ? QVJson::decode(c.record) : nullptr;
        account->setup(record);
        if (record) record->release();
        EXPECT_EQ(c.forceLogin, account->forceLogin);
        EXPECT_EQ("", account->uname);
        EXPECT_EQ("android", account->platform);
        account->clear();
        // Clear empties the platform as well, which is where it differs from a setup without a
        // record.
        EXPECT_EQ("", account->platform);
        EXPECT_FALSE(account->forceLogin);
        EXPECT_TRUE(account->enabled);
    }
}

} // namespace
