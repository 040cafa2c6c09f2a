#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {

class Node;

// The timelines of one layout file: named runs of keyframes on the file's nodes
// (position, scale, rotation, opacity, visibility), played on the virtual clock.
// Values between two keyframes are linear; before the first keyframe a track holds the
// first value, after the last one the last value. A timeline started with a tween time
// first moves every track from the node's current value to its value at time 0 over
// that time. When a timeline ends the completion callback runs with its name known.
class LayoutAnimationManager : public Ref {
public:
    enum class Property { POSITION, SCALE, ROTATION, OPACITY, VISIBLE };
    struct Keyframe {
        float time = 0;
        float x = 0, y = 0;   // one value in x for rotation, opacity and visibility
    };
    struct Track {
        Node* node = nullptr;   // not retained: a node of the file's tree
        Property property = Property::POSITION;
        std::vector<Keyframe> keyframes;   // by time
    };
    struct Timeline {
        std::string name;
        float length = 0;
        std::vector<Track> tracks;
    };
    typedef void (Ref::*CompletedHandler)();

    static LayoutAnimationManager* create();

    void setRootNode(Node* root) { root_ = root; }   // not retained
    Node* getRootNode() const { return root_; }
    void addTimeline(const Timeline& timeline);
    const std::vector<Timeline>& getTimelines() const { return timelines_; }
    int getSequenceId(const std::string& name) const;   // -1 when absent

    // The timeline played when the file's tree enters the scene; -1 for none.
    void setAutoPlaySequenceId(int id) { autoPlaySequenceId_ = id; }
    int getAutoPlaySequenceId() const { return autoPlaySequenceId_; }

    // Starts the named timeline on the root (an unknown name does nothing, with a log line);
    // a timeline already running stops first.
    void runAnimationsForSequenceNamedTweenDuration(const std::string& name, float tweenSeconds);
    void runAnimationsForSequenceIdTweenDuration(int id, float tweenSeconds);
    const std::string& getRunningSequenceName() const { return running_; }
    const std::string& getLastCompletedSequenceName() const { return lastCompleted_; }

    void setAnimationCompletedCallback(Ref* target, CompletedHandler handler);
    Ref* getCompletedTarget() const { return completedTarget_; }

    // Called by the playing action.
    void applyAt(const Timeline& timeline, float time);
    void tweenTo(const Timeline& timeline, float fraction);
    void captureTweenStart(const Timeline& timeline);
    void sequenceCompleted(const std::string& name);

private:
    LayoutAnimationManager() = default;

    Node* root_ = nullptr;
    std::vector<Timeline> timelines_;
    int autoPlaySequenceId_ = -1;
    std::string running_;
    std::string lastCompleted_;
    Ref* completedTarget_ = nullptr;   // not retained
    CompletedHandler completedHandler_ = nullptr;
    std::vector<Keyframe> tweenStart_;   // one per track of the running timeline
};

} // namespace platform
