/*
 * Checks QVGlobals in three groups: the shared object with its stored values, the static price and
 * text calculations, and the settings that come from the device layer. The calculations are tables
 * run against static functions and need no fixture. The others build the object on first use, so
 * whatever it reads at that moment, such as storage, window size or start parameters, has to be
 * set beforehand. The last group adds its own start parameters and takes them away again.
 */
#include "Foundation/IQVGameLayer.h"

#include "support/fixtures/QVGlobalsRegistryFixture.h"

using namespace Quarvel;

namespace {

using QVGlobalsRegistryTest = QVGlobalsRegistryFixture;

TEST_F(QVGlobalsRegistryTest, FirstUseBuildsItsValues) {
    QVGlobals* globals = QVGlobals::shared();
    EXPECT_EQ(QVGlobals::shared(), globals);
    EXPECT_FALSE(globals->halted);
    EXPECT_EQ(globals->currency, "RMB");
    EXPECT_TRUE(globals->priceCurrency.empty());
    EXPECT_EQ(globals->uiScale, 0.0f);
    EXPECT_EQ(globals->timeZone, 0);
    EXPECT_EQ(globals->storage, QVStorage::shared());
    // The two generators are separate objects, told apart by name.
    ASSERT_NE(globals->random, nullptr);
    ASSERT_NE(globals->battleRandom, nullptr);
    EXPECT_EQ(globals->random->getName(), "");
    EXPECT_EQ(globals->battleRandom->getName(), "battle");
    EXPECT_EQ(globals->lowResScale, 1.0f);

    // The layer it makes outlives the frame's autorelease pool.
    ASSERT_NE(globals->uiLayer, nullptr);
    platform::AutoreleasePool::shared().drain();
    // One reference is left once the pool has given up its own, so the globals hold the layer
    // themselves.
    EXPECT_EQ(globals->uiLayer->getReferenceCount(), 1u);
}

TEST_F(QVGlobalsRegistryTest, NewSplashImageOnlyWhileItDiffersFromTheStoredOne) {
    // The storage keeps only the file name, and it is compared with the last part of the address.
    QVStorage::shared()->setValue("MOX_SPLASH", "splash_2.jpg");
    QVGlobals* globals = QVGlobals::shared();
    globals->setNewSplashImage("http://cdn.example/img/splash_2.jpg");
    EXPECT_EQ(globals->getNewSplashImage(), nullptr);   // already the one shown

    globals->setNewSplashImage("http://cdn.example/img/splash_3.jpg");
    ASSERT_NE(globals->getNewSplashImage(), nullptr);
    EXPECT_STREQ(globals->getNewSplashImage(), "http://cdn.example/img/splash_3.jpg");

    // The comparison is made again on each read: nothing is set here, yet the waiting address is
    // no longer offered.
    QVStorage::shared()->setValue("MOX_SPLASH", "splash_3.jpg");   // now downloaded and shown
    EXPECT_EQ(globals->getNewSplashImage(), nullptr);
}

TEST_F(QVGlobalsRegistryTest, UIScaleFollowsSmallWindowsOnly) {
    platform::Director::shared().setWinSize(platform::Size(800, 480));
    EXPECT_FLOAT_EQ(QVGlobals::shared()->getUIScale(), 0.75f);
    platform::Director::shared().setWinSize(platform::Size(1024, 768));
    // A larger window does not change the scale of a living object. After the purge the same
    // window gives 1.0.
    EXPECT_FLOAT_EQ(QVGlobals::shared()->getUIScale(), 0.75f);   // computed once
    QVGlobals::purge();
    EXPECT_FLOAT_EQ(QVGlobals::shared()->getUIScale(), 1.0f);
}

struct CreditCase {
    uint32_t seconds;
    uint32_t totalSeconds;
    uint32_t credits;
    const char* label;
};

// Nobody is signed in: no tutorial runs.
TEST(QVGlobalsTest, TimeToCreditsFollowsTheWaitAndItsTotal) {
    // With a total, the price of the whole wait is shared out by the seconds left: an hour costs
    // 30, so 1800 of 3600 seconds cost 1800 x 30 / 3600 = 15. One second of a day comes to 419 /
    // 86400, far below one, and is raised to the least price of 2. With a total of 0 the seconds
    // left are priced by themselves, 1200 / 120 = 10.
    const CreditCase cases[] = {
        {60, 0, 2, "half a step raised to the least price"},
        {1200, 0, 10, "ten steps of two minutes"},
        {0, 0, 2, "no wait still costs the least price"},
        {121, 0, 2, "just over one step"},
        {1800, 3600, 15, "half of an hour's price of 30"},
        {86400, 86400, 419, "a whole day"},
        {1, 86400, 2, "the last second of a day"},
        // 60 days: 5184000 x 978 does not fit in 32 bits and once came out as 150.
        {5184000, 5184000, 978, "a long wait priced in 64 bits"},
        {4000000000u, 4000000000u, 1000, "the longest wait nears 1000 credits"},
    };
    for (const CreditCase& c : cases) {
        EXPECT_EQ(QVGlobals::timeToCredits(c.seconds, c.totalSeconds), c.credits) << c.label;
    }
}

// The five amounts stand in the order in which resourceToCredits takes them.
struct ResourceCase {
    int32_t r[5];
    uint32_t seconds;
    uint32_t totalSeconds;
    uint32_t credits;
    const char* label;
};

// Nobody is signed in: no tutorial runs.
TEST(QVGlobalsTest, ResourcesToCredits) {
    // Resources and waiting are priced apart and added: 1500 metal cost 1 and 1200 seconds cost
    // 10, together 11. No wait adds nothing here, although timeToCredits alone would ask 2 for it.
    // The fourth and fifth amounts are free at any size shown.
    const ResourceCase cases[] = {
        {{1500, 0, 0, 0, 0}, 0, 0, 1, "1500 metal"},
        {{1000000, 0, 0, 0, 0}, 0, 0, 318, "a million metal at discount 1.1"},
        {{0, 0, 0, 0, 0}, 0, 0, 0, "nothing"},
        {{0, 0, 1000, 0, 0}, 0, 0, 80, "1000 uranium at discount 0.25"},
        {{0, 500, 0, 0, 0}, 0, 0, 1, "500 oil"},
        {{0, 0, 0, 99999, 99999}, 0, 0, 0, "the fourth and fifth counters"},
        {{1500, 0, 0, 0, 0}, 1200, 0, 11, "metal plus ten steps of waiting"},
        {{-1500, 0, 0, 0, 0}, 0, 0, 0, "a negative amount is not a huge price"},
    };
    for (const ResourceCase& c : cases) {
        EXPECT_EQ(QVGlobals::resourceToCredits(c.r[0], c.r[1], c.r[2], c.r[3], c.r[4], c.seconds,
                                               c.totalSeconds),
                  c.credits)
            << c.label;
    }
}

struct DiscountCase {
    int32_t amount;
    int type;
    float discount;
    const char* label;
};

TEST(QVGlobalsTest, DiscountCurveMeetsAtItsJoints) {
    // The curve runs over d, the amount divided by a base for its type: 15000 for type 1, 5000 for
    // type 2 and 100 for type 3. So 500000 of type 2 and 10000 of type 3 both give d = 100 and the
    // same 1.6. The rows sit where two pieces join, as a wrong constant in either piece shows
    // there.
    const DiscountCase cases[] = {
        {15000, 1, 0.025f, "d = 1"},
        {150000, 1, 0.25f, "d = 10, end of the first piece"},
        {1500000, 1, 1.6f, "d = 100"},
        {7500000, 1, 3.6f, "d = 500"},
        {15000000, 1, 4.6f, "d = 1000"},
        {500000, 2, 1.6f, "oil at d = 100"},
        {1000, 3, 0.25f, "uranium at d = 10"},
        {10000, 3, 1.6f, "uranium at d = 100"},
        {1000, 4, 0.0f, "no discount for other types"},
    };
    for (const DiscountCase& c : cases) {
        EXPECT_NEAR(QVGlobals::getResourceDiscount(c.amount, c.type), c.discount, 1e-5f) << c.label;
    }
}

struct FormatCase {
    int32_t value;
    bool abbreviate;
    const char* text;
};

TEST(QVGlobalsTest, FormatNumberGroupsThousands) {
    // Abbreviating cuts off the last three digits without rounding, so 999999 becomes 999k and not
    // 1,000k. Values below 1000 stay as they are, and negative ones are written without grouping.
    const FormatCase cases[] = {
        {1234567, false, "1,234,567"}, {1234567, true, "1,234k"}, {1000, true, "1k"},
        {999, false, "999"},           {999, true, "999"},        {1000000, false, "1,000,000"},
        {999999, true, "999k"},        {0, false, "0"},           {-1234567, false, "-1234567"},
        {100000, false, "100,000"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(QVGlobals::formatNumber(c.value, c.abbreviate), c.text) << c.value;
    }
}

TEST(QVGlobalsTest, ServerPathJoinsTheBaseAddress) {
    QVGlobals::setServerBaseAddress("http://127.0.0.1:9");
    // The number is how many characters of the path to take: -1 takes them all, and 5 leaves
    // "/json". A null path with length 0 gives the base address alone.
    EXPECT_EQ(QVGlobals::getServerPath("/json2.php", -1), "http://127.0.0.1:9/json2.php");
    EXPECT_EQ(QVGlobals::getServerPath("/json2.php", 5), "http://127.0.0.1:9/json");
    EXPECT_EQ(QVGlobals::getServerPath(nullptr, 0), "http://127.0.0.1:9");
}

} // namespace

namespace {

class QVGlobalsDeviceTest : public QVGlobalsRegistryTest {
protected:
    // The order matters: purging the device drops its start parameters, so they are set last. The
    // language is purged too, since it may have been built under other parameters.
    void SetUp() override {
        QVGlobalsRegistryTest::SetUp();
        platform::JavaBridge::shared().reset();
        QVDevice::purge();
        QVLanguage::purge();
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

TEST_F(QVGlobalsDeviceTest, BuildSettingsComeFromTheDevice) {
    QVGlobals* globals = QVGlobals::shared();
    // MOX_CHANNEL in the start parameters goes before the built-in channel.
    EXPECT_EQ(QVGlobals::getChannel(), "amazon");
    // The server setting of this build is "qv2": not the partner's "qv2wq1".
    EXPECT_EQ(globals->getDomain(), "qv2");
    EXPECT_EQ(globals->domain, "qv2");
    EXPECT_FALSE(QVGlobals::isWQ001());
    EXPECT_TRUE(QVGlobals::isFACEBOOK());
    EXPECT_EQ(QVGlobals::getAppVersion(), "2.3.1");

    const std::string id = QVGlobals::getDeviceIdentify();
    // Until another id is set, the device's own id is the answer.
    EXPECT_EQ(id, QVDevice::getDeviceId());
    QVGlobals::setDeviceIdentify("puid-42");
    EXPECT_EQ(QVGlobals::getDeviceIdentify(), "puid-42");
}

TEST_F(QVGlobalsDeviceTest, DeviceIdNeverReachesTheLog) {
    const std::string id = QVGlobals::getDeviceIdentify();
    // An empty id would make the search for it in the log meaningless.
    ASSERT_FALSE(id.empty());
    QVGlobals::setDeviceIdentify("puid-4242-secret");
    EXPECT_EQ(QVGlobals::getDeviceIdentify(), "puid-4242-secret");
    EXPECT_TRUE(platform::LogBuffer::contains("device identify: <hidden>"));
    // The log may tell the length, and "puid-4242-secret" has 16 characters.
    EXPECT_TRUE(platform::LogBuffer::contains("***NewPuid:<hidden> (16 bytes)"));
    EXPECT_FALSE(platform::LogBuffer::contains(id));
    // A part of the id must not slip through either, so only its beginning is searched for.
    EXPECT_FALSE(platform::LogBuffer::contains("puid-4242"));
}

TEST_F(QVGlobalsDeviceTest, PushTokenIsKeptButNotLogged) {
    const std::string token = "f3a9c0d2e8b14c55a0d7e6b1c2f3a4b5";
    QVGlobals::setParseToken(token);
    EXPECT_EQ(QVGlobals::getParseToken(), token);
    // Six characters are enough to tell tokens apart in a log; the rest is replaced by dots.
    EXPECT_TRUE(platform::LogBuffer::contains("setParseToken:f3a9c0..."));
    EXPECT_FALSE(platform::LogBuffer::contains(token));
}

TEST_F(QVGlobalsDeviceTest, ExitAlertAsksTheDevice) {
    // The texts must be loaded first, as the expected message is looked up in the same tables.
    QVLanguage::shared()->init();
    platform::JavaBridge::shared().clearCalls();
    QVGlobals::showExitAlert();
    bool asked = false;
    for (const platform::JavaCall& call : platform::JavaBridge::shared().calls()) {
        std::string texts;
        // The bar after each text marks its end, so "APP_EXIT|" matches only where an argument
        // ends with that word.
        for (const platform::JavaArg& argument : call.arguments) texts += argument.stringValue + "|";
        // Both texts have to be in the same call, a dialog name in one and the message in another
        // do not count.
        if (texts.find("APP_EXIT|") != std::string::npos &&
            texts.find(QVLanguage::shared()->get("msg_exit_app", nullptr, "game")) != std::string::npos) {
            asked = true;
        }
    }
    EXPECT_TRUE(asked);
}

} // namespace
