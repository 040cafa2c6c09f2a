#pragma once

#include <functional>
#include <vector>

#include "Platform/Draw/Sprite.h"

namespace platform {
class Action;
class SpriteFrame;
}

namespace Quarvel {

// The frame-by-frame animated sprite behind every building, unit and effect animation:
// plays a list of sprite frames at a frame rate, a number of times or for ever, can pause
// at random between loops (idle animations that should not run in step) and can fade out
// and finish after a lifetime.
class QVMovieClip : public platform::Sprite {
public:
    using StopListener = std::function<void(QVMovieClip*)>;

    static QVMovieClip* create();   // empty, not playing, 12 frames a second, for ever
    QVMovieClip() = default;
    ~QVMovieClip() override;
    bool init() override;

    // Takes the frames (each referenced) and shows the first; the current frame becomes 0.
    void setAnimFrames(const std::vector<platform::SpriteFrame*>& frames);
    void play();
    void stop();
    void setLoopCount(int loops);   // negative: for ever
    int getLoopCount() const { return loopCount_; }
    void setFPS(int fps);           // below 1 becomes 12, above 40 becomes 40
    int getFPS() const { return fps_; }
    void setCurrentFrame(int index);
    int getCurrentFrame() const { return currentFrame_; }
    void gotoAndStop(int index);
    void gotoAndStop(int index, double seconds);
    void setAnimFrame(platform::SpriteFrame* frame);   // stops and shows that frame
    // The clip fades out and finishes once that many seconds have passed.
    void setLifecycle(double seconds);
    double getLifecycle() const { return lifetime_; }
    int getAnimFrameCount() const { return static_cast<int>(frames_.size()); }
    platform::SpriteFrame* getCurrentSpriteFrame() const;
    bool isPlaying() const { return playing_; }
    int getType() const { return type_; }
    void setType(int type) { type_ = type; }
    void setStopListener(StopListener listener) { stopListener_ = std::move(listener); }
    // Pauses 1.0 to 5.0 s after each completed loop of an endless animation.
    void setRandomPause(bool randomPause) { randomPause_ = randomPause; }
    bool isRandomPause() const { return randomPause_; }
    // Stops, hides the clip and tells the stop listener.
    void finish();
    void destory();   // releases the frames and the running action

    // Every frame shown goes through here (the animation too).
    void setSpriteFrame(platform::SpriteFrame* frame) override;
    using platform::Sprite::setSpriteFrame;

    // Called by the running animation: shows one of its frames, and ends the play when
    // its last loop is done.
    void setCurrentFrameShown(int index);
    void onAnimationDone();

private:
    void releaseAction();
    void startLifecycle();
    void stopLifecycle();
    void tickLifecycle(float dt);
    void resumeAfterPause();

    bool playing_ = false;
    bool randomPause_ = false;
    int type_ = 0;
    int loopCount_ = -1;
    int fps_ = 12;
    int currentFrame_ = 0;
    double lifetime_ = 2147483647.0;
    bool lifecycleScheduled_ = false;
    unsigned int framesShown_ = 0;   // counted for the random pause between loops
    std::vector<platform::SpriteFrame*> frames_;   // each retained
    platform::Action* action_ = nullptr;            // retained while running
    StopListener stopListener_;
};

} // namespace Quarvel
