/*
 * Pins down a seeded random number generator: exact sequences for known seeds, restart on a new
 * init(), and the ranges of the derived draws. Tests call init() before drawing, and two
 * generators with the same seed serve as a check on each other. Because the seeds are fixed, even
 * the statistical tests give the same result on each run.
 */
#include "Foundation/QVRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Quarvel::QVRandom;

namespace {

std::vector<int32_t> draws(int32_t seed, int count) {
    QVRandom random("battle");
    random.init(seed);
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.nextInt());
    return out;
}

} // namespace

TEST(QVRandomTest, SequencesForKnownSeeds) {
    struct Case {
        int32_t seed;
        std::vector<int32_t> expected;
    };
    // A seed and its negative give the same sequence, as 7 and -7 show. Three numbers are needed
    // per seed: 0 and INT32_MAX agree on the first two and differ by 6 in the third, and so do 1
    // and INT32_MIN.
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166}},
        {1, {534011718, 237820880, 1002897798}},
        {7, {822959691, 1871007331, 1419354884}},
        {-7, {822959691, 1871007331, 1419354884}},
        // A seed of the size of a time in seconds makes the first word negative before mixing.
        {1767225600, {105918616, 728188873, 1358417835}},
        {INT32_MAX, {1559595546, 1755192844, 1649316172}},
        {INT32_MIN, {534011718, 237820880, 1002897804}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(draws(c.seed, 3), c.expected) << "seed " << c.seed;
    }
}

TEST(QVRandomTest, LargeSeedsStayInRangeAndReinitRestarts) {
    QVRandom random;
    for (int32_t seed : {1767225600, INT32_MIN, INT32_MAX, 161803399}) {
        random.init(seed);
        std::vector<int32_t> first;
        for (int i = 0; i < 2000; ++i) {
            int32_t r = random.nextInt();
            ASSERT_GE(r, 0);
            ASSERT_LT(r, QVRandom::MBIG);
            if (i < 5) first.push_back(r);
        }
        // The generator is 2000 draws along by now, so matching the first five numbers shows that
        // init() resets all of its state.
        random.init(seed);
        std::vector<int32_t> again;
        for (int i = 0; i < 5; ++i) again.push_back(random.nextInt());
        EXPECT_EQ(first, again) << "seed " << seed;
    }
}

TEST(QVRandomTest, TwoGeneratorsWithOneSeedRunIndependently) {
    QVRandom a, b("battle");
    a.init(12345);
    b.init(12345);
    std::vector<int32_t> fromA, fromB;
    for (int i = 0; i < 10; ++i) fromA.push_back(a.nextInt());
    // Drawing all of a's numbers before b's would expose any state shared between the two.
    for (int i = 0; i < 10; ++i) fromB.push_back(b.nextInt());
    EXPECT_EQ(fromA, fromB);
}

TEST(QVRandomTest, DerivedFormsScaleOneRawDraw) {
    // raw is the yardstick: it must be advanced once for each call on derived, or the two fall out
    // of step.
    QVRandom raw, derived;
    raw.init(0);
    derived.init(0);
    const double unit = 1.0 / 2147483647.0;

    double d = derived.nextDouble();
    EXPECT_EQ(d, raw.nextInt() * unit);

    // The sign of the bound is ignored. For seed 0 the second raw number is 1755192844, about
    // 0.817 of the range, which gives 8.
    int32_t expected = static_cast<int32_t>(raw.nextInt() * unit * 10.0);
    EXPECT_EQ(derived.nextInt(-10), expected);

    // The upper bound comes first and is excluded, so the width is 100 - 1 = 99. The third raw
    // number, about 0.768 of the range, gives 1 + 76 = 77.
    expected = 1 + static_cast<int32_t>(raw.nextInt() * unit * 99.0);
    EXPECT_EQ(derived.nextInt(100, 1), expected);

    // Equal bounds still consume a raw number.
    EXPECT_EQ(derived.nextInt(5, 5), 5);
    raw.nextInt();
    EXPECT_EQ(derived.nextInt(), raw.nextInt());
}

TEST(QVRandomTest, RangesHoldOverManyDraws) {
    QVRandom random;
    random.init(99);
    bool sawLow = false, sawHigh = false;
    // Each of the 99 possible values should turn up about 200 times, so missing either end would
    // point to a wrong range.
    for (int i = 0; i < 20000; ++i) {
        int32_t a = random.nextInt(100, 1);
        ASSERT_GE(a, 1);
        ASSERT_LE(a, 99);
        sawLow |= a == 1;
        sawHigh |= a == 99;
        int32_t b = random.nextInt(-10);
        ASSERT_GE(b, 0);
        ASSERT_LE(b, 9);
        double d = random.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(QVRandomTest, ProbabilityIsGreaterOrEqual) {
    QVRandom random;
    random.init(3);
    int zeroHits = 0;
    for (int i = 0; i < 10000; ++i) {
        // A draw from 0 to 99 cannot exceed 99, so this holds every time. A chance of 0 still
        // succeeds when the draw is 0, about 100 times in 10000, and the limits of 50 and 200
        // leave room around that.
        ASSERT_TRUE(random.getProbability(99, 100));
        if (random.getProbability(0, 100)) ++zeroHits;
    }
    // One in a hundred, not never.
    EXPECT_GT(zeroHits, 50);
    EXPECT_LT(zeroHits, 200);
}
