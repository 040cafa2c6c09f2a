/*
 * Checks the credit prices, the support text and the order ids that QVGlobals works out from
 * shared state: the login user, the device, the clock and the random generator. The fixtures build
 * on each other: one purges the registry around each test, the next adds a device with known start
 * parameters. The tutorial test has no fixture and puts its flag back itself.
 */
#include "Foundation/QVGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVSHA1.h"
#include "Foundation/QVStringUtil.h"
#include "Game/QVLoginUser.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Clock.h"
#include "Platform/Scene/Director.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

// The registry's prices and the player's ids as the game's signed-in player gives them.
TEST(QVGlobalsTest, TimeCostsNothingDuringTheTutorial) {
    QVLoginUser::shared()->setInTutorial(true);
    EXPECT_EQ(QVGlobals::timeToCredits(1200, 0), 0u);
    EXPECT_EQ(QVGlobals::timeToCredits(1800, 3600), 0u);
    // The 1200 of time is free here, but the tutorial does not waive the 1500 of resource, which
    // still costs 1 credit.
    EXPECT_EQ(QVGlobals::resourceToCredits(1500, 0, 0, 0, 0, 1200, 0), 1u);
    // The login user is shared and outlives this test; left set, the flag would make time free for
    // later tests too.
    QVLoginUser::shared()->setInTutorial(false);
}

class QVGlobalsRegistryTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        testsupport::PlatformTest::SetUp();
        platform::Director::shared().reset();
        // Purged before and after each test, so no registry built under other settings is carried
        // over.
        QVGlobals::purge();
    }
    void TearDown() override {
        QVGlobals::purge();
        platform::Director::shared().reset();
        testsupport::PlatformTest::TearDown();
    }
};

class QVGlobalsDeviceTest : public QVGlobalsRegistryTest {
protected:
    void SetUp() override {
        QVGlobalsRegistryTest::SetUp();
        platform::JavaBridge::shared().reset();
        QVDevice::purge();
        QVLanguage::purge();
        // The tests expect these values back: the channel in the support text and at the start of
        // the order seed, the country as region.
        QVDevice::setStartParameters(
            "{\"Language\":\"en\",\"Country\":\"DE\",\"VersionName\":\"2.3.1\","
            "\"DeviceVersion\":\"13\",\"MOX_CHANNEL\":\"amazon\",\"IMEI\":\"356938035643809\"}");
    }
    void TearDown() override {
        QVLanguage::purge();
        QVDevice::purge();
        QVGlobalsRegistryTest::TearDown();
    }
};

TEST_F(QVGlobalsDeviceTest, UserInfoForSupportPages) {
    QVLoginUser* user = QVLoginUser::shared();
    user->setBaseId(77);
    user->setUserId(1234);
    user->setServerId(3);
    user->setBorn(true);
    user->setMail("ann@example.com");
    // Asked from the device, so the expected text holds however the id is made.
    const std::string pid = QVDevice::getDeviceId();
    EXPECT_EQ(QVGlobals::shared()->getUserInfo('\n'),
              "os:android,13\n\n"
              "pid:" + pid + ",channel:amazon,region:DE,version:2.3.1,currency:RMB,language:en\n\n"
              "login User=base id:77,newUser:true,mail:ann@example.com,uid:1234,sid:3\n");
}

// Worked out by hand: the seed text of channel, local time (year - 1900, month from 0,
// day, hour, minute, second), user id and nextInt(10000); its SHA-1 digest; the FNV-1
// hash key of the digest; "zu", key and digest cut to 17 characters. The draws: init(1)
// and init(0) start with 534011718 and 1559595546, so nextInt(10000) is
// trunc(534011718 / 2147483647 x 10000) = 2486 and trunc(1559595546 / 2147483647 x 10000)
// = 7262.
TEST_F(QVGlobalsDeviceTest, OrderIdsFollowTheirFourSteps) {
    const struct {
        // Turned into local time for the seed text, hence the fixed UTC zone before the loop;
        // another zone could shift the hour and the day.
        int64_t clockMs;
        int userId;
        int randomSeed;
        const char* seedText;
        const char* digest;
        int hashKey;
        // "zu" and a key of 10 digits leave room for 5 characters of the digest: 2 + 10 + 5 = 17.
        const char* orderId;
    } cases[] = {
        {1767225600000LL, 1234, 1, "amazon,126,0,1,0,0,0,1234,2486", "075ee14722a0401731f91676728a3b9198c7b444",
         1350602415, "zu1350602415075ee"},
        {1773582330000LL, 987654, 0, "amazon,126,2,15,13,45,30,987654,7262",
         "e8e7508a7600c6a36b17a0b669b46b4161d09a72", 1677619215, "zu1677619215e8e75"},
    };
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seedText);
        // Digest and key are checked from the written seed text first, so a failure shows which
        // step went wrong.
        QVSHA1 sha1;
        sha1.addBytes(c.seedText, static_cast<int>(std::strlen(c.seedText)));
        EXPECT_EQ(c.digest, sha1.getDigest());
        EXPECT_EQ(c.hashKey, QVStringUtil::calcHashKey(c.digest));

        platform::Clock::setMilliseconds(c.clockMs);
        QVLoginUser::shared()->setUserId(c.userId);
        // Seeded for each case, right before the id is made, because the seed text takes the
        // generator's next number.
        QVGlobals::shared()->random->init(c.randomSeed);
        EXPECT_EQ(c.orderId, QVGlobals::shared()->genorderId());
    }
}

} // namespace
