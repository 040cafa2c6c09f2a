/*
 * Writes the number of a caught signal as decimal text to a record file, then hands the signal on
 * to the action that was in place before. install() prepares the path and the previous actions in
 * static storage, so the handler needs no allocation and keeps to calls that POSIX allows in
 * signal handlers. readRecord() turns the file back into a number.
 */
#include "Platform/System/CrashSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// Signal numbers index the arrays directly; 0 is refused, so 1 to 64 are usable.
constexpr int kSignalCount = 65;
constexpr size_t kPathSize = 4096;

// Prepared outside signal context: the handler only reads them. Two path buffers, so a new
// install never rewrites the one a handler may be reading.
struct sigaction s_previous[kSignalCount];
volatile sig_atomic_t s_installed[kSignalCount] = {};
char s_paths[2][kPathSize] = {};
volatile sig_atomic_t s_activePath = 0;

void onCrashSignal(int signal) {
    // The calls below may change errno, which the interrupted code could still read if the
    // previous action lets it go on.
    const int saved = errno;
    const char* path = s_paths[s_activePath];
    if (path[0] != '\0') {
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            char digits[16];
            // Converted by hand, since the printf family is not allowed in a signal handler.
            // Digits come out last first: 15 gives '5', '1' and is then turned round.
            int length = 0;
            unsigned value = static_cast<unsigned>(signal);
            char reversed[16];
            do {
                reversed[length++] = static_cast<char>('0' + value % 10);
                value /= 10;
            } while (value > 0 && length < 15);
            for (int i = 0; i < length; ++i) digits[i] = reversed[length - 1 - i];
            ssize_t written = ::write(fd, digits, static_cast<size_t>(length));
            (void)written;
            ::close(fd);
        }
    }
    if (signal > 0 && signal < kSignalCount) {
        ::sigaction(signal, &s_previous[signal], nullptr);
        s_installed[signal] = 0;
    }
    errno = saved;
    // Delivered when this handler returns, to the action just put back.
    ::raise(signal);
}

} // namespace

bool CrashSignals::install(const std::vector<int>& signals, const std::string& recordPath) {
    // The longest path accepted has 4095 characters, leaving room for the terminator. A refusal
    // here changes nothing.
    if (recordPath.size() >= kPathSize) return false;
    const int next = s_activePath == 0 ? 1 : 0;
    std::memcpy(s_paths[next], recordPath.c_str(), recordPath.size() + 1);
    // Switched only after the copy is complete, so a handler interrupting this call finds a whole
    // path, old or new.
    s_activePath = next;

    bool allInstalled = true;
    for (int signal : signals) {
        if (signal <= 0 || signal >= kSignalCount) {
            allInstalled = false;
            continue;
        }
        struct sigaction current;
        if (::sigaction(signal, nullptr, &current) != 0) {
            allInstalled = false;
            continue;
        }
        // sa_handler is meaningful only without SA_SIGINFO, hence the flag test first.
        const bool ours = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == onCrashSignal;
        struct sigaction handler;
        std::memset(&handler, 0, sizeof(handler));
        handler.sa_handler = onCrashSignal;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESETHAND;
        // Saved before our handler goes live. On a repeated install the saved action is kept;
        // storing our own handler as the previous one would make it raise the signal to itself
        // again and again.
        if (!ours) s_previous[signal] = current;
        if (::sigaction(signal, &handler, nullptr) != 0) {
            allInstalled = false;
            continue;
        }
        s_installed[signal] = 1;
    }
    return allInstalled;
}

void CrashSignals::uninstall() {
    for (int signal = 1; signal < kSignalCount; ++signal) {
        if (!s_installed[signal]) continue;
        struct sigaction current;
        // A handler installed over ours since then stays; ours is simply forgotten.
        if (::sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
            current.sa_handler == onCrashSignal) {
            ::sigaction(signal, &s_previous[signal], nullptr);
        }
        s_installed[signal] = 0;
    }
}

bool CrashSignals::isInstalled(int signal) {
    if (signal <= 0 || signal >= kSignalCount) return false;
    struct sigaction current;
    if (::sigaction(signal, nullptr, &current) != 0) return false;
    // The flag alone is not enough: another handler may have been installed over ours since.
    return s_installed[signal] && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == onCrashSignal;
}

int CrashSignals::readRecord(const std::string& recordPath) {
    std::FILE* file = std::fopen(recordPath.c_str(), "rb");
    if (!file) return 0;
    char text[16] = {};
    const size_t length = std::fread(text, 1, sizeof(text) - 1, file);
    std::fclose(file);
    int value = 0;
    for (size_t i = 0; i < length; ++i) {
        // One character that is not a digit voids the record, even a trailing newline.
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
    }
    // 0 stands for no usable record: a missing or empty file, or a number outside 1 to 64.
    return value > 0 && value < kSignalCount ? value : 0;
}

} // namespace platform
