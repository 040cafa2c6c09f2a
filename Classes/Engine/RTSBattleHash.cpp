#include "Engine/RTSBattleHash.h"

#include <cstdio>
#include <climits>
#include <cstring>

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

int64_t RTSBattleHash::idOf(const IRTSUnit* unit) const {
    if (!unit || !unit->getModel()) return -1;
    return unitOf_ ? unitOf_(unit) : idOf(unit->getModel()->getId());
}

void RTSBattleHash::mix(uint64_t word) {
    // FNV-1a over whole words, with a shift so that high bits reach the low ones.
    hash_ = (hash_ ^ word) * 1099511628211ull;
    hash_ ^= hash_ >> 29;
}

void RTSBattleHash::mixText(const char* text, size_t size) {
    uint64_t word = size;
    for (size_t i = 0; i < size; ++i) {
        word = (word << 8) | static_cast<unsigned char>(text[i]);
        if (i % 8 == 7) {
            mix(word);
            word = 0;
        }
    }
    mix(word);
}

void RTSBattleHash::begin(const char* piece) {
    mixText(piece, std::strlen(piece));
    if (!tracing_) return;
    const uint32_t id = keys().piece(scope_, piece, 0, false);
    if (id != piece_ || pieceStarts_.empty()) pieceStarts_.push_back(fields_.size());
    piece_ = id;
}

RTSBattleHash::Scope::Scope(RTSBattleHash& hash, const char* piece, int64_t number)
    : hash_(hash), kept_(hash.scope_) {
    hash.mixText(piece, std::strlen(piece));
    hash.mix(static_cast<uint64_t>(number));
    if (!hash.tracing_) return;
    hash.scope_ = hash.keys().piece(hash.scope_, piece, number, true);
    hash.piece_ = hash.scope_;
    hash.pieceStarts_.push_back(hash.fields_.size());
}

RTSBattleHash::Scope::~Scope() {
    if (!hash_.tracing_) return;
    hash_.scope_ = kept_;
    hash_.piece_ = kept_;
    hash_.pieceStarts_.push_back(hash_.fields_.size());
}

void RTSBattleHash::note(const char* field, Kind kind, int64_t bits) {
    if (pieceStarts_.empty()) pieceStarts_.push_back(0);
    fields_.push_back(Field{keys().key(piece_, field), kind, bits});
}

void RTSBattleHash::add(const char* field, int64_t value) {
    mix(static_cast<uint64_t>(value));
    if (tracing_) note(field, INTEGER, value);
}

void RTSBattleHash::add(const char* field, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    mix(bits);
    if (tracing_) note(field, FLOAT, bits);
}

void RTSBattleHash::add(const char* field, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    mix(bits);
    if (tracing_) note(field, DOUBLE, static_cast<int64_t>(bits));
}

void RTSBattleHash::add(const char* field, const std::string& value) {
    mixText(value.data(), value.size());
    if (tracing_) note(field, TEXT, keys().text(value));
}

// --- names and values of the trace -----------------------------------------------------

RTSBattleHash::Keys::Keys() {
    // Piece 0 is the battle itself, the scope of everything else.
    pieces_.push_back(std::string());
    pieceIndex_.emplace(std::string(), 0);
}

uint32_t RTSBattleHash::Keys::piece(uint32_t parent, const char* name, int64_t number, bool numbered) {
    if (!numbered) number = INT64_MIN;
    if (pieceCursor_ < pieceGuesses_.size()) {
        const PieceGuess& guess = pieceGuesses_[pieceCursor_];
        if (guess.parent == parent && guess.name == name && guess.number == number) {
            ++pieceCursor_;
            return guess.id;
        }
    }
    std::string label = pieces_[parent];
    if (!label.empty()) label += "/";
    label += name;
    if (numbered) label += " " + std::to_string(number);
    uint32_t id = 0;
    auto found = pieceIndex_.find(label);
    if (found != pieceIndex_.end()) {
        id = found->second;
    } else {
        id = static_cast<uint32_t>(pieces_.size());
        pieces_.push_back(label);
        pieceIndex_.emplace(label, id);
    }
    // This frame went its own way from here: the guesses follow it.
    pieceGuesses_.resize(pieceCursor_);
    pieceGuesses_.push_back(PieceGuess{parent, name, number, id});
    ++pieceCursor_;
    return id;
}

uint32_t RTSBattleHash::Keys::key(uint32_t piece, const char* field) {
    if (keyCursor_ < keyGuesses_.size()) {
        const KeyGuess& guess = keyGuesses_[keyCursor_];
        if (guess.piece == piece && guess.field == field) {
            ++keyCursor_;
            return guess.id;
        }
    }
    uint32_t id = 0;
    auto named = byName_.find(std::make_pair(piece, std::string(field)));
    if (named != byName_.end()) {
        id = named->second;
    } else {
        id = static_cast<uint32_t>(keyField_.size());
        keyPiece_.push_back(piece);
        keyField_.push_back(field);
        byName_.emplace(std::make_pair(piece, std::string(field)), id);
    }
    keyGuesses_.resize(keyCursor_);
    keyGuesses_.push_back(KeyGuess{piece, field, id});
    ++keyCursor_;
    return id;
}

uint32_t RTSBattleHash::Keys::text(const std::string& value) {
    auto found = textIndex_.find(value);
    if (found != textIndex_.end()) return found->second;
    const uint32_t id = static_cast<uint32_t>(texts_.size());
    texts_.push_back(value);
    textIndex_.emplace(value, id);
    return id;
}

std::string RTSBattleHash::Keys::format(Kind kind, int64_t bits) const {
    char text[64];
    switch (kind) {
    case FLOAT: {
        float value = 0;
        const uint32_t word = static_cast<uint32_t>(bits);
        std::memcpy(&value, &word, sizeof value);
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        return text;
    }
    case DOUBLE: {
        double value = 0;
        const uint64_t word = static_cast<uint64_t>(bits);
        std::memcpy(&value, &word, sizeof value);
        std::snprintf(text, sizeof text, "%.17g", value);
        return text;
    }
    case TEXT:
        return bits >= 0 && static_cast<size_t>(bits) < texts_.size() ? "\"" + texts_[static_cast<size_t>(bits)] + "\""
                                                                       : std::string("?");
    case INTEGER:
    default:
        return std::to_string(bits);
    }
}

std::vector<RTSBattleHash::Entry> RTSBattleHash::getTrace() const {
    std::vector<Entry> out;
    out.reserve(fields_.size());
    const Keys& names = keys();
    for (const Field& f : fields_) {
        out.push_back(Entry{names.pieceName(f.key), names.fieldName(f.key), names.format(f.kind, f.bits)});
    }
    return out;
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
