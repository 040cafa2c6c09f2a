#include "Engine/RTSBattleHash.h"

#include <cstring>

namespace Quarvel {

void RTSBattleHash::begin(const std::string& piece) {
    if (tracing_) piece_ = piece;
    mix(piece.data(), piece.size());
}

void RTSBattleHash::mix(const void* bytes, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;   // FNV-1a prime
    }
}

void RTSBattleHash::note(const char* field, const std::string& value) {
    if (tracing_) trace_.push_back(Entry{piece_, field, value});
}

void RTSBattleHash::add(const char* field, int64_t value) {
    unsigned char bytes[8];
    // Little-endian whatever the machine, so that hashes compare across devices.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
    mix(bytes, sizeof bytes);
    if (tracing_) note(field, std::to_string(value));
}

void RTSBattleHash::add(const char* field, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    add(field, static_cast<int64_t>(bits));
    if (tracing_) trace_.back().value = std::to_string(value);
}

void RTSBattleHash::add(const char* field, const std::string& value) {
    add(field, static_cast<int64_t>(value.size()));
    mix(value.data(), value.size());
    if (tracing_) trace_.back().value = value;
}

int RTSBattleHash::firstDifference(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        if (a[i].piece != b[i].piece || a[i].field != b[i].field || a[i].value != b[i].value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Quarvel
