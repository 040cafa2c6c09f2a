/*
 * Raises real signals in forked children and checks from the parent both how the child ended and
 * which signal number the record file holds. A child first puts its earlier handler in place, then
 * installs the crash handlers, then triggers the signal; that order shows whether the earlier
 * action still gets its turn. Memory is not shared after the fork, so results come back only as an
 * exit code, a terminating signal or the file.
 */
#include "Platform/System/CrashSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "support/TempFolder.h"

using platform::CrashSignals;

namespace {

// Plays the part of a handler the program had before; 42 differs from the codes the child bodies
// use for their own failures.
void onMarkedSignal(int) {
    ::_exit(42);
}

// Runs the body in a child process and answers its wait status.
int inChild(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);
        // The default actions end the child; they leave no core file behind.
        struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        body();
        ::_exit(0);
    }
    // If the fork fails, -1 stays and matches neither a normal exit nor a death by signal, so the
    // asserts fail.
    int status = -1;
    if (child > 0) ::waitpid(child, &status, 0);
    return status;
}

const std::vector<int> kCrashSignals = {4, 6, 7, 8, 11, 16, 13};

} // namespace

class CrashSignalsTest : public ::testing::Test {
protected:
    std::string recordPath() const { return folder_.path() + "crash"; }
    testsupport::TempFolder folder_;
};

TEST_F(CrashSignalsTest, EachSignalIsRecordedThenHandledAsBefore) {
    struct Case {
        const char* label;
        int signal;
        bool marked;   // a handler of the program was there before
    };
    const Case cases[] = {
        {"illegal instruction, default action", SIGILL, false},
        {"abort, default action", SIGABRT, false},
        {"floating-point error, previous handler", SIGFPE, true},
        {"broken pipe, previous handler", SIGPIPE, true},
        {"stack fault, default action", SIGSTKFLT, false},
    };
    for (const Case& c : cases) {
        // The record is removed first, so a number left by the previous case cannot pass for this
        // one.
        SCOPED_TRACE(c.label);
        ::unlink(recordPath().c_str());
        const std::string path = recordPath();
        const int status = inChild([&] {
            if (c.marked) {
                struct sigaction marked;
                std::memset(&marked, 0, sizeof(marked));
                marked.sa_handler = onMarkedSignal;
                ::sigaction(c.signal, &marked, nullptr);
            }
            if (!CrashSignals::install(kCrashSignals, path)) ::_exit(3);
            ::raise(c.signal);
            ::_exit(4);
        });
        if (c.marked) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(42, WEXITSTATUS(status));
        } else {
            // With the default action restored, the signal itself must end the child, not an exit
            // code.
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(c.signal, WTERMSIG(status));
        }
        EXPECT_EQ(c.signal, CrashSignals::readRecord(path));
    }
}

TEST_F(CrashSignalsTest, InstallingAgainKeepsTheFirstPreviousActionAndUninstallPutsItBack) {
    const std::string path = recordPath();
    const int status = inChild([&] {
        struct sigaction marked;
        std::memset(&marked, 0, sizeof(marked));
        marked.sa_handler = onMarkedSignal;
        ::sigaction(SIGSEGV, &marked, nullptr);
        CrashSignals::install(kCrashSignals, path + ".old");
        // The handler now in place is the class's own; taking that for the previous action would
        // lose onMarkedSignal.
        CrashSignals::install(kCrashSignals, path);   // a second start of the sender
        if (!CrashSignals::isInstalled(SIGSEGV)) ::_exit(3);
        CrashSignals::uninstall();
        if (CrashSignals::isInstalled(SIGSEGV)) ::_exit(5);
        struct sigaction current;
        ::sigaction(SIGSEGV, nullptr, &current);
        if (current.sa_handler != onMarkedSignal) ::_exit(6);
        CrashSignals::install(kCrashSignals, path);
        // volatile keeps the compiler from dropping the write, so a real fault raises SIGSEGV.
        volatile int* nowhere = nullptr;
        *nowhere = 1;
        ::_exit(4);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(42, WEXITSTATUS(status));
    EXPECT_EQ(SIGSEGV, CrashSignals::readRecord(path));
    EXPECT_EQ(0, CrashSignals::readRecord(path + ".old"));
}

TEST_F(CrashSignalsTest, ARecordThatIsNoSignalNumberReadsAsNone) {
    // Covers an empty record, no digits, digits with a trailing letter, a number too large and a
    // negative one.
    const char* texts[] = {"", "abc", "11x", "999", "-4"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        FILE* file = std::fopen(recordPath().c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fputs(text, file);
        std::fclose(file);
        EXPECT_EQ(0, CrashSignals::readRecord(recordPath()));
    }
    EXPECT_EQ(0, CrashSignals::readRecord(recordPath() + ".missing"));
}
