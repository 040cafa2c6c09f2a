// The test runner: GoogleTest's own, with every test started and ended on a freshly reset
// process, so that each test is independent of the ones that ran before it in the same
// process (the whole suite, or a shuffled order).
#include <gtest/gtest.h>

#include "support/TestReset.h"

namespace {

class ResetAroundEveryTest : public ::testing::EmptyTestEventListener {
    // Before the test's fixture is built, and again after it is gone, so that nothing
    // it left (a paused registry, a running scene, a queued request) outlives it.
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::resetProcessState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { testsupport::resetProcessState(); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { testsupport::removeTestWritableFolder(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEveryTest());
    return RUN_ALL_TESTS();
}
