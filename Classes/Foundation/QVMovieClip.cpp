/*
 * Animates a sprite by running an action that turns elapsed time into a frame number and hands
 * each frame back to the clip. play creates the action; its steps call setCurrentFrameShown, which
 * goes through setSpriteFrame, where shown frames are counted for the random pause. A play ends
 * through onAnimationDone after its last loop, or earlier through stop. A separate countdown fades
 * the clip and calls finish; play cancels it, so a lifetime has to be set after play.
 */
#include "Foundation/QVMovieClip.h"

#include <algorithm>
#include <cmath>

#include "Foundation/QVDelayCall.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Scene/Action.h"
#include "Platform/Scene/ActionManager.h"
#include "Platform/Scene/Director.h"

namespace Quarvel {

namespace {

constexpr int kDefaultFPS = 12;
constexpr int kMaxFPS = 40;
// Below this many seconds of lifetime left, the clip starts to fade.
constexpr double kLifetimeOver = 0.001;
constexpr uint8_t kFadeStep = 10;

// Plays the clip's frames, each for one delay, a number of loops or for ever. Every frame
// passed is shown in turn, so a long frame time never skips the clip's frame count.
class QVMovieClipAnimation : public platform::Action {
public:
    QVMovieClipAnimation(QVMovieClip* clip, const std::vector<platform::SpriteFrame*>& frames, double delay, int loops)
        : clip_(clip), frames_(frames), delay_(delay), loops_(loops) {
        for (platform::SpriteFrame* frame : frames_) frame->retain();
    }
    ~QVMovieClipAnimation() override {
        for (platform::SpriteFrame* frame : frames_) frame->release();
    }

    void startWithTarget(platform::Node* target) override {
        platform::Action::startWithTarget(target);
        elapsed_ = 0;
        shown_ = -1;
        done_ = false;
        showUpTo(0);
    }

    void step(float dt) override {
        if (done_ || frames_.empty()) return;
        elapsed_ += dt;
        // The small allowance keeps summed frame times from falling just short of a frame.
        const long long reached = static_cast<long long>(std::floor(elapsed_ / delay_ + 1e-6));
        // Frames are numbered across all loops: 2 loops of 4 frames give 8, and at 12 frames a
        // second 8/12 s reaches 8, so frames up to number 7 are shown and the play ends. A count
        // of 0 ends at the first step; a negative one has no total.
        const long long total = loops_ < 0 ? -1 : static_cast<long long>(loops_) * static_cast<long long>(frames_.size());
        if (total >= 0 && reached >= total) {
            showUpTo(total - 1);
            done_ = true;
            // The clip drops its reference to this action during the call, so done_ is set before
            // it and no member is read after it.
            clip_->onAnimationDone();
            return;
        }
        showUpTo(reached);
    }

    bool isDone() const override { return done_; }

private:
    void showUpTo(long long frame) {
        while (shown_ < frame && !done_) {
            ++shown_;
            clip_->setCurrentFrameShown(static_cast<int>(shown_ % static_cast<long long>(frames_.size())));
        }
    }

