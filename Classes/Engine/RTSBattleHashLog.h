#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Engine/RTSBattleHash.h"

namespace Quarvel {

// The frames of one battle run as its state hash saw them: every frame's hash and, while
// fields are kept, every frame's field dump, so that a later run of the same battle (its
// replay) can be told which fields of the first frame they differ in went apart, with
// both values. A piece that did not change since an earlier frame is kept once, so a
// frame costs about the pieces that changed in it; past the byte budget only the hashes
// are kept.
class RTSBattleHashLog {
public:
    // Fields take the keys, which the log of the other run shares so that keys compare.
    RTSBattleHashLog(RTSBattleHash::Keys* keys, bool keepFields, size_t byteBudget = size_t(512) << 20);

    void clear();
    // Appends a frame: its hash, and its fields when it was made with tracing on.
    void add(const RTSBattleHash& frame);
    // Sets the frame at that number (later ones are dropped first): a playback at 2x or
    // 4x may skip frames between two looks.
    void set(size_t frame, const RTSBattleHash& hash);

    size_t size() const { return hashes_.size(); }
    const std::vector<uint64_t>& getHashes() const { return hashes_; }
    bool hasFields(size_t frame) const { return frame < frames_.size() && frames_[frame].kept; }
    // The frame's fields in the order they were fed.
    std::vector<RTSBattleHash::Field> getFields(size_t frame) const;
    bool isOverBudget() const { return overBudget_; }
    size_t getBytes() const { return bytes_; }

    // The fields in which two dumps of a frame differ, each as
    // "piece field: first vs second", or as present on one side only; at most `most`
    // lines, then a count of the rest.
    static std::vector<std::string> differences(const RTSBattleHash::Keys& keys,
                                                const std::vector<RTSBattleHash::Field>& first,
                                                const std::vector<RTSBattleHash::Field>& second,
                                                const std::string& firstName, const std::string& secondName,
                                                size_t most = 40);

private:
    struct Frame {
        bool kept = false;
        std::vector<uint32_t> pieces;   // into pieces_
    };
    struct Piece {
        size_t start = 0;
        size_t count = 0;
    };
    uint32_t keep(const RTSBattleHash::Field* fields, size_t count);

    RTSBattleHash::Keys* keys_;
    bool keepFields_;
    size_t byteBudget_;
    size_t bytes_ = 0;
    bool overBudget_ = false;
    std::vector<uint64_t> hashes_;
    std::vector<Frame> frames_;
    std::vector<RTSBattleHash::Field> store_;
    std::vector<Piece> pieces_;
    // The last keeping of each piece, by the key of its first field.
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    std::vector<uint32_t> lastOf_;
};

} // namespace Quarvel
