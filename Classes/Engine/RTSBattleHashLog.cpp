/*
 * Records a battle run frame by frame and lists the fields in which two frame dumps differ. add()
 * and set() store the hash, then cut the frame's trace into its pieces; keep() stores a piece's
 * fields or returns the id of an identical earlier copy. A frame is thus a list of piece ids,
 * which getFields() expands back into one flat dump. differences() works on two such dumps, and
 * both must have been traced with the Keys it is given, since keys and text indexes are compared
 * as numbers.
 */
#include "Engine/RTSBattleHashLog.h"

#include <set>
#include <utility>

namespace Quarvel {

// Without keys the stored numbers could not be named, so fields are then not kept whatever the
// caller asks.
RTSBattleHashLog::RTSBattleHashLog(RTSBattleHash::Keys* keys, bool keepFields, size_t byteBudget)
    : keys_(keys), keepFields_(keepFields && keys), byteBudget_(byteBudget) {}

void RTSBattleHashLog::clear() {
    hashes_.clear();
    frames_.clear();
    store_.clear();
    pieces_.clear();
    lastOf_.clear();
    bytes_ = 0;
    overBudget_ = false;
}

// Needs at least one field, because the first key selects the slot in lastOf_; set() skips empty
// runs for this reason.
uint32_t RTSBattleHashLog::keep(const RTSBattleHash::Field* fields, size_t count) {
    // A piece is most often as it was the frame before: compared with its last keeping.
    const uint32_t first = fields[0].key;
    if (first < lastOf_.size() && lastOf_[first] != kNone) {
        const Piece& piece = pieces_[lastOf_[first]];
        bool same = piece.count == count;
        for (size_t i = 0; i < count && same; ++i) {
            const RTSBattleHash::Field& a = store_[piece.start + i];
            same = a.key == fields[i].key && a.kind == fields[i].kind && a.bits == fields[i].bits;
        }
        if (same) return lastOf_[first];
    }
    const uint32_t id = static_cast<uint32_t>(pieces_.size());
    // Pieces hold offsets, not pointers, as store_ moves when it grows.
    pieces_.push_back(Piece{store_.size(), count});
    store_.insert(store_.end(), fields, fields + count);
    // Keys index lastOf_ directly: key 7 with three slots grows it to eight, and the new slots
    // hold kNone until used.
    if (first >= lastOf_.size()) lastOf_.resize(first + 1, kNone);
    lastOf_[first] = id;
    bytes_ += count * sizeof(RTSBattleHash::Field) + sizeof(Piece);
    return id;
}

void RTSBattleHashLog::add(const RTSBattleHash& frame) { set(hashes_.size(), frame); }

void RTSBattleHashLog::set(size_t at, const RTSBattleHash& frame) {
    // Only the frame lists are cut. Stored pieces stay, so the ids in lastOf_ remain valid and a
    // rerun of these frames can share them; bytes_ goes on counting them.
    if (at < hashes_.size()) {
        hashes_.resize(at);
        frames_.resize(at);
    }
    // Frames skipped in between hash as 0: nothing was looked at there.
    hashes_.resize(at, 0);
    // With three frames logged, set(5) gives frames 3 and 4 the hash 0 and no fields, and the new
    // frame becomes number 5.
    frames_.resize(at);
    hashes_.push_back(frame.value());
    frames_.emplace_back();
    // The keys are compared by address: a trace made with another Keys object would number its
    // fields differently.
    if (!keepFields_ || overBudget_ || !frame.isTracing() || &frame.keys() != keys_) return;
    // Checked before storing, so the frame that crosses the budget is still kept whole. The next
    // one sets overBudget_, which ends field keeping until clear().
    if (bytes_ > byteBudget_) {
        overBudget_ = true;
        return;
    }
    Frame& kept = frames_.back();
    kept.kept = true;
    const std::vector<RTSBattleHash::Field>& fields = frame.fields();
    const std::vector<size_t>& starts = frame.pieceStarts();
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : fields.size();
        // A start followed at once by another has no fields. Starts 0, 4, 4, 9 with 12 fields give
        // the runs 0-3, 4-8 and 9-11.
        if (end <= starts[i]) continue;
        kept.pieces.push_back(keep(fields.data() + starts[i], end - starts[i]));
    }
    bytes_ += kept.pieces.size() * sizeof(uint32_t) + sizeof(Frame);
}

std::vector<RTSBattleHash::Field> RTSBattleHashLog::getFields(size_t frame) const {
    std::vector<RTSBattleHash::Field> out;
    if (!hasFields(frame)) return out;
    for (uint32_t id : frames_[frame].pieces) {
        const Piece& piece = pieces_[id];
        out.insert(out.end(), store_.begin() + static_cast<long>(piece.start),
                   store_.begin() + static_cast<long>(piece.start + piece.count));
    }
    return out;
}

