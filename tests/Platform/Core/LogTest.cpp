#include "Platform/Core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The log keeps its latest 2,000 lines within 256 KB; older ones go.
constexpr size_t kLines = 2000;
constexpr size_t kBytes = 256 * 1024;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::LogBuffer::setEchoToStderr(false);
        platform::LogBuffer::clear();
    }
    void TearDown() override {
        platform::LogBuffer::clear();
        platform::LogBuffer::setEchoToStderr(true);
    }
};

TEST_F(LogTest, KeepsTheLatestLinesInOrder) {
    for (int i = 0; i < 2500; ++i) platform::log("line %d", i);
    const std::vector<std::string> lines = platform::LogBuffer::lines();
    ASSERT_EQ(kLines, lines.size());
    EXPECT_EQ("line 500", lines.front());
    EXPECT_EQ("line 2499", lines.back());
    EXPECT_FALSE(platform::LogBuffer::contains("line 499"));
    EXPECT_TRUE(platform::LogBuffer::contains("line 500"));
    EXPECT_TRUE(platform::LogBuffer::contains("ne 2499"));
    const std::string text = platform::LogBuffer::text();
    EXPECT_EQ(0u, text.find("line 500\nline 501\n"));
    EXPECT_EQ(text.size() - 10, text.rfind("line 2499\n"));
    platform::LogBuffer::clear();
    EXPECT_TRUE(platform::LogBuffer::lines().empty());
    EXPECT_FALSE(platform::LogBuffer::contains(""));
    platform::log("%s", "");
    EXPECT_TRUE(platform::LogBuffer::contains(""));
}

// Lines of every length, the buffer wrapping round many times: what is kept is always
// the newest lines, whole and in order, within both limits, and no fewer than fit.
TEST_F(LogTest, LongLinesPushOutTheOldestWhole) {
    std::vector<std::string> logged;
    uint32_t state = 7;
    for (int i = 0; i < 6000; ++i) {
        state = state * 1103515245u + 12345u;
        const size_t length = i % 500 == 499 ? 40000 : (state >> 8) % 700;
        std::string line = std::to_string(i) + ":";
        line.resize(std::max(line.size(), length), static_cast<char>('a' + i % 26));
        platform::log("%s", line.c_str());
        logged.push_back(line);
        if (i % 97 != 0 && i != 5999) continue;
        const std::vector<std::string> kept = platform::LogBuffer::lines();
        ASSERT_FALSE(kept.empty());
        ASSERT_LE(kept.size(), kLines);
        size_t bytes = 0;
        for (size_t k = 0; k < kept.size(); ++k) {
            ASSERT_EQ(logged[logged.size() - kept.size() + k], kept[k]) << "after line " << i;
            bytes += kept[k].size();
        }
        ASSERT_LE(bytes, kBytes);
        // The line before the oldest kept one would not have fitted as well, by count or
        // by bytes (a wrapped buffer may leave its tail unused: up to one more line).
        if (kept.size() < logged.size() && kept.size() < kLines) {
            const std::string& dropped = logged[logged.size() - kept.size() - 1];
            EXPECT_GT(bytes + dropped.size() + 40000, kBytes) << "after line " << i;
        }
    }
}

TEST_F(LogTest, ALineLongerThanTheBufferKeepsItsBeginning) {
    platform::log("before");
    std::string huge(kBytes + 1000, 'x');
    huge.replace(0, 5, "start");
    platform::log("%s", huge.c_str());
    const std::vector<std::string> kept = platform::LogBuffer::lines();
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(huge.substr(0, kBytes), kept[0]);
    platform::log("after");
    EXPECT_EQ(std::vector<std::string>{"after"}, platform::LogBuffer::lines());
}

} // namespace