    // Not retained; the clip takes a running action out of the manager in destory before it goes
    // away.
    QVMovieClip* clip_;
    std::vector<platform::SpriteFrame*> frames_;
    double delay_;
    int loops_;
    double elapsed_ = 0;
    long long shown_ = -1;
    bool done_ = false;
};

} // namespace

QVMovieClip* QVMovieClip::create() {
    return platform::createAutoreleased<QVMovieClip>();
}

bool QVMovieClip::init() {
    return platform::Sprite::init();
}

QVMovieClip::~QVMovieClip() {
    destory();
}

void QVMovieClip::destory() {
    releaseAction();
    for (platform::SpriteFrame* frame : frames_) frame->release();
    frames_.clear();
}

void QVMovieClip::releaseAction() {
    if (!action_) return;
    platform::Director::shared().getActionManager().removeAction(action_);
    platform::releaseAndNull(action_);
}

void QVMovieClip::setAnimFrames(const std::vector<platform::SpriteFrame*>& frames) {
    releaseAction();
    playing_ = false;
    for (platform::SpriteFrame* frame : frames_) frame->release();
    frames_.clear();
    for (platform::SpriteFrame* frame : frames) {
        if (!frame) continue;
        frame->retain();
        frames_.push_back(frame);
    }
    currentFrame_ = 0;
    if (!frames_.empty()) setSpriteFrame(frames_.front());
}

void QVMovieClip::play() {
    if (playing_ || frames_.empty()) return;
    stopLifecycle();
    releaseAction();
    playing_ = true;
    framesShown_ = 0;
    currentFrame_ = 0;
    // The clip owns the reference that new creates and gives it back in releaseAction or
    // onAnimationDone. setFPS keeps fps_ within 1 to 40, so the division cannot be by zero.
    action_ = new QVMovieClipAnimation(this, frames_, 1.0 / fps_, loopCount_ < 0 ? -1 : loopCount_);
    runAction(action_);
}

void QVMovieClip::stop() {
    // After the last loop playing_ is already false, so stop leaves the final frame standing
    // instead of returning to the first.
    if (!playing_) return;
    playing_ = false;
    releaseAction();
    stopAllActions();
    currentFrame_ = 0;
    if (!frames_.empty()) setSpriteFrame(frames_.front());
}

void QVMovieClip::onAnimationDone() {
    // The last loop is over; the clip keeps its last frame.
    playing_ = false;
    platform::releaseAndNull(action_);
}

void QVMovieClip::setLoopCount(int loops) {
    if (loops == loopCount_) return;
    loopCount_ = loops;
    if (playing_) {
        // play returns at once while playing_ is set, so a new count needs stop first; the
        // animation restarts from its first frame.
        stop();
        play();
    }
}

void QVMovieClip::setFPS(int fps) {
    if (fps < 1) fps = kDefaultFPS;
    if (fps > kMaxFPS) fps = kMaxFPS;
    if (fps == fps_) return;
    fps_ = fps;
    if (playing_) {
        stop();
        play();
    }
}

void QVMovieClip::setCurrentFrame(int index) {
    if (frames_.empty() || index == currentFrame_) return;
    // Clamped into the list: with 4 frames, 9 shows index 3 and -2 shows index 0.
    setCurrentFrameShown(std::max(0, std::min(index, getAnimFrameCount() - 1)));
}

void QVMovieClip::setCurrentFrameShown(int index) {
    currentFrame_ = index;
    setSpriteFrame(frames_[static_cast<size_t>(index)]);
}

void QVMovieClip::gotoAndStop(int index) {
    stop();
    setCurrentFrame(index);
}

void QVMovieClip::gotoAndStop(int index, double seconds) {
    gotoAndStop(index);
    lifetime_ = seconds;
    startLifecycle();
}

void QVMovieClip::setAnimFrame(platform::SpriteFrame* frame) {
    stop();
    if (frame) setSpriteFrame(frame);
}

void QVMovieClip::setLifecycle(double seconds) {
    lifetime_ = seconds;
    startLifecycle();
}

platform::SpriteFrame* QVMovieClip::getCurrentSpriteFrame() const {
    if (frames_.empty()) return nullptr;
    return frames_[static_cast<size_t>(std::max(0, std::min(currentFrame_, getAnimFrameCount() - 1)))];
}

void QVMovieClip::finish() {
    stop();
    setVisible(false);
    // The listener comes last, when the clip is already stopped and hidden. To show the clip
    // again, visibility and any faded opacity must be set back, which play does not do.
    if (stopListener_) stopListener_(this);
}

void QVMovieClip::setSpriteFrame(platform::SpriteFrame* frame) {
    platform::Sprite::setSpriteFrame(frame);
    if (!randomPause_ || frames_.empty() || loopCount_ >= 1) return;
    ++framesShown_;
    if (framesShown_ % frames_.size() != 0) return;
    // A loop has just completed: rest a while so that idle animations run out of step.
    platform::Director::shared().getActionManager().pauseTarget(this);
    QVRandom* random = QVGlobals::shared()->random;
    // Tenths of a second: 25 becomes a rest of 2.5 s; without a generator the rest is 1.0 s.
    const int tenths = random ? random->nextInt(10, 50) : 10;
    QVDelayCall::shared()->delayCall(
        this, [this](uint32_t, void*) { resumeAfterPause(); }, tenths / 10.0f, 1);
}

void QVMovieClip::resumeAfterPause() {
    platform::Director::shared().getActionManager().resumeTarget(this);
}

void QVMovieClip::startLifecycle() {
    stopLifecycle();
    lifecycleScheduled_ = true;
    schedule(&QVMovieClip::tickLifecycle);
}

void QVMovieClip::stopLifecycle() {
    if (!lifecycleScheduled_) return;
    lifecycleScheduled_ = false;
    unschedule(&QVMovieClip::tickLifecycle);
}

void QVMovieClip::tickLifecycle(float dt) {
    lifetime_ -= dt;
    if (lifetime_ > kLifetimeOver) return;
    // Fades by 10 per tick: from 255 it takes 25 ticks down to 5, and the next tick finishes.
    // Requiring at least 11 keeps the result above zero.
    if (getOpacity() >= kFadeStep + 1) {
        setOpacity(static_cast<uint8_t>(getOpacity() - kFadeStep));
        return;
    }
    // Ends the countdown before finish runs the listener, so a lifetime that the listener sets is
    // not cancelled.
    stopLifecycle();
    finish();
}

} // namespace Quarvel
