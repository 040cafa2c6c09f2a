#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

namespace Quarvel {

class IRTSUnit;

// The battle's comparable state: every battle piece feeds the numbers that decide the
// battle (ids, positions, life, energy, counters, targets) into one running hash in a
// fixed order, so that a recording and its replay can be compared frame by frame. With
// tracing on, every fed value is also kept with its piece and field name: the same
// function that hashes a piece dumps it field by field, so that two frames that differ
// name the piece and the field that went apart, with both values.
class RTSBattleHash {
public:
    // How a value was fed, for printing it back.
    enum Kind : uint8_t { INTEGER, FLOAT, DOUBLE, TEXT };

    struct Entry {
        std::string piece;
        std::string field;
        std::string value;
    };

    // The number a unit id stands for in this run. A recording and its replay give the
    // same unit different ids (the replay numbers the recorded entities from 1), so the
    // hash takes every id through this: by default the id itself.
    typedef std::function<int64_t(uint32_t)> IdOf;
    // The same for a unit itself, which tells apart two units that had one id in turn.
    typedef std::function<int64_t(const IRTSUnit*)> UnitOf;

    explicit RTSBattleHash(bool tracing = false) : tracing_(tracing) {}

    // Back to an empty hash for the next frame, keeping the trace's room (a frame's trace
    // is written into warm memory) and the keys; the id functions are dropped.
    void restart();

    void setIdOf(IdOf idOf) { idOf_ = std::move(idOf); }
    void setUnitOf(UnitOf unitOf) { unitOf_ = std::move(unitOf); }
    int64_t idOf(uint32_t id) const { return idOf_ ? idOf_(id) : static_cast<int64_t>(id); }
    // The number a unit stands for; -1 for none or a unit without a model.
    int64_t idOf(const IRTSUnit* unit) const;

    // The piece whose fields follow, within the current scope (a unit's mover, weapon...).
    void begin(const char* piece);
    // A named piece with its own sub-pieces: "unit 12", then its "mover", "weapon"...
    class Scope {
    public:
        Scope(RTSBattleHash& hash, const char* piece, int64_t number);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RTSBattleHash& hash_;
        uint32_t kept_;
    };

    void add(const char* field, int64_t value) {
        mix(static_cast<uint64_t>(value));
        if (tracing_) note(field, INTEGER, value);
    }
    void add(const char* field, uint64_t value) { add(field, static_cast<int64_t>(value)); }
    void add(const char* field, uint32_t value) { add(field, static_cast<int64_t>(value)); }
    void add(const char* field, int32_t value) { add(field, static_cast<int64_t>(value)); }
    void add(const char* field, bool value) { add(field, static_cast<int64_t>(value ? 1 : 0)); }
    // Floats go in by their bits: a replay must match exactly, not nearly.
    void add(const char* field, float value);
    void add(const char* field, double value);
    void add(const char* field, const std::string& value);
    // A reference to a unit, by the id it stands for (-1: none).
    void addUnit(const char* field, const IRTSUnit* unit) { add(field, idOf(unit)); }

    uint64_t value() const { return hash_; }
    bool isTracing() const { return tracing_; }

    // --- the trace (tracing on) ---
    // One fed value: its piece and field (an index into the keys) and its raw bits.
    struct Field {
        uint32_t key;
        Kind kind;
        int64_t bits;
    };
    // Piece and field names, shared by the traces of many frames so that a frame costs
    // only its numbers. A piece is found by its parent, name and number; within a piece a
    // field is first looked for where it came last time.
    class Keys {
    public:
        Keys();
        // The piece of that name (with its number when numbered) within a parent piece;
        // its fields are looked for from its first again.
        uint32_t piece(uint32_t parent, const char* name, int64_t number, bool numbered);
        uint32_t key(uint32_t piece, const char* field);
        const std::string& pieceLabel(uint32_t piece) const { return pieces_[piece].label; }
        const std::string& pieceName(uint32_t key) const { return pieces_[keyPiece_[key]].label; }
        const std::string& fieldName(uint32_t key) const { return keyField_[key]; }
        size_t size() const { return keyField_.size(); }
        // Texts fed as values are kept here; their bits are their index.
        uint32_t text(const std::string& value);
        // A value as the dump prints it (floats with every digit they need).
        std::string format(Kind kind, int64_t bits) const;
        // The fields and pieces of the last frame traced with these keys.
        size_t lastFieldCount() const { return lastFields_; }
        size_t lastPieceCount() const { return lastPieces_; }
        void startFrame(size_t fields, size_t pieces) {
            lastFields_ = fields;
            lastPieces_ = pieces;
        }

    private:
        struct Piece {
            std::string label;
            std::vector<std::pair<const char*, uint32_t>> fields;   // in the order last fed
            size_t cursor = 0;
        };
        struct Place {
            uint32_t parent;
            const char* name;
            int64_t number;
            bool operator==(const Place& o) const {
                return parent == o.parent && name == o.name && number == o.number;
            }
        };
        struct PlaceHash {
            size_t operator()(const Place& p) const {
                return std::hash<uint64_t>()((static_cast<uint64_t>(p.parent) * 1000003u) ^
                                             reinterpret_cast<uintptr_t>(p.name) ^
                                             (static_cast<uint64_t>(p.number) * 0x9e3779b97f4a7c15ull));
            }
        };
        std::vector<Piece> pieces_;
        std::unordered_map<std::string, uint32_t> pieceIndex_;
        std::unordered_map<Place, uint32_t, PlaceHash> byPlace_;
        std::vector<uint32_t> keyPiece_;
        std::vector<std::string> keyField_;
        std::map<std::pair<uint32_t, std::string>, uint32_t> byName_;
        std::vector<std::string> texts_;
        std::unordered_map<std::string, uint32_t> textIndex_;
        size_t lastFields_ = 0;
        size_t lastPieces_ = 0;
    };
    // The trace's keys: the hash's own unless shared ones are given (before any field).
    void shareKeys(Keys* keys) {
        keys_ = keys;
        if (!keys_) return;
        // A frame is about as long as the one before.
        fields_.reserve(keys_->lastFieldCount() + 64);
        pieceStarts_.reserve(2 * keys_->lastPieceCount() + 64);
    }
    Keys& keys() { return keys_ ? *keys_ : ownKeys_; }
    const Keys& keys() const { return keys_ ? *keys_ : ownKeys_; }
    const std::vector<Field>& fields() const { return fields_; }
    // Where each piece's fields start in fields(), in order.
    const std::vector<size_t>& pieceStarts() const { return pieceStarts_; }
    // The trace as piece, field and printed value.
    std::vector<Entry> getTrace() const;
    // The first entry in which two traces differ, or -1 when one is a prefix of the other.
    static int firstDifference(const std::vector<Entry>& a, const std::vector<Entry>& b);

private:
    void mix(uint64_t word) {
        // FNV-1a over whole words, with a shift so that high bits reach the low ones.
        hash_ = (hash_ ^ word) * 1099511628211ull;
        hash_ ^= hash_ >> 29;
    }
    void mixText(const char* text, size_t size);
    void note(const char* field, Kind kind, int64_t bits);

    uint64_t hash_ = 1469598103934665603ull;
    bool tracing_;
    IdOf idOf_;
    UnitOf unitOf_;
    // Tracing only: the open scope and the current piece (0: the battle itself).
    uint32_t scope_ = 0;
    uint32_t piece_ = 0;
    Keys ownKeys_;
    Keys* keys_ = nullptr;
    std::vector<Field> fields_;
    std::vector<size_t> pieceStarts_;
};

} // namespace Quarvel
