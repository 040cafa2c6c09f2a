/*
 * Folds the battle's numbers into one 64-bit hash and, with tracing on, records each value beside
 * a compact key for its piece and field. begin() and Scope choose the current piece; the add()
 * overloads mix a value and hand it to note(), which asks Keys for the key. Only values and scope
 * numbers reach the hash, so it is the same with tracing on or off. One object serves many frames,
 * with restart() between them and the id functions set again after it.
 */
#include "Engine/RTSBattleHash.h"

#include <cstdio>
#include <climits>
#include <cstring>

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

int64_t RTSBattleHash::idOf(const IRTSUnit* unit) const {
    if (!unit || !unit->getModel()) return -1;
    // unitOf_ takes precedence; without it the model's id goes through idOf_, or stands for
    // itself.
    return unitOf_ ? unitOf_(unit) : idOf(unit->getModel()->getId());
}

void RTSBattleHash::mixText(const char* text, size_t size) {
    // The length seeds the first word and eight bytes fill one: "ab" goes in as the single word
    // 0x26162, an eight-byte text as its bytes and then a zero word. An empty text still feeds one
    // word.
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

void RTSBattleHash::restart() {
    hash_ = 1469598103934665603ull;
    idOf_ = nullptr;
    unitOf_ = nullptr;
    scope_ = 0;
    piece_ = 0;
    // Must run before the clears below: these sizes let shareKeys() reserve room for the next
    // trace.
    if (tracing_) keys().startFrame(fields_.size(), pieceStarts_.size());
    fields_.clear();
    pieceStarts_.clear();
}

void RTSBattleHash::begin(const char* piece) {
    // The pieces come in a fixed order: their names go into the trace, not the hash.
    if (!tracing_) return;
    const uint32_t id = keys().piece(scope_, piece, 0, false);
    // Beginning the current piece again continues its run of fields. The parent is scope_, not
    // piece_, so "mover" and then "weapon" inside "unit 12" become siblings.
    if (id != piece_ || pieceStarts_.empty()) pieceStarts_.push_back(fields_.size());
    piece_ = id;
}

RTSBattleHash::Scope::Scope(RTSBattleHash& hash, const char* piece, int64_t number)
    : hash_(hash), kept_(hash.scope_) {
    // Mixed before the tracing check, so the number counts in an untraced hash too.
    hash.mix(static_cast<uint64_t>(number));
    if (!hash.tracing_) return;
    hash.scope_ = hash.keys().piece(hash.scope_, piece, number, true);
    hash.piece_ = hash.scope_;
    hash.pieceStarts_.push_back(hash.fields_.size());
}

RTSBattleHash::Scope::~Scope() {
    if (!hash_.tracing_) return;
    hash_.scope_ = kept_;
    // Fields fed after the scope closes belong to the enclosing scope itself, not to the piece
    // that was current before it opened.
    hash_.piece_ = kept_;
    hash_.pieceStarts_.push_back(hash_.fields_.size());
}

void RTSBattleHash::note(const char* field, Kind kind, int64_t bits) {
    // Fields fed before any begin() or Scope form a first run, under piece 0.
    if (pieceStarts_.empty()) pieceStarts_.push_back(0);
    const uint32_t key = keys().key(piece_, field);
    // Written member by member: a whole-struct copy through the stack stalls on its
    // pieces' stores.
    fields_.emplace_back();
    Field& f = fields_.back();
    f.key = key;
    f.kind = kind;
    f.bits = bits;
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
    // The hash takes the text's bytes, while the trace keeps its index, which means something only
    // within the same Keys.
    if (tracing_) note(field, TEXT, keys().text(value));
}

// --- names and values of the trace -----------------------------------------------------

RTSBattleHash::Keys::Keys() {
    // Piece 0 is the battle itself, the scope of everything else.
    pieces_.emplace_back();
    pieceIndex_.emplace(std::string(), 0);
}

uint32_t RTSBattleHash::Keys::piece(uint32_t parent, const char* name, int64_t number, bool numbered) {
    // Keeps an unnumbered piece apart from one numbered 0 in byPlace_.
    if (!numbered) number = INT64_MIN;
    const Place place{parent, name, number};
    auto known = byPlace_.find(place);
    uint32_t id = 0;
    if (known != byPlace_.end()) {
        id = known->second;
    } else {
        std::string label = pieces_[parent].label;
        if (!label.empty()) label += "/";
        label += name;
        if (numbered) label += " " + std::to_string(number);
        // Places compare names by address, so the same name from another literal misses above and
        // is matched here by its label, such as "unit 12/mover". A name's address must therefore
        // keep its text for as long as the keys live.
        auto found = pieceIndex_.find(label);
        if (found != pieceIndex_.end()) {
            id = found->second;
        } else {
            id = static_cast<uint32_t>(pieces_.size());
            pieces_.emplace_back();
            pieces_.back().label = label;
            pieceIndex_.emplace(label, id);
        }
        byPlace_.emplace(place, id);
    }
    pieces_[id].cursor = 0;
    return id;
}

uint32_t RTSBattleHash::Keys::key(uint32_t piece, const char* field) {
    Piece& p = pieces_[piece];
    // Fields usually come in the same order each frame, so the cursor hits with one pointer
    // comparison. A list that feeds x, y, x, y falls through to the scan at the second x and gets
    // the same key again.
    if (p.cursor < p.fields.size() && p.fields[p.cursor].first == field) return p.fields[p.cursor++].second;
    for (size_t i = 0; i < p.fields.size(); ++i) {
        if (p.fields[i].first == field) {
            p.cursor = i + 1;
            return p.fields[i].second;
        }
    }
    uint32_t id = 0;
    // The same field name at another address gets its existing key; both addresses are then
    // remembered in the piece.
    auto named = byName_.find(std::make_pair(piece, std::string(field)));
    if (named != byName_.end()) {
        id = named->second;
    } else {
        id = static_cast<uint32_t>(keyField_.size());
        keyPiece_.push_back(piece);
        keyField_.push_back(field);
        byName_.emplace(std::make_pair(piece, std::string(field)), id);
    }
    p.fields.emplace_back(field, id);
    p.cursor = p.fields.size();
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
        // Nine significant digits bring a float back exactly, as seventeen do a double, so values
        // with different bits do not print alike through rounding.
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

// Compares names and printed values rather than keys, so the traces may come from hashes with
// separate Keys.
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
