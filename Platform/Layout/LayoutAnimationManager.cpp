/*
 * Plays keyframed timelines on the nodes named by their tracks. Starting a timeline stops the one
 * running on the root and runs a TimelineAction there, which calls back into the manager on each
 * update: first tweenTo(), blending from the captured node values to the timeline's start, then
 * applyAt() for the keyframes, and finally sequenceCompleted(). valueAt() computes a track's
 * value, and apply() and currentValue() write and read it on the node. A root must be set before
 * anything can run.
 */
#include "Platform/Layout/LayoutAnimationManager.h"

#include "Platform/Core/Log.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Node.h"

namespace platform {

namespace {

// Tag of the action that plays a timeline on the root, so a new run replaces it.
constexpr int kTimelineActionTag = 0x4c41594f;

// Expects keyframes in ascending time. Times outside the range are clamped to the first or last
// frame, and a track without frames yields a default keyframe. Between frames the blend is linear:
// with x 10 at 0 s and x 30 at 2 s, time 0.5 gives f = 0.25 and x = 15.
LayoutAnimationManager::Keyframe valueAt(const LayoutAnimationManager::Track& track, float time) {
    const auto& frames = track.keyframes;
    if (frames.empty()) return {};
    if (time <= frames.front().time) return frames.front();
    if (time >= frames.back().time) return frames.back();
    for (size_t i = 1; i < frames.size(); ++i) {
        if (time > frames[i].time) continue;
        const auto& a = frames[i - 1];
        const auto& b = frames[i];
        if (track.property == LayoutAnimationManager::Property::VISIBLE) return a;   // a step, not a blend
        float span = b.time - a.time;
        float f = span > 0 ? (time - a.time) / span : 1.0f;
        LayoutAnimationManager::Keyframe out;
        out.time = time;
        out.x = a.x + (b.x - a.x) * f;
        out.y = a.y + (b.y - a.y) * f;
        return out;
    }
    return frames.back();
}

// Must use x and y the same way as apply(), because tweenTo() blends these values with keyframes.
// Single-valued properties use x alone.
LayoutAnimationManager::Keyframe currentValue(const LayoutAnimationManager::Track& track) {
    LayoutAnimationManager::Keyframe k;
    Node* n = track.node;
    if (!n) return k;
    switch (track.property) {
    case LayoutAnimationManager::Property::POSITION: k.x = n->getPositionX(); k.y = n->getPositionY(); break;
    case LayoutAnimationManager::Property::SCALE: k.x = n->getScaleX(); k.y = n->getScaleY(); break;
    case LayoutAnimationManager::Property::ROTATION: k.x = n->getRotation(); break;
    case LayoutAnimationManager::Property::OPACITY: k.x = n->getOpacity(); break;
    case LayoutAnimationManager::Property::VISIBLE: k.x = n->isVisible() ? 1.0f : 0.0f; break;
    }
    return k;
}

void apply(const LayoutAnimationManager::Track& track, const LayoutAnimationManager::Keyframe& k) {
    Node* n = track.node;
    if (!n) return;
    switch (track.property) {
    case LayoutAnimationManager::Property::POSITION: n->setPosition(k.x, k.y); break;
    case LayoutAnimationManager::Property::SCALE: n->setScaleX(k.x); n->setScaleY(k.y); break;
    case LayoutAnimationManager::Property::ROTATION: n->setRotation(k.x); break;
    case LayoutAnimationManager::Property::OPACITY: {
        // Clamped before the cast, as converting an out-of-range float to uint8_t is undefined.
        // Adding 0.5 rounds to nearest: 127.6 becomes 128, and 255 stays 255.
        float v = k.x < 0 ? 0 : (k.x > 255 ? 255 : k.x);
        n->setOpacity(static_cast<uint8_t>(v + 0.5f));
        break;
    }
    case LayoutAnimationManager::Property::VISIBLE: n->setVisible(k.x != 0); break;
    }
}

// Plays one timeline: the tween first, then the keyframes; tells the manager at the end.
class TimelineAction : public ActionInterval {
public:
    static TimelineAction* create(LayoutAnimationManager* manager, const LayoutAnimationManager::Timeline& timeline,
                                  float tween) {
        auto* action = new TimelineAction(manager, timeline, tween);
        action->autorelease();
        return action;
    }
    ~TimelineAction() override { manager_->release(); }

