// Inputs the text helpers' fuzz target found.

#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVStringUtil.h"

using Quarvel::QVStringUtil;

// A pattern that is empty although its length is above 0 (a text of zero bytes, or one
// cut at its first byte) matched at every position and grew the result until memory ran
// out; the copy comes back unchanged.
TEST(QVStringUtilFuzzTest, EmptyPatternWithALengthLeavesTheTextUnchanged) {
    const char empty[] = "";
    const char zeroFirst[] = {'\0', 'a', 'b'};
    EXPECT_EQ(QVStringUtil::replace("A@(", empty, 1, "xy", 2), "A@(");
    EXPECT_EQ(QVStringUtil::replace("A@(", zeroFirst, 3, "xy", 2), "A@(");
    EXPECT_EQ(QVStringUtil::replace("abab", "ab", 2, "x", 1), "xx");
}
