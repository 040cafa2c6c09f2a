#pragma once

#include <cstdint>

namespace Quarvel {

// The mask of the numbers in the unit data file, so that the file's values cannot be
// read or patched with a plain protocol-buffers tool.
//
// Every int32, uint32 and float field of "config.proto" (single or repeated, attribute
// bit sets included) is kept masked, in the file and in memory alike. The mask lives in
// the generated accessors themselves: at build time a small protoc plugin
// (tools/maskgen) writes into the insertion points of "config.pb.h" so that x() and
// x(i) return unmask(stored) and set_x / add_x store mask(value). We chose the
// accessors over a wrapper layer because every reader of the battle data then reads
// plain values through the names it would use anyway, and no wrapper can be forgotten.
// What still hands out stored forms: the whole-list accessors of masked repeated fields
// (x() returning the list, mutable_x()) and reflection; game code uses neither.
//
// The data writer (tools/datawriter) masks the same fields through reflection with the
// same constants, so the file and the program always agree.
class RTSDataMask {
public:
    // The only schema file whose numbers are masked.
    static constexpr const char* kMaskedSchemaFile = "config.proto";

    // M: integers are stored as value XOR M.
    static constexpr uint32_t kIntegerMask = 0x6B3D1A95u;
    // F and A: floats are stored as value x F + A. F is a power of two and A is 0, so
    // masking and unmasking are exact for every finite float below 2^118.
    static constexpr float kFloatFactor = 1024.0f;
    static constexpr float kFloatOffset = 0.0f;

    static int32_t mask(int32_t value) {
        return static_cast<int32_t>(static_cast<uint32_t>(value) ^ kIntegerMask);
    }
    static int32_t unmask(int32_t stored) { return mask(stored); }

    static uint32_t mask(uint32_t value) { return value ^ kIntegerMask; }
    static uint32_t unmask(uint32_t stored) { return stored ^ kIntegerMask; }

    static float mask(float value) { return value * kFloatFactor + kFloatOffset; }
    static float unmask(float stored) { return (stored - kFloatOffset) / kFloatFactor; }
};

} // namespace Quarvel