    // The node values are captured when the action starts, not when it is created, so the tween
    // begins from what is on screen then.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        if (tween_ > 0) manager_->captureTweenStart(timeline_);
    }
    // Maps progress onto the tween followed by the timeline. With a tween of 0.5 s and a length of
    // 2 s, t = 0.1 is 0.25 s, half of the tween; t = 0.6 is 1.5 s, which is 1.0 s into the
    // keyframes.
    void update(float t) override {
        if (done_) return;
        float time = t * duration_;
        if (tween_ > 0 && time < tween_) {
            manager_->tweenTo(timeline_, time / tween_);
            return;
        }
        // The end is applied exactly, whatever the rounding of the frame times.
        manager_->applyAt(timeline_, t >= 1 ? timeline_.length : time - tween_);
        if (t >= 1) {
            // Set before the manager is told, so further updates cannot report the end twice.
            done_ = true;
            manager_->sequenceCompleted(timeline_.name);
        }
    }
    ActionInterval* clone() const override { return create(manager_, timeline_, tween_); }

private:
    TimelineAction(LayoutAnimationManager* manager, const LayoutAnimationManager::Timeline& timeline, float tween)
        : ActionInterval((tween > 0 ? tween : 0) + timeline.length), manager_(manager), timeline_(timeline),
          tween_(tween > 0 ? tween : 0) {
        // Keeps the manager alive for as long as the action exists; the destructor releases it.
        manager_->retain();
    }
    LayoutAnimationManager* manager_;
    // A copy, so adding timelines to the manager during a run cannot invalidate it.
    LayoutAnimationManager::Timeline timeline_;
    float tween_;
    bool done_ = false;
};

} // namespace

LayoutAnimationManager* LayoutAnimationManager::create() {
    auto* manager = new LayoutAnimationManager();
    manager->autorelease();
    return manager;
}

void LayoutAnimationManager::addTimeline(const Timeline& timeline) {
    timelines_.push_back(timeline);
}

// The first match wins, so a later timeline with the same name can be run only by its id.
int LayoutAnimationManager::getSequenceId(const std::string& name) const {
    for (size_t i = 0; i < timelines_.size(); ++i) {
        if (timelines_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void LayoutAnimationManager::runAnimationsForSequenceNamedTweenDuration(const std::string& name, float tweenSeconds) {
    int id = getSequenceId(name);
    if (id < 0) {
        log("LayoutAnimationManager: no timeline named %s", name.c_str());
        return;
    }
    runAnimationsForSequenceIdTweenDuration(id, tweenSeconds);
}

// Does nothing for an id out of range or without a root.
void LayoutAnimationManager::runAnimationsForSequenceIdTweenDuration(int id, float tweenSeconds) {
    if (id < 0 || id >= static_cast<int>(timelines_.size()) || !root_) return;
    // The shared tag finds the previous run, so that two timelines do not drive the nodes at once.
    root_->stopActionByTag(kTimelineActionTag);
    running_ = timelines_[static_cast<size_t>(id)].name;
    Action* action = TimelineAction::create(this, timelines_[static_cast<size_t>(id)], tweenSeconds);
    action->setTag(kTimelineActionTag);
    root_->runAction(action);
}

void LayoutAnimationManager::setAnimationCompletedCallback(Ref* target, CompletedHandler handler) {
    completedTarget_ = target;
    completedHandler_ = handler;
}

void LayoutAnimationManager::applyAt(const Timeline& timeline, float time) {
    for (const Track& track : timeline.tracks) apply(track, valueAt(track, time));
}

void LayoutAnimationManager::captureTweenStart(const Timeline& timeline) {
    tweenStart_.clear();
    // One entry per track, even for a track without a node, because tweenTo() pairs the two lists
    // by index.
    for (const Track& track : timeline.tracks) tweenStart_.push_back(currentValue(track));
}

void LayoutAnimationManager::tweenTo(const Timeline& timeline, float fraction) {
    for (size_t i = 0; i < timeline.tracks.size() && i < tweenStart_.size(); ++i) {
        const Track& track = timeline.tracks[i];
        Keyframe end = valueAt(track, 0);
        Keyframe k;
        if (track.property == Property::VISIBLE) {
            k = tweenStart_[i];
        } else {
            k.x = tweenStart_[i].x + (end.x - tweenStart_[i].x) * fraction;
            k.y = tweenStart_[i].y + (end.y - tweenStart_[i].y) * fraction;
        }
        apply(track, k);
    }
}

// The state is updated before the handler runs, so a handler that starts the next timeline does
// not have its new running_ name cleared afterwards.
void LayoutAnimationManager::sequenceCompleted(const std::string& name) {
    lastCompleted_ = name;
    if (running_ == name) running_.clear();
    if (completedTarget_ && completedHandler_) (completedTarget_->*completedHandler_)();
}

} // namespace platform
