#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quarvel {

// The battle's comparable state: every battle piece feeds the numbers that decide the
// battle (ids, positions, life, energy, counters, targets) into one running hash in a
// fixed order, so that a recording and its replay can be compared frame by frame. With
// tracing on, every fed value is also kept with its piece and field name, so that two
// traces that differ name the first piece and field that went apart.
class RTSBattleHash {
public:
    struct Entry {
        std::string piece;
        std::string field;
        std::string value;
    };

    explicit RTSBattleHash(bool tracing = false) : tracing_(tracing) {}

    // The piece whose fields follow (for the trace only).
    void begin(const std::string& piece);
    void add(const char* field, int64_t value);
    void add(const char* field, uint32_t value) { add(field, static_cast<int64_t>(value)); }
    void add(const char* field, int32_t value) { add(field, static_cast<int64_t>(value)); }
    void add(const char* field, bool value) { add(field, static_cast<int64_t>(value ? 1 : 0)); }
    // Floats go in by their bits: a replay must match exactly, not nearly.
    void add(const char* field, float value);
    void add(const char* field, const std::string& value);

    uint64_t value() const { return hash_; }
    const std::vector<Entry>& getTrace() const { return trace_; }
    // The first entry in which two traces differ, or -1 when one is a prefix of the other.
    static int firstDifference(const std::vector<Entry>& a, const std::vector<Entry>& b);

private:
    void mix(const void* bytes, size_t size);
    void note(const char* field, const std::string& value);

    uint64_t hash_ = 1469598103934665603ull;   // FNV-1a offset basis
    bool tracing_;
    std::string piece_;
    std::vector<Entry> trace_;
};

} // namespace Quarvel
