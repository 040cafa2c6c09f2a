#include "Platform/Core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// The latest lines, for the reports that quote them: at most kLines lines in one buffer
// of kBytes bytes, made once, so that a long session's log costs no more memory than a
// short one's. The oldest lines go first when either is full. Each line lies whole in the
// buffer (a line that reaches past its end starts again at its beginning).
class LineRing {
public:
    static constexpr size_t kLines = 2000;
    static constexpr size_t kBytes = 256 * 1024;

    LineRing() : bytes_(kBytes), lines_(kLines) {}

    void push(const std::string& text) {
        // A line longer than the whole buffer keeps its beginning.
        const size_t length = text.size() < kBytes ? text.size() : kBytes;
        if (count_ == kLines) dropOldest();
        if (count_ == 0) end_ = 0;
        size_t offset = end_;
        if (offset + length > kBytes) {
            // The line starts again at the front; the lines after the newest one are the
            // oldest, and go first.
            while (count_ && oldest().offset >= end_) dropOldest();
            offset = 0;
        }
        // The oldest lines that the new one would overwrite go.
        while (count_ && overlaps(oldest(), offset, length)) dropOldest();
        std::memcpy(bytes_.data() + offset, text.data(), length);
        lines_[(first_ + count_) % kLines] = {offset, length};
        ++count_;
        end_ = offset + length;
    }

    size_t size() const { return count_; }

    // The line i lines after the oldest.
    void line(size_t i, const char** text, size_t* length) const {
        const Line& line = lines_[(first_ + i) % kLines];
        *text = bytes_.data() + line.offset;
        *length = line.length;
    }

    void clear() {
        first_ = count_ = end_ = 0;
    }

private:
    struct Line {
        size_t offset;
        size_t length;
    };

    const Line& oldest() const { return lines_[first_]; }

    static bool overlaps(const Line& line, size_t offset, size_t length) {
        return line.offset < offset + length && offset < line.offset + line.length;
    }

    void dropOldest() {
        first_ = (first_ + 1) % kLines;
        --count_;
    }

    std::vector<char> bytes_;
    std::vector<Line> lines_;
    size_t first_ = 0;   // the oldest line's slot
    size_t count_ = 0;
    size_t end_ = 0;     // the byte after the newest line
};

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

LineRing& logLines() {
    static LineRing lines;
    return lines;
}

bool& echoFlag() {
    static bool echo = true;
    return echo;
}

void append(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex());
    logLines().push(line);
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
    const LineRing& ring = logLines();
    std::string all;
    for (size_t i = 0; i < ring.size(); ++i) {
        const char* text;
        size_t length;
        ring.line(i, &text, &length);
        all.append(text, length);
        all += '\n';
    }
    return all;
}

std::vector<std::string> LogBuffer::lines() {
    std::lock_guard<std::mutex> lock(logMutex());
    const LineRing& ring = logLines();
    std::vector<std::string> lines;
    lines.reserve(ring.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        const char* text;
        size_t length;
        ring.line(i, &text, &length);
        lines.emplace_back(text, length);
    }
    return lines;
}

bool LogBuffer::contains(const std::string& needle) {
    std::lock_guard<std::mutex> lock(logMutex());
    const LineRing& ring = logLines();
    for (size_t i = 0; i < ring.size(); ++i) {
        const char* text;
        size_t length;
        ring.line(i, &text, &length);
        if (needle.empty()) return true;
        if (length >= needle.size() && std::search(text, text + length, needle.begin(), needle.end()) != text + length) {
            return true;
        }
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
