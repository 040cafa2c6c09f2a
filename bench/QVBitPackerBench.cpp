// Writing and reading a bit stream the size of a 300-second battle recording (12,000
// frames at 40 frames a second, a header with the bases' units) with the widths the
// recording uses, against a plain memcpy of the same bytes. All three report MB/s of
// recording bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Foundation/QVBitPacker.h"

using Quarvel::QVBitPacker;

namespace {

// These counts fix the stream's size: 170 header bits, 90 structures of 50 bits, 40 units of 23,
// two 5-bit side values, 12,000 frames of 10 bits and 300 orders of 36 bits make 136,400 bits, or
// 17,050 bytes of fields.
constexpr int kFrames = 12000;
constexpr int kStructures = 90;
constexpr int kUnits = 40;

// The fields carry no tags or names, so readRecording must use the same widths in the same
// sequence; a change here needs its twin there. Clearing first lets one packer be refilled on
// every pass.
void writeRecording(QVBitPacker& s) {
    s.clear();
    for (int i = 0; i < 6; ++i) s.addInteger(i + 1, 8, true);      // application and configuration versions
    s.addInteger(kFrames, 16, true);
    s.addInteger(300, 16, true);
    s.addLong(1767225600000LL, 48);
    s.addInteger(123456789, 32, true);
    // One count covers both kinds of unit: 90 + 40 = 130, within the 1023 that 10 bits can hold.
    s.addInteger(kStructures + kUnits, 10, true);
    for (int i = 0; i < kStructures; ++i) {
        s.addInteger(0, 2, true);
        s.addInteger(i + 1, 10, true);
        // The last argument is false where values can be negative: this one runs from -300 to 323,
        // inside the -2048 to 2047 of 12 signed bits.
        s.addInteger(i * 7 - 300, 12, false);
        s.addInteger(300 - i * 5, 12, false);
        s.addInteger(i % 60, 7, true);
        s.addInteger(i % 20 + 1, 5, true);
        s.addBit(false);
        s.addBit(i % 9 == 0);
    }
    for (int i = 0; i < kUnits; ++i) {
        s.addInteger(2, 2, true);
        s.addInteger(kStructures + i + 1, 10, true);
        s.addInteger(i % 100, 7, true);
        s.addInteger(i % 16, 4, true);
    }
    for (int side = 0; side < 2; ++side) s.addInteger(0, 5, true);
    for (int f = 0; f < kFrames; ++f) {
        s.addBit(false);                        // frame fits in 8 bits
        s.addInteger(25, 8, true);
        const bool input = f % 40 == 0;         // one order a second
        s.addBit(input);
        if (input) {
            s.addInteger(6, 4, true);
            s.addInteger(f % 2000 - 1000, 16, false);
            s.addInteger(1000 - f % 1500, 16, false);
        }
    }
}

// Folds every field into one sum, which gives the caller a result that depends on all the reads.
int64_t readRecording(QVBitPacker& s) {
    int64_t sum = 0;
    for (int i = 0; i < 6; ++i) sum += s.getInteger(8, true);
    sum += s.getInteger(16, true) + s.getInteger(16, true);
    sum += s.getLong(48, true);
    sum += s.getInteger(32, true);
    const int count = s.getInteger(10, true);
    for (int i = 0; i < count; ++i) {
        // The kind is read on its own because it decides what follows: 48 more bits for kind 0, 21
        // for the others.
        const int kind = s.getInteger(2, true);
        if (kind == 0) {
            sum += s.getInteger(10, true) + s.getInteger(12, false) + s.getInteger(12, false);
            sum += s.getInteger(7, true) + s.getInteger(5, true) + s.getBit() + s.getBit();
        } else {
            sum += s.getInteger(10, true) + s.getInteger(7, true) + s.getInteger(4, true);
        }
    }
    for (int side = 0; side < 2; ++side) sum += s.getInteger(5, true);
    for (int f = 0; f < kFrames; ++f) {
        // The flag is consumed before the value, as the argument is evaluated before the call.
        // writeRecording always stores false, so 8 bits are taken here.
        sum += s.getInteger(s.getBit() ? 14 : 8, true);
        if (s.getBit()) {
            sum += s.getInteger(4, true) + s.getInteger(16, false) + s.getInteger(16, false);
        }
    }
    return sum;
}

std::string recordingBytes() {
    auto s = std::make_unique<QVBitPacker>();
    writeRecording(*s);
    std::string bytes;
    s->write(bytes, 0, -1);
    return bytes;
}

void BM_BitPackerWriteRecording(benchmark::State& state) {
    auto s = std::make_unique<QVBitPacker>();
    std::string bytes;
    for (auto _ : state) {
        writeRecording(*s);
        // Leaves one recording in the string after the loop, whose size the byte rate below relies
        // on.
        bytes.clear();
        s->write(bytes, 0, -1);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["recording_bytes"] = static_cast<double>(bytes.size());
}

void BM_BitPackerReadRecording(benchmark::State& state) {
    const std::string bytes = recordingBytes();
    auto s = std::make_unique<QVBitPacker>();
    for (auto _ : state) {
        // Reading uses up the stream, so each pass loads the bytes again, and that load is part of
        // the measured time.
        s->init(bytes);
        benchmark::DoNotOptimize(readRecording(*s));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["recording_bytes"] = static_cast<double>(bytes.size());
}

void BM_MemcpyRecording(benchmark::State& state) {
    const std::string bytes = recordingBytes();
    std::vector<char> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        // Makes the copied bytes count as observed, so the compiler cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["recording_bytes"] = static_cast<double>(bytes.size());
}

} // namespace

// The three rates compare directly, since each case multiplies its iterations by the size of the
// same recording.
BENCHMARK(BM_BitPackerWriteRecording);
BENCHMARK(BM_BitPackerReadRecording);
BENCHMARK(BM_MemcpyRecording);

BENCHMARK_MAIN();