std::vector<std::string> RTSBattleHashLog::differences(const RTSBattleHash::Keys& keys,
                                                       const std::vector<RTSBattleHash::Field>& first,
                                                       const std::vector<RTSBattleHash::Field>& second,
                                                       const std::string& firstName,
                                                       const std::string& secondName, size_t most) {
    // A field is its key and its place among the fields of that key (a list's n-th entry).
    typedef std::pair<uint32_t, uint32_t> Place;
    // Numbers repeated keys from 0, so keys 5, 5, 7 become (5,0), (5,1), (7,0). No place occurs
    // twice in a dump, and fields are matched by place even when their positions shift.
    const auto places = [](const std::vector<RTSBattleHash::Field>& fields) {
        std::map<uint32_t, uint32_t> seen;
        std::vector<Place> out;
        out.reserve(fields.size());
        for (const RTSBattleHash::Field& f : fields) out.emplace_back(f.key, seen[f.key]++);
        return out;
    };
    const std::vector<Place> a = places(first);
    const std::vector<Place> b = places(second);
    std::map<Place, size_t> inSecond;
    for (size_t i = 0; i < b.size(); ++i) inSecond.emplace(b[i], i);
    std::map<Place, size_t> inFirst;
    for (size_t i = 0; i < a.size(); ++i) inFirst.emplace(a[i], i);

    std::vector<std::string> lines;
    size_t total = 0;
    const auto line = [&](const std::string& text) {
        if (lines.size() < most) lines.push_back(text);
        // Counts lines past the limit too, for the closing "more" line.
        ++total;
    };
    const auto name = [&](const RTSBattleHash::Field& f, uint32_t nth) {
        std::string text = keys.pieceName(f.key) + " " + keys.fieldName(f.key);
        // The first entry carries no index, so a list reads as field, field[1], field[2].
        if (nth > 0) text += "[" + std::to_string(nth) + "]";
        return text;
    };
    const auto piecesOf = [&](const std::vector<RTSBattleHash::Field>& fields) {
        std::set<std::string> pieces;
        for (const RTSBattleHash::Field& f : fields) pieces.insert(keys.pieceName(f.key));
        return pieces;
    };
    const std::set<std::string> firstPieces = piecesOf(first);
    const std::set<std::string> secondPieces = piecesOf(second);
    // A piece present on one side only is named once; a field missing from a piece
    // present on both sides (a shorter list) is named with its value.
    const auto lonePieces = [&](const std::vector<RTSBattleHash::Field>& fields, const std::vector<Place>& own,
                                const std::map<Place, size_t>& other, const std::set<std::string>& otherPieces,
                                const std::string& side, const std::string& otherSide) {
        std::set<std::string> named;
        for (size_t i = 0; i < fields.size(); ++i) {
            // A field found on both sides was already compared by the loop below. If one list has
            // three entries and the other two, only the third is reported here, as field[2]
            // against none.
            if (other.count(own[i])) continue;
            const std::string& piece = keys.pieceName(fields[i].key);
            if (otherPieces.count(piece)) {
                line(name(fields[i], own[i].second) + ": " + keys.format(fields[i].kind, fields[i].bits) + " (" +
                     side + ") vs none (" + otherSide + ")");
            } else if (named.insert(piece).second) {
                line(piece + ": only in the " + side);
            }
        }
    };
    // Changed values are listed first, in the order of the first dump, and one-sided fields after
    // them, so a low limit cuts the latter first.
    for (size_t i = 0; i < first.size(); ++i) {
        auto found = inSecond.find(a[i]);
        if (found == inSecond.end()) continue;
        const RTSBattleHash::Field& x = first[i];
        const RTSBattleHash::Field& y = second[found->second];
        // Bits are compared, not numbers: 0.0 and -0.0 differ, and two NaNs with the same bits do
        // not.
        if (x.kind == y.kind && x.bits == y.bits) continue;
        line(name(x, a[i].second) + ": " + keys.format(x.kind, x.bits) + " (" + firstName + ") vs " +
             keys.format(y.kind, y.bits) + " (" + secondName + ")");
    }
    lonePieces(first, a, inSecond, secondPieces, firstName, secondName);
    lonePieces(second, b, inFirst, firstPieces, secondName, firstName);
    // This line comes on top of the limit: 45 differences with a limit of 40 return 41 lines, the
    // last saying 5 more.
    if (total > lines.size()) lines.push_back("... and " + std::to_string(total - lines.size()) + " more");
    return lines;
}

} // namespace Quarvel
