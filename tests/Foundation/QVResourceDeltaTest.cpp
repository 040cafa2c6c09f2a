/*
 * Exercises a store of resource changes that keeps new amounts pending until a counter is read,
 * and then folds them into a running total. Each table row runs its steps on a fresh object and
 * ends with one read by name, so the expected number covers both what was folded earlier and what
 * that last read folds in. The second test follows a single object through a chain of reads and a
 * clean, where each result depends on the calls before it.
 */
#include "Foundation/QVResourceDelta.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using Quarvel::QVResourceDelta;

TEST(QVResourceDeltaTest, Cases) {
    struct Case {
        const char* label;
        std::function<void(QVResourceDelta&)> steps;
        const char* read;
        int32_t expected;
    };
    const Case cases[] = {
        {"changes fold on read", [](QVResourceDelta& d) { d.update(1, 50); d.update(1, -20); }, "r2", 30},
        {"a second read keeps the total",
         [](QVResourceDelta& d) { d.update(1, 50); d.update(1, -20); d.getR2(); }, "r2", 30},
        {"each type its own counter",
         [](QVResourceDelta& d) { for (int t = 0; t < 5; ++t) d.update(t, 10 * (t + 1)); }, "r5", 50},
        {"unknown type changes no counter", [](QVResourceDelta& d) { d.update(7, 5); d.update(-1, 5); }, "r1", 0},
        {"clean keeps what is pending", [](QVResourceDelta& d) { d.update(0, 10); d.clean(); }, "r1", 10},
        {"clean drops what was folded",
         [](QVResourceDelta& d) { d.update(0, 10); d.getR1(); d.clean(); d.update(0, 3); }, "r1", 3},
        {"reset drops everything", [](QVResourceDelta& d) { d.update(0, 10); d.getR1(); d.update(0, 4); d.reset(); },
         "r1", 0},
        {"other names are 0", [](QVResourceDelta& d) { d.update(0, 10); }, "r6", 0},
        {"names r1 to r5", [](QVResourceDelta& d) { d.update(2, -8); }, "r3", -8},
    };
    for (const auto& c : cases) {
        QVResourceDelta delta;
        c.steps(delta);
        // This read folds too: in the first row 50 and -20 are both pending until get("r2")
        // answers 30.
        EXPECT_EQ(delta.get(c.read), c.expected) << c.label;
    }
}

TEST(QVResourceDeltaTest, UnknownTypeMakesTheNextReadFold) {
    QVResourceDelta delta;
    // Types count from 0 and names from 1, so type 3 is read as r4.
    delta.update(3, 6);
    EXPECT_EQ(delta.getR4(), 6);
    delta.update(7, 5);            // marks a change without a counter
    EXPECT_EQ(delta.getR4(), 6);
    // A name that is not a counter does not fold: the pending amount waits for a real read.
    delta.update(0, 9);
    EXPECT_EQ(delta.get("gold"), 0);
    // The 6 was folded by the reads of r4 and is dropped here, while the 9 is still pending and
    // survives.
    delta.clean();
    EXPECT_EQ(delta.getR1(), 9);
    EXPECT_EQ(delta.getR4(), 0);
}
