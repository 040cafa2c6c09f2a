#include "Foundation/QVGlobals.h"

#include <gtest/gtest.h>

#include "Game/QVLoginUser.h"

using namespace Quarvel;

namespace {

struct CreditCase {
    uint32_t seconds;
    uint32_t totalSeconds;
    uint32_t credits;
    const char* label;
};

TEST(QVGlobalsTest, TimeToCreditsFollowsTheWaitAndItsTotal) {
    QVLoginUser::shared()->setInTutorial(false);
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

TEST(QVGlobalsTest, TimeCostsNothingDuringTheTutorial) {
    QVLoginUser::shared()->setInTutorial(true);
    EXPECT_EQ(QVGlobals::timeToCredits(1200, 0), 0u);
    EXPECT_EQ(QVGlobals::timeToCredits(1800, 3600), 0u);
    EXPECT_EQ(QVGlobals::resourceToCredits(1500, 0, 0, 0, 0, 1200, 0), 1u);
    QVLoginUser::shared()->setInTutorial(false);
}

struct ResourceCase {
    int32_t r[5];
    uint32_t seconds;
    uint32_t totalSeconds;
    uint32_t credits;
    const char* label;
};

TEST(QVGlobalsTest, ResourcesToCredits) {
    QVLoginUser::shared()->setInTutorial(false);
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
    EXPECT_EQ(QVGlobals::getServerPath("/json2.php", -1), "http://127.0.0.1:9/json2.php");
    EXPECT_EQ(QVGlobals::getServerPath("/json2.php", 5), "http://127.0.0.1:9/json");
    EXPECT_EQ(QVGlobals::getServerPath(nullptr, 0), "http://127.0.0.1:9");
}

} // namespace
