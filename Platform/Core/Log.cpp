#include "Platform/Core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

bool& echoFlag() {
    static bool echo = true;
    return echo;
}

void append(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex());
    logLines().push_back(line);
    if (echoFlag()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

} // namespace

void log(const char* format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(&line[0], line.size(), format, args);
        line.resize(static_cast<size_t>(needed));
    }
    va_end(args);
    append(line);
}

void logAssert(const char* message, const char* function, int line) {
    log("%s function:%s line:%d", message ? message : "", function ? function : "", line);
}

std::string LogBuffer::text() {
    std::lock_guard<std::mutex> lock(logMutex());
    std::string all;
    for (const auto& l : logLines()) {
        all += l;
        all += '\n';
    }
    return all;
}

std::vector<std::string> LogBuffer::lines() {
    std::lock_guard<std::mutex> lock(logMutex());
    return logLines();
}

bool LogBuffer::contains(const std::string& needle) {
    std::lock_guard<std::mutex> lock(logMutex());
    for (const auto& l : logLines()) {
        if (l.find(needle) != std::string::npos) return true;
    }
    return false;
}

void LogBuffer::clear() {
    std::lock_guard<std::mutex> lock(logMutex());
    logLines().clear();
}

void LogBuffer::setEchoToStderr(bool echo) {
    std::lock_guard<std::mutex> lock(logMutex());
    echoFlag() = echo;
}

} // namespace platform
