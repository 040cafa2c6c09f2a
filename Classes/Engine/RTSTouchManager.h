#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {
class Node;
class Touch;
}

namespace Quarvel {

class RTSMultiTouchEvents;

// One moment of a gesture: where every finger down was (screen points, origin top left,
// in the order the fingers went down) and when (battle clock, milliseconds).
class RTSTouchInfo : public platform::Ref {
public:
    static RTSTouchInfo* create(std::vector<platform::Vec2> locations, int64_t time);
    const std::vector<platform::Vec2>& getLocations() const { return locations_; }
    int64_t getTime() const { return time_; }

private:
    RTSTouchInfo(std::vector<platform::Vec2> locations, int64_t time) : locations_(std::move(locations)), time_(time) {}
    std::vector<platform::Vec2> locations_;
    int64_t time_;
};

// Turns raw fingers into drags, pinches, clicks and their ends, for one receiver at a time.
// A finger that strays more than 20 points from where it was or where it started makes
// the gesture a move; a gesture that never moved ends in clicks.
class RTSTouchManager : public platform::Ref {
public:
    static RTSTouchManager* shared();
    static void purge();
    ~RTSTouchManager() override;

    static constexpr float kMoveThreshold = 20;

    void setCurrentMultiTouchEvents(RTSMultiTouchEvents* receiver) { receiver_ = receiver; }
    RTSMultiTouchEvents* getCurrentMultiTouchEvents() const { return receiver_; }
    // Locations are reported in this node's ground space; with none, as GL screen points.
    void setTouchNode(platform::Node* node) { touchNode_ = node; }
    platform::Node* getTouchNode() const { return touchNode_; }

    void ccTouchesBegan(const std::vector<platform::Touch*>& touches);
    void ccTouchesMoved(const std::vector<platform::Touch*>& touches);
    void ccTouchesEnd(const std::vector<platform::Touch*>& touches);
    void ccTouchesCancelled(const std::vector<platform::Touch*>& touches);

    std::vector<platform::Touch*> getCurrentTouches() const;
    const std::vector<RTSTouchInfo*>& getHistoryTouches() const { return history_; }
    int getCountFromHistory() const { return static_cast<int>(history_.size()); }
    int getMaxTouchCountFromHistory() const;
    // The sample at index + offset; null outside the history.
    RTSTouchInfo* getTouchInfo(int index, int offset) const;
    platform::Vec2 getLocation(const platform::Touch* touch) const;
    platform::Vec2 getStartLocation(const platform::Touch* touch) const;
    platform::Vec2 getPreviousLocation(const platform::Touch* touch) const;

    bool isMoved() const { return moved_; }
    bool isMultiFinger() const { return multiFinger_; }
    bool isScaled() const { return scaled_; }

    // Forgets the fingers and the history (the receiver and touch node stay).
    void clear();

private:
    RTSTouchManager() = default;
    void appendSample();
    void removeTouches(const std::vector<platform::Touch*>& touches);
    void clearHistory();
    platform::Vec2 toGround(const platform::Vec2& view, const platform::Vec2& gl) const;

    std::vector<std::pair<int, platform::Touch*>> current_;   // by id in order of arrival, retained
    std::vector<RTSTouchInfo*> history_;                      // retained
    RTSMultiTouchEvents* receiver_ = nullptr;
    platform::Node* touchNode_ = nullptr;
    bool moved_ = false;
    bool multiFinger_ = false;
    bool scaled_ = false;
};

} // namespace Quarvel
