#pragma once

#include <string>
#include <vector>

namespace platform {

// The engine log. Every line goes to stderr and into an in-memory buffer of the latest
// lines (2,000 at most, within 256 KB; older ones go) that reports and tests read back;
// the buffer is shared by all threads.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The assertion log: one "<message> function:<function> line:<line>" line, written
// where the engine would stop in a debug build and carries on in a release one.
void logAssert(const char* message, const char* function, int line);

class LogBuffer {
public:
    static std::string text();                  // every kept line, each ending in "\n"
    static std::vector<std::string> lines();
    static bool contains(const std::string& needle);
    static void clear();
    // Off by default in tests that produce a flood of lines; the buffer still fills.
    static void setEchoToStderr(bool echo);
};

} // namespace platform

#define PLATFORM_ASSERT_LOG(message) ::platform::logAssert((message), __FUNCTION__, __LINE__)
