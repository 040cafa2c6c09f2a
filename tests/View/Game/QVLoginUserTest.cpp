/*
 * Checks how a user's credits, held as a free and a bought part, are spent, set and added.
 * getChargedCredits() gives the bought part and getCredits() the sum of both, so the free part is
 * checked through the sum. The user, the other shared objects and the analytics are cleared before
 * and after each test, because they would carry balances and counts over.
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
#include "View/UI/QVUIManager.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

class QVLoginUserTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        purgeAll();
        // Comes after purgeAll(), which purges QVGlobals as well.
        QVGlobals::setDeviceIdentify("device-77");
    }
    void TearDown() override {
        purgeAll();
        PlatformTest::TearDown();
    }
    static void purgeAll() {
        QVLoginUser::purge();
        QVPreloadedData::purge();
        QVConfigs::purge();
        QVGameWorld::purge();
        QVUIManager::purge();
        QVGlobals::purge();
        platform::AnalyticsSdk::shared().reset();
    }
    // Applies the JSON text of a user record.
    static void setup(const std::string& json) {
        QVData* record = QVJson::decode(json.c_str());
        ASSERT_NE(nullptr, record) << json;
        QVLoginUser::shared()->setup(record);
        record->release();
    }
};

TEST_F(QVLoginUserTest, CreditsAreSpentBoughtFirstAndSetOnlyWhereNotNegative) {
    struct Case {
        const char* label;
        int free, bought;
        int spend;
        int freeAfter, boughtAfter;
    };
    // In the first case 30 are spent from 50 free and 20 bought: the bought ones go down to 0 and
    // the remaining 10 come from the free ones, which leaves 40.
    const Case cases[] = {
        {"bought ones pay first, free ones the rest", 50, 20, 30, 40, 0},
        {"bought ones cover it all", 50, 20, 15, 50, 5},
        {"nothing spent for zero", 50, 20, 0, 50, 20},
        {"nothing spent for a negative amount", 50, 20, -5, 50, 20},
    };
    QVLoginUser* user = QVLoginUser::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        user->setCredits(c.free, c.bought);
        user->spendCredits(c.spend);
        EXPECT_EQ(c.boughtAfter, user->getChargedCredits());
        EXPECT_EQ(c.freeAfter + c.boughtAfter, user->getCredits());
    }

    user->setCredits(50, 20);
    const int hudBefore = QVUIManager::shared()->getUpdateCount();
    // A negative amount means that this part keeps its value, so the sum is 50 + 15 = 65. The call
    // refreshes the display once, although it takes two parts.
    user->setCredits(-1, 15);
    EXPECT_EQ(15, user->getChargedCredits());
    EXPECT_EQ(65, user->getCredits()) << "the free credits stay";
    EXPECT_EQ(hudBefore + 1, QVUIManager::shared()->getUpdateCount());

    // Adding goes to one part at a time: free 50 + 5 = 55, bought 15 + 3 = 18, together 73. The
    // zeros change nothing.
    user->addCredits(5);
    user->addCredits(0);
    user->addChargedCredits(3);
    user->addChargedCredits(0);
    EXPECT_EQ(18, user->getChargedCredits());
    EXPECT_EQ(73, user->getCredits());
}

} // namespace
